#include "text/PlayerName.h"

#include "text/ChatLogLines.h"
#include "text/Codepage.h"

#include <QString>

namespace PlayerName {

namespace {

// Windows-1252 leaves five bytes undefined; the decoder hands them over as the C1 controls
// of the same number, so they fall with the other controls.
bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

} // namespace

bool acceptable(QStringView name)
{
    using namespace RegistrationWalkers;
    if (name.isEmpty() || name.size() > kLongest)
        return false;
    for (const QChar c : name) {
        if (isControl(c) || c == QChar::ReplacementCharacter)
            return false;
    }
    if (name.contains(kSenderEnd) || name == kSystemName || name.startsWith(kEspTo + u' ') ||
        name.startsWith(kEspFrom + u' '))
        return false;
    if (name.contains(kStartMarker) || name.contains(kDoorPrizeMarker))
        return false;
    return Codepage::canCarry(name.toString());
}

} // namespace PlayerName
