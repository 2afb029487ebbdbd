#include "doorprize/DrawColumn.h"

#include "window/BrimlowControls.h"
#include "window/SubsystemContext.h"
#include "window/Twips.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

DrawColumn::DrawColumn(const SubsystemContext &context, QObject *parent)
    : QObject(parent), ui_(context.ui), window_(context.window)
{
    connect(ui_.mnuDraw, &QAction::triggered, this, &DrawColumn::mnuDraw_Click);
    connect(ui_.Command8, &QPushButton::clicked, this, &DrawColumn::Command8_Click);
}

void DrawColumn::mnuDraw_Click()
{
    if (ui_.mnuDraw->text() == kHideCaption) {
        ui_.mnuDraw->setText(kShowCaption);
        narrow();
        return;
    }
    ui_.mnuDraw->setText(kHideCaption);
    // The shown column's height also puts the macro editor below the window's edge.
    Twips::applyWindowSize(window_, kWideWidth, kShownHeight);
}

void DrawColumn::Command8_Click()
{
    narrow();
    ui_.mnuDraw->setText(kShowCaption);
}

void DrawColumn::narrow()
{
    // Only the width changes: the window keeps the height it has (the macro editor's, say).
    Twips::applyWindowWidth(window_, kNarrowWidth);
}
