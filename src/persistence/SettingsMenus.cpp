/*
 * Connects the two help entries of the menu to their message boxes and reads the countdown length
 * from its check mark. The setting has no stored copy: the menu is asked at each call, so a change
 * counts from the next call on.
 */
#include "persistence/SettingsMenus.h"

#include "persistence/HelpTexts.h"
#include "window/BrimlowControls.h"
#include "window/MessageBoxes.h"
#include "window/SubsystemContext.h"

#include <QAction>

SettingsMenus::SettingsMenus(const SubsystemContext &context, QObject *parent)
    : QObject(parent), ui_(context.ui), messageBoxes_(context.messageBoxes), window_(&context.window)
{

    connect(ui_.mnuSettingHelp, &QAction::triggered, this, &SettingsMenus::mnuSettingHelp_Click);
    connect(ui_.mnuCredits, &QAction::triggered, this, &SettingsMenus::mnuCredits_Click);
}

void SettingsMenus::mnuSettingHelp_Click()
{
    messageBoxes_.information(window_, HelpTexts::kSettingsTitle, HelpTexts::SettingsText());
}

void SettingsMenus::mnuCredits_Click()
{
    messageBoxes_.information(window_, HelpTexts::kCreditsTitle, HelpTexts::CreditsText());
}

int CountdownSeconds(const BrimlowControls &ui)
{
    // Only the 30 entry is looked at; whenever it is unchecked, the answer is 10.
    return ui.mnu30->isChecked() ? 30 : 10;
}
