#pragma once

#include "window/ThemeQuery.h"

#include <QString>
#include <QStringList>

#include <vector>

// The custom theme's thirteen texts as the theme file holds them: each under its key, the
// theme name first, then Attack 1 to 6 and Defend 1 to 6. Fields are numbered in that order,
// 0 for the theme name, 1 to 6 for the attacks and 7 to 12 for the defences.
namespace CustomTheme {

inline constexpr int kFields = 13;

// "Theme Name", "Attack 1" ... "Defend 6": the field's key in the file, and its name to the host.
QString Key(int field);

// The texts the custom theme starts with.
CustomTexts Defaults();

QString Text(const CustomTexts &texts, int field);
void SetText(CustomTexts &texts, int field, const QString &text);

// The 26 items of a theme file: each key followed by its field's text.
[[nodiscard]] QStringList FileItems(const CustomTexts &texts);

// What reading a file's items puts into the fields, in the order it is read: an item that is
// exactly a key (letter case counts) takes the item after it as that field's value; any other
// item is passed over. Keys may come in any order, a later value of a key wins, and a value
// that happens to read like a key is still only a value. A key at the very end has no value
// and leaves its field as it was.
struct Assignment
{
    int field;
    QString value;
};
[[nodiscard]] std::vector<Assignment> Assignments(const QStringList &items);

} // namespace CustomTheme
