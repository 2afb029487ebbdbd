#include "record/RecordHash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <memory>

namespace RecordHash {

namespace {

// The system's crypto library hashes several times faster than Qt's own code (it uses the
// processor's SHA instructions), which matters for a draw's line of thousands of names.
// Looked up once: a look-up per line costs more than hashing a short line.
const EVP_MD *sha256Method()
{
    // Kept until the program ends, as the library's own tables are.
    static const EVP_MD *const method = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return method;
}

struct ContextFree
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

// One context per thread, set up anew for every digest, so that hashing a short line
// allocates nothing.
EVP_MD_CTX *context()
{
    thread_local const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    return context.get();
}

// The digest into `out`; false when the crypto library could not make it.
bool sha256Into(QByteArrayView bytes, unsigned char *out)
{
    const EVP_MD *method = sha256Method();
    EVP_MD_CTX *hash = context();
    unsigned int size = 0;
    return method && hash && EVP_DigestInit_ex2(hash, method, nullptr) == 1 &&
           EVP_DigestUpdate(hash, bytes.data(), static_cast<size_t>(bytes.size())) == 1 &&
           EVP_DigestFinal_ex(hash, out, &size) == 1 && size == kDigestBytes;
}

} // namespace

QByteArray sha256(QByteArrayView bytes)
{
    QByteArray digest(kDigestBytes, Qt::Uninitialized);
    if (sha256Into(bytes, reinterpret_cast<unsigned char *>(digest.data())))
        return digest;
    // A crypto library set up without SHA-256 (a restricted configuration): Qt's own gives
    // the same digest, only slower.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QString sha256Hex(QByteArrayView bytes)
{
    // Made straight into the text: the checker takes the hex of every line it reads.
    std::array<unsigned char, kDigestBytes> digest{};
    if (!sha256Into(bytes, digest.data()))
        return QString::fromLatin1(sha256(bytes).toHex());
    static constexpr char kHex[] = "0123456789abcdef";
    QString text(2 * kDigestBytes, Qt::Uninitialized);
    QChar *at = text.data();
    for (const unsigned char byte : digest) {
        *at++ = QLatin1Char(kHex[byte >> 4]);
        *at++ = QLatin1Char(kHex[byte & 0xF]);
    }
    return text;
}

QByteArray hmacSha256(QByteArrayView key, QByteArrayView message)
{
    const EVP_MD *method = sha256Method();
    QByteArray mac(kDigestBytes, Qt::Uninitialized);
    unsigned int size = 0;
    if (method && HMAC(method, key.data(), static_cast<int>(key.size()),
                       reinterpret_cast<const unsigned char *>(message.data()), static_cast<size_t>(message.size()),
                       reinterpret_cast<unsigned char *>(mac.data()), &size) &&
        size == kDigestBytes)
        return mac;
    return QMessageAuthenticationCode::hash(message.toByteArray(), key.toByteArray(), QCryptographicHash::Sha256);
}

QByteArray listDigest(const QStringList &names)
{
    // The names' bytes in one buffer, hashed at once.
    QByteArray bytes;
    qsizetype length = 0;
    for (const QString &name : names)
        length += name.size() + 1;
    bytes.reserve(length);
    for (const QString &name : names) {
        // Most names are plain ASCII: their UTF-8 bytes are their characters.
        if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
            for (const QChar c : name)
                bytes.append(static_cast<char>(c.unicode()));
        } else {
            bytes.append(name.toUtf8());
        }
        bytes.append('\0');
    }
    return sha256(bytes);
}

QString listDigestHex(const QStringList &names)
{
    return QString::fromLatin1(listDigest(names).toHex());
}

} // namespace RecordHash
