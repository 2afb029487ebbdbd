#include "record/RecordHash.h"

#include <QCryptographicHash>

namespace RecordHash {

QString sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QByteArray listDigest(const QStringList &names)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &name : names) {
        hash.addData(name.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
    }
    return hash.result();
}

QString listDigestHex(const QStringList &names)
{
    return QString::fromLatin1(listDigest(names).toHex());
}

} // namespace RecordHash
