#include "rolls/RollsSubsystem.h"

#include "rolls/RollAnnouncer.h"
#include "rolls/RulesAnnouncement.h"
#include "rolls/frmCustom.h"
#include "window/BrimlowControls.h"
#include "window/SubsystemContext.h"

#include <QAction>

RollsSubsystem::RollsSubsystem(const SubsystemContext &context, QObject *parent)
    : QObject(parent), ui_(context.ui), window_(context.window), editor_(new frmCustom(context))
{
    new RollAnnouncer(context, *editor_, this);
    new RulesAnnouncement(context, *editor_, this);
    // The three theme entries are one group of the menu table: the check mark moves by itself.
    connect(ui_.mnuEditCustom, &QAction::triggered, this, &RollsSubsystem::mnuEditCustom_Click);
    connect(ui_.mnuLoadCustom, &QAction::triggered, this, &RollsSubsystem::mnuLoadCustom_Click);
}

const ThemeQuery &RollsSubsystem::theme() const
{
    return *editor_;
}

void RollsSubsystem::mnuEditCustom_Click()
{
    editor_->ShowEditor();
}

void RollsSubsystem::mnuLoadCustom_Click()
{
    // Custom is selected first, so it stays selected when the host then cancels the dialog.
    ui_.mnuCustom->setChecked(true);
    editor_->LoadThemeFile(window_);
}
