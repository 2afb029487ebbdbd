#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The digests a game record is built from, defined once for the writer and the checker.
namespace RecordHash {

inline constexpr int kDigestBytes = 32;

// SHA-256 of the bytes: the 32 raw bytes, and the same in lower-case hex.
QByteArray sha256(QByteArrayView bytes);
QString sha256Hex(QByteArrayView bytes);
// HMAC-SHA256 of the message, keyed with the key's bytes.
QByteArray hmacSha256(QByteArrayView key, QByteArrayView message);
// SHA-256 of a list of names in list order: each name's UTF-8 bytes followed by one zero
// byte. The empty list is the digest of no bytes.
QByteArray listDigest(const QStringList &names);
QString listDigestHex(const QStringList &names);

} // namespace RecordHash
