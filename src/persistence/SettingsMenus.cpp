#include "persistence/SettingsMenus.h"

#include "window/BrimlowControls.h"
#include "window/MessageBoxes.h"
#include "persistence/HelpTexts.h"

#include <QAction>

SettingsMenus::SettingsMenus(BrimlowControls &ui, MessageBoxes &messageBoxes, QWidget *window, QObject *parent)
    : QObject(parent), ui_(ui), messageBoxes_(messageBoxes), window_(window)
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
    return ui.mnu30->isChecked() ? 30 : 10;
}
