/*
 * Plays the chat client synchronously: Register, Communicate and GetAllText are each refused if
 * the client is away, otherwise recorded, which runs the test's hook, and then answered through
 * the status callback before the call returns. InitDDE stores the callbacks these answers go
 * through, so until it has run, requests are recorded but nobody hears an answer. The recorded
 * list is what transcript() and count() read afterwards.
 */
#include "support/InProcessChatClient.h"

#include "text/Codepage.h"

#include <QStringList>

QString InProcessChatClient::Request::avatarText() const
{
    return Codepage::toText(avatar);
}

QString InProcessChatClient::Request::textText() const
{
    return Codepage::toText(text);
}

qint16 InProcessChatClient::InitDDE(const QString &appName, wadapi::StatusCallback onStatus,
                                    wadapi::MessageCallback onMessage, wadapi::AllTextCallback onAllText)
{
    // The callbacks are in place before the request is recorded, so a hook that makes requests of
    // its own already gets answers. A non-zero result leaves connected_ false but keeps the
    // callbacks.
    appName_ = appName;
    onStatus_ = std::move(onStatus);
    onMessage_ = std::move(onMessage);
    onAllText_ = std::move(onAllText);
    record(Request::of(Op::Connect));
    connected_ = connectResult_ == 0;
    return connectResult_;
}

void InProcessChatClient::KillDDE()
{
    ++killCount_;
    record(Request::of(Op::Disconnect));
    connected_ = false;
}

void InProcessChatClient::leave()
{
    // The flag changes before the callback runs, so a request made from inside it is already
    // refused. connected_ stays as it was.
    gone_ = true;
    if (onPresence_)
        onPresence_(false);
}

void InProcessChatClient::comeBack()
{
    gone_ = false;
    record(Request::of(Op::Connect));
    if (onPresence_)
        onPresence_(true);
}

void InProcessChatClient::DapiRegister(const QString &)
{
    if (refusedWhileGone())
        return;
    record(Request::of(Op::Register));
    answer();
}

void InProcessChatClient::DapiCommunicate(const QString &, qint16 kind, const QByteArray &avatar,
                                          const QByteArray &text)
{
    if (refusedWhileGone())
        return;
    Request request = Request::of(Op::Communicate);
    request.kind = kind;
    request.avatar = avatar;
    request.text = text;
    record(request);
    answer();
}

void InProcessChatClient::DapiGetAllText(const QString &)
{
    if (refusedWhileGone())
        return;
    record(Request::of(Op::GetAllText));
    // The log goes out before the statuses, so a receiver has the text by the time it hears the
    // answer.
    if (deliversLog_ && onAllText_)
        onAllText_(deliveredLog_);
    answer();
}

std::optional<QByteArray> InProcessChatClient::DapiHostName(const QString &)
{
    // Returning before record() means the hook does not run either.
    if (gone_ || !hostName_)
        return std::nullopt;
    record(Request::of(Op::HostName));
    return hostName_;
}

void InProcessChatClient::scriptStatuses(const QList<QByteArrayList> &perRequest)
{
    script_.assign(perRequest.begin(), perRequest.end());
}

QByteArray InProcessChatClient::deliveryOf(const QStringList &lines)
{
    QByteArray raw = Codepage::toBytes(lines.join(QStringLiteral("\r\n")));
    raw.append("\r\n\r\n", 4);
    raw.append('\0');
    return raw;
}

void InProcessChatClient::notePause(double seconds)
{
    Request request = Request::of(Op::Pause);
    request.seconds = seconds;
    // Appended directly, not through record(), so a pause does not run the hook.
    requests_.append(request);
}

QStringList InProcessChatClient::transcript(bool withPauses) const
{
    QStringList lines;
    for (const Request &request : requests_) {
        if (request.op == Op::Communicate) {
            const QString what = request.kind == wadapi::kPrivateMessage ? QStringLiteral("esp") : QStringLiteral("say");
            lines << what + u'|' + request.avatarText() + u'|' + request.textText();
        } else if (request.op == Op::Pause && withPauses) {
            lines << QStringLiteral("pause ") + QString::number(request.seconds);
        }
    }
    return lines;
}

int InProcessChatClient::count(Op op) const
{
    int n = 0;
    for (const Request &request : requests_)
        n += request.op == op ? 1 : 0;
    return n;
}

void InProcessChatClient::record(Request request)
{
    requests_.append(request);
    // The hook gets its own copy: it may make requests of its own, which grow the list.
    if (duringRequest_)
        duringRequest_(request);
}

void InProcessChatClient::answer()
{
    QByteArrayList statuses = defaultStatuses_;
    // The entry leaves the script before any status is sent, so a request made from inside
    // onStatus_ gets the next one. An empty entry means silence, not the defaults: with {"1"} and
    // {} scripted, the first request hears "1", the second nothing and the third the defaults.
    if (!script_.empty()) {
        statuses = script_.front();
        script_.pop_front();
    }
    if (!onStatus_)
        return;
    for (const QByteArray &status : statuses)
        onStatus_(status);
}

bool InProcessChatClient::refusedWhileGone()
{
    if (!gone_)
        return false;
    // A refusal uses up no script entry, so the script still lines up with the requests made after
    // comeBack().
    if (onStatus_)
        onStatus_(QByteArrayLiteral("-1"));
    return true;
}
