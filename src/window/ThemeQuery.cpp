/*
 * Derives the theme and its name from the menu at each call, caching nothing.
 */
#include "window/ThemeQuery.h"

#include "window/BrimlowControls.h"

#include <QAction>

Theme MenuThemeQuery::selected() const
{
    if (ui_.mnuCombat->isChecked())
        return Theme::Combat;
    if (ui_.mnuCustom->isChecked())
        return Theme::Custom;
    // Also the answer when no entry is checked; Combat wins over Custom if both are.
    return Theme::Scorvane;
}

CustomTexts MenuThemeQuery::customTexts() const
{
    return {};
}

QString MenuThemeQuery::themeName() const
{
    switch (selected()) {
    case Theme::Scorvane:
        return ui_.mnuScorvane->text();
    case Theme::Combat:
        return ui_.mnuCombat->text();
    case Theme::Custom:
        break;
    }
    return customTexts().themeName;
}
