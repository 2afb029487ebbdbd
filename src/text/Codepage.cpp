#include "text/Codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Codepage {

namespace {
constexpr const char *kCodepageName = "windows-1252";
}

QString toText(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodepageName);
    return decoder.decode(bytes);
}

QByteArray toBytes(const QString &text)
{
    QStringEncoder encoder(kCodepageName);
    QByteArray bytes = encoder.encode(text);
    qsizetype characters = text.size();
    for (const QChar c : text)
        characters -= c.isLowSurrogate() ? 1 : 0;
    if (bytes.size() == characters)
        return bytes;
    // The encoder dropped some characters without a trace (it passes over those that are
    // meant to be invisible): one at a time, each gets its byte.
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray one = QStringEncoder(kCodepageName).encode(QStringView(text).mid(i, length));
        bytes += one.size() == 1 ? one : QByteArrayLiteral("\x1A");
        i += length - 1;
    }
    return bytes;
}

bool canCarry(const QString &text)
{
    return toText(toBytes(text)) == text;
}

QString uncarried(const QString &text)
{
    QString missing;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!canCarry(character) && !missing.contains(character))
            missing += character;
        i += length - 1;
    }
    return missing;
}

} // namespace Codepage
