#pragma once

#include "persistence/FileCommand.h"

#include <QObject>
#include <QString>
#include <QStringList>

struct BrimlowControls;
class MessageBoxes;
class QWidget;
struct SubsystemContext;

// The macro file (.mac): the labels of macros 1 to 10, then their texts, as 20 quoted items.
// Saving refuses a label or text holding a double quote, which the file could not give back,
// and names the macro. Loading takes a whole bank or nothing: a file that cannot be read, does
// not follow the layout or ends before its 20th item is told to the host and leaves every
// macro, label and tooltip as it was. Only a load puts the labels on the buttons' tooltips.
class MacroFiles : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype kItems = 20;

    inline static const QString kSaveFailedTitle = QStringLiteral("Macros not saved");
    inline static const QString kLoadFailedTitle = QStringLiteral("Macros not loaded");

    MacroFiles(const SubsystemContext &context, QObject *parent);

    // "Save" (Command27) and "Save Macros".
    void SaveMacros();
    // "Load" (Command28) and "Load Macros".
    void LoadMacros();
    // The tooltip of each macro button becomes its macro's label.
    void RefreshMacroTips();

private:
    QStringList items() const;
    void setItems(const QStringList &items);

    BrimlowControls &ui_;
    QWidget &window_;
    MessageBoxes &messageBoxes_;
    FileCommand files_;
};
