#pragma once

#include <QString>

#include <array>

struct BrimlowControls;

// The theme the rolls, the rules and the door-prize draw speak in, as the theme editor owns it.
enum class Theme { Scorvane, Combat, Custom };

// The thirteen texts of the custom theme, as typed in the editor.
struct CustomTexts
{
    QString themeName;
    std::array<QString, 6> attack; // Attack 1 to 6
    std::array<QString, 6> defend; // Defend 1 to 6
};

class ThemeQuery
{
public:
    virtual ~ThemeQuery() = default;
    // The checked entry of the Theme menu, read at the moment of the call.
    virtual Theme selected() const = 0;
    virtual CustomTexts customTexts() const = 0;
    // The selected theme's name: the menu entry's caption, or the custom "Theme Name".
    virtual QString themeName() const = 0;
};

// Reads the Theme menu's check marks. It knows no custom texts: they stay empty until the
// theme editor answers in its place.
class MenuThemeQuery : public ThemeQuery
{
public:
    explicit MenuThemeQuery(const BrimlowControls &ui) : ui_(ui) {}
    Theme selected() const override;
    CustomTexts customTexts() const override;
    QString themeName() const override;

private:
    const BrimlowControls &ui_;
};
