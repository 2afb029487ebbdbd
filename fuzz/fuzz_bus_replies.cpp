// A chat client's answers in any shape, as the bus hands them to the bus client: error or
// answer, any number of arguments, each of any of the types a chat client could send, with
// any content. The input is read as a little program that builds the answer.
#include "FuzzCheck.h"
#include "chat/BusReplies.h"

#include <QByteArrayList>
#include <QDBusMessage>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <cstdint>

namespace {

// A cursor over the fuzzer's bytes, which it doesn't copy. Each read moves it forward, so the
// order of reads decides what every byte means.
class Input
{
public:
    Input(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    bool done() const { return pos_ >= size_; }
    // Past the end this gives 0 without moving, so even an empty input builds a reply.
    uint8_t byte() { return done() ? 0 : data_[pos_++]; }
    QByteArray bytes()
    {
        const size_t length = std::min<size_t>(byte(), size_ - pos_);
        QByteArray result(reinterpret_cast<const char *>(data_ + pos_), static_cast<qsizetype>(length));
        pos_ += length;
        return result;
    }

private:
    const uint8_t *data_;
    size_t size_;
    size_t pos_ = 0;
};

// Builds one argument from a count byte and a kind byte, then the content. Nesting ends with the
// input: each level spends two bytes, and once none are left both read as 0, which makes an empty
// list of texts.
QVariant argument(Input &in)
{
    // Read for every kind, though only the lists use it: bytes 7 and 12 give count 2 and kind 5, a
    // nested list of two.
    const int count = in.byte() % 5;
    switch (in.byte() % 7) {
    case 0: {
        QStringList statuses;
        for (int i = 0; i < count; ++i)
            statuses << QString::fromLatin1(in.bytes());
        return statuses;
    }
    case 1: {
        QByteArrayList logs;
        for (int i = 0; i < count; ++i)
            logs << in.bytes();
        return QVariant::fromValue(logs);
    }
    case 2: return QString::fromUtf8(in.bytes());
    case 3: return in.bytes();
    case 4: return static_cast<int>(in.byte()) - 128;
    case 5: {
        QVariantList nested;
        for (int i = 0; i < count; ++i)
            nested << argument(in);
        return nested;
    }
    // Kind 6 is an invalid QVariant, an argument without a type.
    default: return {};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const bool error = in.byte() % 4 == 0;
    QDBusMessage reply;
    if (error) {
        reply = QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
                                          QString::fromUtf8(in.bytes()));
    } else {
        QList<QVariant> arguments;
        // At most three arguments, and fewer when the input runs out first.
        for (int i = in.byte() % 4; i > 0 && !in.done(); --i)
            arguments << argument(in);
        // The call is never sent; it is there because createReply needs a message to answer.
        reply = QDBusMessage::createMethodCall(QStringLiteral("io.brimlow.ChatClient"),
                                               QStringLiteral("/io/brimlow/ChatClient"),
                                               QStringLiteral("io.brimlow.ChatClient1"), QStringLiteral("GetAllText"))
                    .createReply(arguments);
    }
    const QByteArrayList statuses = BusReplies::statusesOf(reply);
    const QByteArrayList logs = BusReplies::logsOf(reply);
    const auto segments = BusReplies::segmentsOf(reply);
    if (error) {
        fuzzCheck(statuses == QByteArrayList{QByteArrayLiteral("-1")}, "an error is one refusal");
        fuzzCheck(logs.isEmpty(), "an error delivers no log");
        fuzzCheck(segments.isEmpty(), "an error delivers no segments");
    } else {
        // Without arguments this is an invalid QVariant, so statuses must then be empty. A list of
        // texts may still yield none.
        const QVariant first = reply.arguments().value(0);
        fuzzCheck(statuses.isEmpty() || first.metaType() == QMetaType::fromType<QStringList>(),
                  "statuses come only from a list of texts");
    }
    return 0;
}
