#include "rolls/RollsSubsystem.h"

#include "rolls/RollAnnouncer.h"
#include "rolls/RulesAnnouncement.h"
#include "rolls/frmCustom.h"
#include "window/BrimlowControls.h"
#include "window/SubsystemContext.h"

#include <QAction>

RollsSubsystem::RollsSubsystem(const SubsystemContext &context, QObject *parent)
    : QObject(parent), context_(context)
{
    new RollAnnouncer(context, editorTheme_, this);
    new RulesAnnouncement(context, editorTheme_, this);
    // The three theme entries are one group of the menu table: the check mark moves by itself.
    connect(context.ui.mnuEditCustom, &QAction::triggered, this, &RollsSubsystem::mnuEditCustom_Click);
    connect(context.ui.mnuLoadCustom, &QAction::triggered, this, &RollsSubsystem::mnuLoadCustom_Click);
}

frmCustom &RollsSubsystem::editor()
{
    if (!editor_)
        editor_ = new frmCustom(context_);
    return *editor_;
}

Theme RollsSubsystem::EditorThemeQuery::selected() const
{
    return rolls_.editor().selected();
}

CustomTexts RollsSubsystem::EditorThemeQuery::customTexts() const
{
    return rolls_.editor().customTexts();
}

QString RollsSubsystem::EditorThemeQuery::themeName() const
{
    return rolls_.editor().themeName();
}

void RollsSubsystem::mnuEditCustom_Click()
{
    editor().ShowEditor();
}

void RollsSubsystem::mnuLoadCustom_Click()
{
    // Custom is selected first, so it stays selected when the host then cancels the dialog.
    context_.ui.mnuCustom->setChecked(true);
    editor().LoadThemeFile(context_.window);
}
