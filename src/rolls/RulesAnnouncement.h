#pragma once

#include <QObject>

struct BrimlowControls;
class ThemeQuery;
struct SubsystemContext;

// The Rules button: seventeen lines in four blocks with a pause between blocks, opened in the
// selected theme. The window keeps working during the pauses; the button stays disabled so
// the rules cannot run twice at once.
class RulesAnnouncement : public QObject
{
    Q_OBJECT

public:
    RulesAnnouncement(const SubsystemContext &context, const ThemeQuery &theme, QObject *parent);

    void Rules_Click();

private:
    BrimlowControls &ui_;
    const ThemeQuery &theme_;
};
