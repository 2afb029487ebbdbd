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
    return encoder.encode(text);
}

} // namespace Codepage
