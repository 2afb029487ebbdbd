#pragma once

#include "room/LogSegments.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>

// The room and its chat log, oldest line first. Every text is kept as the Windows-1252 bytes
// it arrived in, so what a program hands in is exactly what the log gives back.
class ChatRoom : public QObject
{
    Q_OBJECT

public:
    inline static const QByteArray kDefaultHostName = QByteArrayLiteral("Host");
    inline static const QByteArray kSystemName = QByteArrayLiteral("<system>");

    explicit ChatRoom(QObject *parent = nullptr);

    // The avatar the programs speak as: their room lines carry this name.
    QByteArray hostName() const { return hostName_; }
    // An empty name is not taken: every line needs a speaker.
    void setHostName(const QByteArray &name);

    void hostSays(const QByteArray &text);
    void hostEsps(const QByteArray &avatar, const QByteArray &text);
    void playerSays(const QByteArray &avatar, const QByteArray &text);
    void playerEspsHost(const QByteArray &avatar, const QByteArray &text);
    void notice(const QByteArray &text);
    void clear();

    const QByteArrayList &lines() const { return lines_; }
    // The log as a program receives it: the lines joined by CR LF, then CR LF CR LF and one
    // NUL. A reader that drops the NUL and the four characters before it, and then any
    // trailing CR LF, is left with exactly the lines.
    QByteArray delivery() const;
    // The delivery's size, and the delivery written into `out`, which holds that many bytes:
    // the log copied once, straight to where it is handed out from.
    qsizetype deliverySize() const;
    void writeDelivery(char *out) const;
    // Changes with every change of the log: a delivery made once serves until then.
    quint64 version() const { return version_; }
    // The delivery as sealed files of a fixed size, shared between answers (see LogSegments).
    std::optional<LogSegments::Segments> deliverySegments() const { return segments_.delivery(); }
    // Files of another size from now on, the log kept (small ones let a test cut lines apart).
    void setSegmentBytes(qsizetype bytes) { segments_.restart(bytes, lines_); }

signals:
    void lineAdded(const QByteArray &line);
    void cleared();
    void hostNameChanged(const QByteArray &name);
    // The host said a line in the room, or sent an avatar a private message, once it is in
    // the log: what the room's own players answer to.
    void hostSpoke(const QByteArray &text);
    void hostMessaged(const QByteArray &avatar, const QByteArray &text);

private:
    void add(const QByteArray &speaker, const QByteArray &text);

    QByteArray hostName_ = kDefaultHostName;
    QByteArrayList lines_;
    LogSegments segments_;
    quint64 version_ = 0;
};
