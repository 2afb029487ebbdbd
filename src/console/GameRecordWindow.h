#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class FileDialogs;
class GameRecord;
class MessageBoxes;
class QAction;
class QLabel;
class QPushButton;
class QTableWidget;

// The evening's game record (the day's file, and the day before's when the evening runs past
// midnight) in a window of its own beside the main window, never blocking it:
// the check's verdict at the top, the events as a table whose rows are numbered as the
// record's lines (the verdict names lines by number), and "Save As CSV...". It follows the
// record as new lines are written. The seal of the game being played is not yet a fault.
class GameRecordWindow : public QWidget
{
    Q_OBJECT

public:
    inline static const QString kTitle = QStringLiteral("Game Record");
    inline static const QString kSaveFailedTitle = QStringLiteral("Game record not saved");
    // Added to the details of a line that changed the lists between a seal and its reveal.
    inline static const QString kChangedByHand = QStringLiteral("changed by hand after the seal");

    GameRecordWindow(GameRecord &record, FileDialogs &fileDialogs, MessageBoxes &messageBoxes, QWidget *parent);

    // Reads the day's record again and shows it.
    void Reload();
    void SaveCsv_Click();

    QLabel *lblVerdict = nullptr;
    QTableWidget *tblEvents = nullptr;
    QPushButton *cmdSaveCsv = nullptr;

private:
    GameRecord &record_;
    FileDialogs &fileDialogs_;
    MessageBoxes &messageBoxes_;
    // Many lines written in one command are shown once, when the command lets the window in.
    QTimer reloadSoon_;
};

// File > "Game Record...": opens the window, or brings it forward when it is open.
class GameRecordMenu : public QObject
{
    Q_OBJECT

public:
    GameRecordMenu(QWidget &window, QAction *entry, GameRecord &record, FileDialogs &fileDialogs,
                   MessageBoxes &messageBoxes);

    GameRecordWindow *shown() const { return recordWindow_; }

private:
    QWidget &window_;
    GameRecord &record_;
    FileDialogs &fileDialogs_;
    MessageBoxes &messageBoxes_;
    QPointer<GameRecordWindow> recordWindow_;
};
