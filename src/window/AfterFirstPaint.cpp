/*
 * Three triggers compete to run the step: an input event, a zero timer started by the first paint
 * inside the window, and the kLatestMs timer. All of them end in runNow, which empties step_, so
 * whichever comes later finds nothing left to do. An event filter on the application object
 * watches for input and paint alike; it comes off when the step runs or when this object is
 * destroyed.
 */
#include "window/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

AfterFirstPaint::AfterFirstPaint(QWidget &window, std::function<void()> step)
    : QObject(&window), window_(window), step_(std::move(step))
{
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(kLatestMs, this, &AfterFirstPaint::runNow);
}

AfterFirstPaint::~AfterFirstPaint()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void AfterFirstPaint::runNow()
{
    if (!step_)
        return;
    // Taken out first: the step creates widgets, whose events come through the filter again.
    const std::function<void()> step = std::move(step_);
    // A moved-from std::function may hold anything, so it is emptied by hand; hasRun and the check
    // above rely on that.
    step_ = nullptr;
    QCoreApplication::instance()->removeEventFilter(this);
    step();
}

bool AfterFirstPaint::isWithinWindow(QObject *object) const
{
    if (!object->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(object);
    return widget == &window_ || window_.isAncestorOf(widget);
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (isInput(event->type())) {
        runNow();
    } else if (event->type() == QEvent::Paint && !scheduled_ && isWithinWindow(watched)) {
        // The filter sees the paint before it happens; the step waits for the whole of it.
        scheduled_ = true;
        QTimer::singleShot(0, this, &AfterFirstPaint::runNow);
    }
    return QObject::eventFilter(watched, event);
}
