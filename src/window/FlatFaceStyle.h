#pragma once

#include <QProxyStyle>

class QWidget;

// Paints a push button's face as one flat colour from its palette, enabled or not, as the
// host knows it: a one-pixel border a shade darker (in the caption's colour while the button
// has the focus), a darker face while pressed, and no focus frame of its own. A button's
// disabled caption dims through its palette. One style serves every button of the program,
// where a style sheet on each button had Qt parse it and make a style per button.
class FlatFaceStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The application's one instance, over the application's own style; made when first
    // asked for, owned by the application.
    static FlatFaceStyle *instance();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;

private:
    explicit FlatFaceStyle(QStyle *base);
};
