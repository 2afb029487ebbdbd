#pragma once

#include <QString>

// The two help boxes of File > Help: the settings summary and the credits.
namespace HelpTexts {

inline const QString kSettingsTitle = QStringLiteral("Settings for Brimlow");
inline const QString kCreditsTitle = QStringLiteral("Credits");

// Every entry is followed by CR LF and a lone CR, which the box shows as an empty line.
QString SettingsText();
QString CreditsText();

} // namespace HelpTexts
