#pragma once

#include "record/RecordLoader.h"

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
class QTableView;
class RecordTableModel;

// The evening's game record (the day's file, and the day before's when the evening runs past
// midnight) in a window of its own beside the main window, never blocking it: the check's
// verdict at the top, the events as a table whose rows are numbered as the record's lines (the
// verdict names lines by number), and "Save As CSV...". It reads and checks the record a step
// at a time, the window answering between the steps, and follows the record as new lines are
// written. The seal of the game being played is not yet a fault.
class GameRecordWindow : public QWidget
{
    Q_OBJECT

public:
    inline static const QString kTitle = QStringLiteral("Game Record");
    inline static const QString kSaveFailedTitle = QStringLiteral("Game record not saved");
    inline static const QString kReading = QStringLiteral("Reading the record...");

    GameRecordWindow(GameRecord &record, FileDialogs &fileDialogs, MessageBoxes &messageBoxes, QWidget *parent);
    ~GameRecordWindow() override;

    // Reads on in the record, or anew when its files are not those read before.
    void Reload();
    void SaveCsv_Click();
    // Still reading what was written.
    bool isLoading() const { return steps_.isActive(); }

    QLabel *lblVerdict = nullptr;
    QTableView *tblEvents = nullptr;
    QPushButton *cmdSaveCsv = nullptr;

private:
    void step();
    void startReading(const QStringList &paths, bool decideEvening);
    void showVerdict();

    GameRecord &record_;
    FileDialogs &fileDialogs_;
    MessageBoxes &messageBoxes_;
    RecordLoader loader_;
    RecordTableModel *model_ = nullptr;
    QStringList paths_;
    // Today's file is read first; once it is whole, whether the day before's belongs to the
    // evening is known.
    bool eveningToDecide_ = false;
    QTimer steps_;
    // Many lines written in one command are read once, when the command lets the window in.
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
