#pragma once

#include <QObject>

struct BrimlowControls;
class MessageBoxes;
class QWidget;
struct SubsystemContext;

// The settings that live in menu check marks (the Countdown and Delay one-of groups) and the
// File > Help boxes "Settings" and "Credits".
class SettingsMenus : public QObject
{
    Q_OBJECT

public:
    SettingsMenus(const SubsystemContext &context, QObject *parent);

    void mnuSettingHelp_Click();
    void mnuCredits_Click();

private:
    BrimlowControls &ui_;
    MessageBoxes &messageBoxes_;
    QWidget *window_;
};

// The Countdown setting in seconds, 10 or 30, read from the check marks.
int CountdownSeconds(const BrimlowControls &ui);
