#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class MessageBoxes;
class QWidget;

// What the host is told about the chat link, outside the room: the lines and private messages
// the room did not hear, in one notice that grows as more go unheard (so the host can repeat
// them; the lists stay as the commands made them), and the chat client leaving the bus and
// coming back, in another; the chat client's word on the host that was refused, once.
// Each notice is updated in place, never raised again.
class ChatLinkNotices
{
public:
    inline static const QString kNotHeardTitle = QStringLiteral("Lines the room did not hear");
    inline static const QString kChatClientTitle = QStringLiteral("Chat client");
    inline static const QString kHostNameTitle = QStringLiteral("Host name");
    // The notice shows the latest lines, up to this many.
    static constexpr int kShownLines = 30;

    ChatLinkNotices(QWidget &window, MessageBoxes &messageBoxes);

    void notHeard(const QString &line);
    void presence(bool present);
    // The chat client named the host with what no player could be called.
    void hostNameRefused(const QByteArray &answer);

private:
    QWidget &window_;
    MessageBoxes &messageBoxes_;
    QStringList notHeard_;
    int earlier_ = 0;
    // A chat client that gives a bad name gives it at every question: once is enough.
    bool hostNameRefusalTold_ = false;
};
