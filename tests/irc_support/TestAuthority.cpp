/*
 * Makes short-lived TLS test credentials by running the openssl program, with each result a file
 * in one temporary folder that goes when the object does. make() produces the authority, then a
 * server key and request, then the server certificate that the authority signs. makeClient()
 * stands apart and needs no make() before it, while clientFingerprint() reads the file
 * makeClient() wrote. Runs of openssl go through one helper, which puts the program's output in
 * error_ when a run fails.
 */
#include "TestAuthority.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QProcess>
#include <QStandardPaths>

namespace {

// -nodes leaves the private key unencrypted, so openssl does not stop to ask for a passphrase.
const QStringList kNewKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

} // namespace

bool TestAuthority::make(const QString &serverNames)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
        error_ = QStringLiteral("openssl is missing: install the Debian package openssl");
        return false;
    }
    // QTemporaryDir makes its folder for the owner alone. Another user needs the execute right
    // here to reach a file inside, whatever the rights of the file.
    QFile::setPermissions(folder_.path(), QFile::permissions(folder_.path()) | QFile::ReadOther | QFile::ExeOther);
    const QString extensions = folder_.filePath(QStringLiteral("server.ext"));
    QFile ext(extensions);
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    // serverNames goes in as it is, so it must already be in openssl's subjectAltName syntax. The
    // signing step reads this through -extfile.
    ext.write("basicConstraints = CA:FALSE\nextendedKeyUsage = serverAuth\nsubjectAltName = " + serverNames.toUtf8() + "\n");
    ext.close();

    const QString authorityKey = folder_.filePath(QStringLiteral("authority.key"));
    const QString request = folder_.filePath(QStringLiteral("server.csr"));
    // The order matters: signing needs the authority's certificate and key from the first run and
    // the request from the second. The chain stops at the first failure, so error_ tells of that
    // step.
    const bool made =
        openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kNewKey +
                QStringList{QStringLiteral("-keyout"), authorityKey, QStringLiteral("-out"), authorityFile(),
                            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=Brimlow Test Authority"), QStringLiteral("-addext"),
                            QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                            QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
        openssl(QStringList{QStringLiteral("req")} + kNewKey +
                QStringList{QStringLiteral("-keyout"), keyFile(), QStringLiteral("-out"), request,
                            QStringLiteral("-subj"), QStringLiteral("/CN=Brimlow test server")}) &&
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), request, QStringLiteral("-CA"),
                 authorityFile(), QStringLiteral("-CAkey"), authorityKey, QStringLiteral("-CAcreateserial"),
                 QStringLiteral("-out"), certificateFile(), QStringLiteral("-days"), QStringLiteral("2"),
                 QStringLiteral("-extfile"), extensions});
    if (!made)
        return false;
    // The authority's own key is not in this list, as only the signing above uses it.
    for (const QString &file : {authorityFile(), certificateFile(), keyFile()})
        QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadOther | QFile::ReadGroup);
    return true;
}

bool TestAuthority::makeClient()
{
    return openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kNewKey +
                   QStringList{QStringLiteral("-keyout"), clientKeyFile(), QStringLiteral("-out"), clientCertificateFile(),
                               QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                               QStringLiteral("/CN=Brimlow test host")});
}

QByteArray TestAuthority::clientFingerprint() const
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(clientCertificateFile());
    // A SHA-256 digest of 32 bytes becomes 64 hex digits; with no certificate to read the result
    // is empty.
    return certificates.isEmpty() ? QByteArray() : certificates.constFirst().digest(QCryptographicHash::Sha256).toHex();
}

bool TestAuthority::openssl(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // The wait also fails when openssl cannot be started or takes longer than 30 s.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error_ = QStringLiteral("openssl %1 failed: %2")
                     .arg(arguments.constFirst(), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}
