#pragma once

#include "persistence/FileCommand.h"

#include <QObject>
#include <QString>

struct BrimlowControls;
class MessageBoxes;
class QPushButton;
class QWidget;
struct SubsystemContext;

// Save and Load of the prize file (.dps): the fourteen names, in slot order, as quoted items.
// "Save Door Prizes" and "Load Door Prizes" on the catalogue frame and in the Macros menu.
//
// A name with a double quote cannot be written in that layout: the save is refused before any
// file is chosen, naming the slot. A file that cannot be read, or that is not in the layout,
// changes nothing and is told. A file that ends before the fourteenth item fills the slots it
// has; the slots it lacks are left empty and marked given, as an empty name in the file would
// leave them, so Say All offers only the prizes the file holds. The host is told.
class PrizeFileCommands : public QObject
{
    Q_OBJECT

public:
    inline static const QString kSaveFailedTitle = QStringLiteral("Door prizes not saved");
    inline static const QString kLoadFailedTitle = QStringLiteral("Door prizes not loaded");
    inline static const QString kShortFileTitle = QStringLiteral("Door prizes loaded in part");

    PrizeFileCommands(const SubsystemContext &context, QObject *parent);

    // The button clicked is disabled until the command ends; from the menu, clicked is null.
    void Save(QPushButton *clicked);
    void Load(QPushButton *clicked);

private:
    void apply(const QStringList &names);

    BrimlowControls &ui_;
    MessageBoxes &messageBoxes_;
    QWidget &window_;
    FileCommand files_;
};
