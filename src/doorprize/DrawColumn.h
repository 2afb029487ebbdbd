#pragma once

#include "window/Twips.h"

#include <QObject>
#include <QString>

struct BrimlowControls;
class QWidget;
struct SubsystemContext;

// Showing and hiding the door-prize column by widening and narrowing the window. The caption
// of the menu-bar entry is the only record of which way the next click goes: "DP Draw" shows
// the column, "Hide Draw" hides it. It is read at every click, so a command that narrows the
// window without touching the caption (Edit Macros) leaves the next click only hiding.
class DrawColumn : public QObject
{
    Q_OBJECT

public:
    inline static const QString kShowCaption = QStringLiteral("DP Draw");
    inline static const QString kHideCaption = QStringLiteral("Hide Draw");
    // Outer window sizes in twips.
    static constexpr int kNarrowWidth = Twips::kLeftColumnWidth;
    static constexpr int kWideWidth = Twips::kWithDrawColumnWidth;
    static constexpr int kShownHeight = Twips::kStartHeight;

    DrawColumn(const SubsystemContext &context, QObject *parent);

    void mnuDraw_Click();
    void Command8_Click(); // "< Hide Draw"

private:
    void narrow();

    BrimlowControls &ui_;
    QWidget &window_;
};
