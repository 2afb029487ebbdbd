#include "room/ChatRoom.h"

#include <cstring>

namespace {

const QByteArray kLineBreak = QByteArrayLiteral("\r\n");
// What follows the last line: the line's own break, an empty line, and the NUL.
const QByteArray kTrailer("\r\n\r\n\0", 5);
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
    segments_.clear();
    ++version_;
    emit cleared();
}

QByteArray ChatRoom::delivery() const
{
    QByteArray raw(deliverySize(), Qt::Uninitialized);
    writeDelivery(raw.data());
    return raw;
}

qsizetype ChatRoom::deliverySize() const
{
    qsizetype size = kTrailer.size();
    for (const QByteArray &line : lines_)
        size += line.size();
    if (!lines_.isEmpty())
        size += kLineBreak.size() * (lines_.size() - 1);
    return size;
}

void ChatRoom::writeDelivery(char *out) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (i > 0) {
            std::memcpy(out, kLineBreak.constData(), size_t(kLineBreak.size()));
            out += kLineBreak.size();
        }
        std::memcpy(out, lines_.at(i).constData(), size_t(lines_.at(i).size()));
        out += lines_.at(i).size();
    }
    std::memcpy(out, kTrailer.constData(), size_t(kTrailer.size()));
}

void ChatRoom::add(const QByteArray &speaker, const QByteArray &text)
{
    const QByteArray line = oneLine(speaker + QByteArrayLiteral(": ") + text);
    lines_.append(line);
    segments_.append(line);
    ++version_;
    emit lineAdded(line);
}
