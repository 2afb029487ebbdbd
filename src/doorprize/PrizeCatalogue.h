#pragma once

#include <QObject>

struct BrimlowControls;
class MessageBoxes;
class QWidget;
struct SubsystemContext;

// The catalogue frame of the door-prize column: the slot switch and its frame caption, Say and
// Say All, the number buttons that mark a prize given or available, the DP Mode menu with the
// Say button that follows it, and the help box. The prize file is PrizeFileCommands'.
class PrizeCatalogue : public QObject
{
    Q_OBJECT

public:
    PrizeCatalogue(const SubsystemContext &context, QObject *parent);

    void SayDP_Click();
    void SayAll_Click();
    void DPSelect_Click(int slot);
    void mnuOrder_Toggled(bool checked);
    void Help_Click();

private:
    BrimlowControls &ui_;
    MessageBoxes &messageBoxes_;
    QWidget &window_;
};
