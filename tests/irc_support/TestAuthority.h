#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A certificate authority of the tests' own, made with openssl, and a server certificate it
// signs for the names given ("IP:127.0.0.1,DNS:localhost"). The files are readable by every
// user, as the server drops its rights before it reads them; they are test keys only.
class TestAuthority
{
public:
    bool make(const QString &serverNames);

    QString authorityFile() const { return folder_.filePath(QStringLiteral("authority.pem")); }
    QString certificateFile() const { return folder_.filePath(QStringLiteral("server.pem")); }
    QString keyFile() const { return folder_.filePath(QStringLiteral("server.key")); }
    // A client certificate of its own, self-signed, as a host makes one to log in with.
    bool makeClient();
    QString clientCertificateFile() const { return folder_.filePath(QStringLiteral("client.pem")); }
    QString clientKeyFile() const { return folder_.filePath(QStringLiteral("client.key")); }
    // Its SHA-256 fingerprint in lower-case hex, as the services keep it.
    QByteArray clientFingerprint() const;
    QString error() const { return error_; }

private:
    bool openssl(const QStringList &arguments);

    QTemporaryDir folder_;
    QString error_;
};
