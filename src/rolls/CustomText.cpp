/*
 * Sends the lines SaidLines makes of a text to the room, one call for each.
 */
#include "rolls/CustomText.h"

#include "chat/modDAPI.h"
#include "chat/wadapi.h"
#include "text/SaidLines.h"

namespace CustomText {

void SayCustomText(const QString &text)
{
    for (const QString &line : SaidLines(text))
        modDAPI::CommunicateWithRetry(wadapi::kSayInRoom, QString(), line);
}

} // namespace CustomText
