/*
 * Builds expected lines in the format of InProcessChatClient::transcript.
 */
#include "support/Transcript.h"

#include "chat/modUtil.h"

namespace Transcript {

QString say(const QString &text)
{
    return QStringLiteral("say|") + modUtil::kRoomAvatar + u'|' + text;
}

QString esp(const QString &avatar, const QString &text)
{
    return QStringLiteral("esp|") + avatar + u'|' + text;
}

QString pause(double seconds)
{
    // Formatted as transcript() does it, so 2.0 gives "pause 2".
    return QStringLiteral("pause ") + QString::number(seconds);
}

} // namespace Transcript
