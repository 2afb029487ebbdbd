/*
 * Shows the one view whose index matches a scroll bar's value.
 */
#include "window/ViewSwitch.h"

#include <QGroupBox>
#include <QScrollBar>

ViewSwitch::ViewSwitch(QScrollBar *bar, QGroupBox *frame, std::vector<View> views, QObject *parent)
    : QObject(parent), frame_(frame), views_(std::move(views))
{
    // Connecting shows nothing yet: visibility stays as it was until the value changes or show()
    // is called.
    connect(bar, &QScrollBar::valueChanged, this, &ViewSwitch::show);
}

void ViewSwitch::show(int value)
{
    if (value < 0 || value >= static_cast<int>(views_.size()))
        return;
    for (int i = 0; i < static_cast<int>(views_.size()); ++i)
        views_[static_cast<size_t>(i)].control->setVisible(i == value);
    if (frame_)
        frame_->setTitle(views_[static_cast<size_t>(value)].caption);
}
