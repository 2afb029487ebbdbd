#pragma once

#include "files/SafeFile.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// Where the beacon draws take their rounds from: the beacon's bases, tried in turn, and the
// chain. Kept in the data folder as a small JSON file; the margin and the limit are there for
// a private beacon, and are the usual 10 s and 30 s unless the file says otherwise.
struct BeaconSettings
{
    inline static const QString kFileName = QStringLiteral("Beacon.json");

    QStringList bases;
    QString chain;
    qint64 marginMs = 0;
    qint64 limitMs = 0;

    // The four public bases, the quicknet chain, 10 s and 30 s.
    static BeaconSettings defaults();
    static QStringList defaultBases();

    // Why a base cannot be used: not an absolute URL, not HTTPS, or plain HTTP to a host
    // other than this machine's loopback; nothing when it can.
    static std::optional<QString> checkBase(const QString &base);
    // Why the chain is not a chain hash (64 lower-case hex digits); nothing when it is.
    static std::optional<QString> checkChain(const QString &chain);
    // The first reason the settings cannot be used, or nothing.
    std::optional<QString> problem() const;

    // The file's settings; the defaults for what it does not say, or when there is no file.
    // Why it cannot be read or does not hold usable settings otherwise.
    static std::variant<BeaconSettings, QString> load(const QString &path);
    [[nodiscard]] std::optional<SafeFile::Failure> save(const QString &path) const;
};
