#pragma once

#include <QProxyStyle>

// The program's style: Fusion, which paints every control in the colours of its palette, with
// one picture drawn in code rather than read from Fusion's image files: the menu bar's
// overflow button. Fusion reads that picture as the menu bar is made, which loads Qt's image
// plug-ins during start-up for a button that Brimlow's fixed-width window never shows.
class ApplicationStyle : public QProxyStyle
{
public:
    // Makes it the application's style (the application owns it).
    static void install();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    ApplicationStyle();
};
