#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The digests a game record is built from, defined once for the writer and the checker.
namespace RecordHash {

// SHA-256 in lower-case hex.
QString sha256Hex(const QByteArray &bytes);
// SHA-256 of a list of names in list order: each name's UTF-8 bytes followed by one zero
// byte. The empty list is the digest of no bytes.
QByteArray listDigest(const QStringList &names);
QString listDigestHex(const QStringList &names);

} // namespace RecordHash
