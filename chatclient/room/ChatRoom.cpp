#include "room/ChatRoom.h"

namespace {

const QByteArray kLineBreak = QByteArrayLiteral("\r\n");
const QByteArray kEspTo = QByteArrayLiteral("ESP to ");
const QByteArray kEspFrom = QByteArrayLiteral("ESP from ");

// One entry is one line of the log: a NUL would end the delivered log early and a line break
// would make a second line that nobody said, so neither is let into a line.
QByteArray oneLine(QByteArray text)
{
    text.replace('\r', ' ');
    text.replace('\n', ' ');
    text.replace(QByteArrayView("\0", 1), QByteArrayView());
    return text;
}

} // namespace

ChatRoom::ChatRoom(QObject *parent) : QObject(parent)
{
}

void ChatRoom::setHostName(const QByteArray &name)
{
    const QByteArray clean = oneLine(name);
    if (clean.isEmpty() || clean == hostName_)
        return;
    hostName_ = clean;
    emit hostNameChanged(hostName_);
}

void ChatRoom::hostSays(const QByteArray &text)
{
    add(hostName_, text);
    emit hostSpoke(oneLine(text));
}

void ChatRoom::hostEsps(const QByteArray &avatar, const QByteArray &text)
{
    add(kEspTo + avatar, text);
    emit hostMessaged(oneLine(avatar), oneLine(text));
}

void ChatRoom::playerSays(const QByteArray &avatar, const QByteArray &text)
{
    add(avatar, text);
}

void ChatRoom::playerEspsHost(const QByteArray &avatar, const QByteArray &text)
{
    add(kEspFrom + avatar, text);
}

void ChatRoom::notice(const QByteArray &text)
{
    add(kSystemName, text);
}

void ChatRoom::clear()
{
    lines_.clear();
    emit cleared();
}

QByteArray ChatRoom::delivery() const
{
    QByteArray raw = lines_.join(kLineBreak);
    raw += kLineBreak;
    raw += kLineBreak;
    raw += '\0';
    return raw;
}

void ChatRoom::add(const QByteArray &speaker, const QByteArray &text)
{
    const QByteArray line = oneLine(speaker + QByteArrayLiteral(": ") + text);
    lines_.append(line);
    emit lineAdded(line);
}
