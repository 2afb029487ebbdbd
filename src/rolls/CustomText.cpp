#include "rolls/CustomText.h"

#include "chat/modDAPI.h"
#include "chat/wadapi.h"
#include "text/LineTokenizer.h"

namespace CustomText {

QStringList LinesOf(const QString &text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    LineTokenizer walk;
    QString line = walk.GetToken(text);
    while (!line.isEmpty()) {
        lines.append(line);
        line = walk.GetToken({});
        if (line.isEmpty())
            line = walk.GetToken({});
    }
    return lines;
}

void SayCustomText(const QString &text)
{
    for (const QString &line : LinesOf(text))
        modDAPI::CommunicateWithRetry(wadapi::kSayInRoom, QString(), line);
}

} // namespace CustomText
