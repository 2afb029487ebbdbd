#include "rolls/CustomText.h"

#include "chat/modDAPI.h"
#include "chat/wadapi.h"
#include "text/SaidLines.h"

namespace CustomText {

QStringList LinesOf(const QString &text)
{
    return SaidLines(text);
}

void SayCustomText(const QString &text)
{
    for (const QString &line : LinesOf(text))
        modDAPI::CommunicateWithRetry(wadapi::kSayInRoom, QString(), line);
}

} // namespace CustomText
