#pragma once

#include <QObject>

struct BrimlowControls;
class frmCustom;
class QWidget;
class ThemeQuery;
struct SubsystemContext;

// Rolls and themes: the roll buttons and the direction of play, the Theme menu, the theme
// editor with its file, and the rules. The editor answers the theme query that the window
// hands every subsystem made after this one.
class RollsSubsystem : public QObject
{
    Q_OBJECT

public:
    RollsSubsystem(const SubsystemContext &context, QObject *parent);

    const ThemeQuery &theme() const;
    frmCustom &editor() const { return *editor_; }

    void mnuEditCustom_Click();
    void mnuLoadCustom_Click();

private:
    BrimlowControls &ui_;
    QWidget &window_;
    frmCustom *editor_ = nullptr;
};
