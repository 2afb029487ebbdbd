#include "window/FlatFaceStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace {
constexpr const char *kInstanceName = "FlatFaceStyle";
} // namespace

FlatFaceStyle::FlatFaceStyle(QStyle *base) : QProxyStyle(base)
{
    setObjectName(QString::fromLatin1(kInstanceName));
    setParent(QCoreApplication::instance());
}

FlatFaceStyle *FlatFaceStyle::instance()
{
    QCoreApplication *application = QCoreApplication::instance();
    auto *style = application->findChild<FlatFaceStyle *>(QString::fromLatin1(kInstanceName), Qt::FindDirectChildrenOnly);
    if (!style) {
        // A base of the application's style by name: without one the proxy would choose the
        // desktop's style, which need not be the one the program set.
        QStyle *base = QStyleFactory::create(QApplication::style()->name());
        style = new FlatFaceStyle(base);
    }
    return style;
}

void FlatFaceStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element != CE_PushButtonBevel) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QPalette &palette = option->palette;
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    const bool pressed = option->state & State_Sunken;
    const bool focused = option->state & State_HasFocus;
    painter->save();
    painter->fillRect(option->rect, pressed ? face.darker(120) : face);
    painter->setPen(focused ? palette.color(QPalette::Active, QPalette::ButtonText) : face.darker(160));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void FlatFaceStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    // The border shows the focus.
    if (element == PE_FrameFocusRect)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QRect FlatFaceStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    // The caption and picture use the whole face inside the border: the narrow buttons
    // (the numbers, the dice) have no room for more.
    if (element == SE_PushButtonContents || element == SE_PushButtonFocusRect)
        return option->rect.adjusted(1, 1, -1, -1);
    return QProxyStyle::subElementRect(element, option, widget);
}
