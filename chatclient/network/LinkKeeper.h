#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

// Tells a link that has died from one that is only quiet: a server silent for the quiet time
// is asked with a PING, and one that leaves a PING unanswered for the answer time is gone.
class LinkKeeper : public QObject
{
    Q_OBJECT

public:
    explicit LinkKeeper(QObject *parent = nullptr);

    void setTiming(int quietMs, int answerMs);
    // The link is up; until welcomed() a quiet server is not asked, since it need not answer.
    void opened();
    void welcomed() { welcomed_ = true; }
    // A whole line came from the server.
    void heard();
    // Writes a PING whose answer must come within the answer time.
    void ping(const QByteArray &token);
    // The answer to a PING.
    void answered();
    void stop();

signals:
    void send(const QByteArray &command);
    // No answer came in time: the link is lost, for this reason.
    void dead(const QString &reason);

private:
    void quiet();

    int quietMs_ = 60000;
    int answerMs_ = 60000;
    bool welcomed_ = false;
    int unanswered_ = 0;
    QTimer quietTimer_;
    QTimer answerTimer_;
};
