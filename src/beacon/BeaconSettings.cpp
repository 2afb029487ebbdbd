/*
 * Supplies, checks, loads and saves the settings that say which beacon bases and chain are used.
 * Loading starts from the built-in defaults, lays the keys of a JSON file over them and puts the
 * result through the same checks that a caller can run alone. A check gives its reason as text, or
 * nothing when the value passes. Saving makes the folder first and then writes the four keys that
 * loading looks up.
 */
#include "beacon/BeaconSettings.h"

#include "record/BeaconDraw.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// The file holds a handful of URLs: anything larger is not it.
constexpr qint64 kMaxFileBytes = 64 * 1024;

bool isLoopback(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

QStringList BeaconSettings::defaultBases()
{
    return {BeaconDraw::kPublicBase, QStringLiteral("https://api2.drand.sh"),
            QStringLiteral("https://api3.drand.sh"), QStringLiteral("https://drand.cloudflare.com")};
}

BeaconSettings BeaconSettings::defaults()
{
    // The values follow the order of the struct's members; the two times are both qint64, so
    // swapping them would still compile.
    return {defaultBases(), BeaconDraw::kQuicknetHash, BeaconDraw::kMarginMs, BeaconDraw::kLimitMs};
}

std::optional<QString> BeaconSettings::checkBase(const QString &base)
{
    const QUrl url(base, QUrl::StrictMode);
    // A bare api.drand.sh parses as a relative path without a host, so it is refused here.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return QStringLiteral("%1 is not the URL of a beacon").arg(base);
    if (url.hasQuery() || url.hasFragment())
        return QStringLiteral("%1 has a query or fragment; a beacon's base is a plain URL").arg(base);
    if (url.scheme() == u"https")
        return std::nullopt;
    if (url.scheme() == u"http") {
        // Plain HTTP can be changed on the way: only this machine's own beacon is trusted so.
        if (isLoopback(url.host()))
            return std::nullopt;
        return QStringLiteral("%1 is plain HTTP to another machine; only HTTPS is allowed there").arg(base);
    }
    return QStringLiteral("%1 is neither HTTPS nor HTTP").arg(base);
}

std::optional<QString> BeaconSettings::checkChain(const QString &chain)
{
    const std::optional<QByteArray> bytes = BeaconDraw::fromHex(chain);
    // Two hex digits make one byte, so 64 digits give 32 bytes.
    if (!bytes || bytes->size() != 32)
        return QStringLiteral("the chain %1 is not a chain hash (64 lower-case hex digits)").arg(chain);
    return std::nullopt;
}

std::optional<QString> BeaconSettings::problem() const
{
    if (bases.isEmpty())
        return QStringLiteral("no beacon base is given");
    for (const QString &base : bases) {
        if (std::optional<QString> wrong = checkBase(base))
            return wrong;
    }
    if (std::optional<QString> wrong = checkChain(chain))
        return wrong;
    // A margin of 0 passes, a limit of 0 does not.
    if (marginMs < 0 || limitMs <= 0)
        return QStringLiteral("the beacon's margin or limit is not a positive time");
    return std::nullopt;
}

std::variant<BeaconSettings, QString> BeaconSettings::load(const QString &path)
{
    BeaconSettings settings = defaults();
    if (!QFileInfo::exists(path))
        return settings;
    const SafeFile::Contents contents = SafeFile::read(path, kMaxFileBytes);
    if (!contents.ok())
        return contents.failure->describe();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(contents.bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QStringLiteral("%1: not a JSON object (%2)").arg(path, error.errorString());
    const QJsonObject object = document.object();
    if (object.contains(QStringLiteral("bases"))) {
        // The file's list replaces the default bases instead of adding to them. A value that is no
        // array leaves the list empty and an entry that is no string becomes an empty text;
        // problem() refuses both.
        settings.bases.clear();
        for (const QJsonValue &base : object.value(QStringLiteral("bases")).toArray())
            settings.bases << base.toString();
    }
    // A missing key or a value of another type keeps the default, so a chain written as a number
    // is passed over without a message.
    settings.chain = object.value(QStringLiteral("chain")).toString(settings.chain);
    settings.marginMs = object.value(QStringLiteral("margin-ms")).toInteger(settings.marginMs);
    settings.limitMs = object.value(QStringLiteral("limit-ms")).toInteger(settings.limitMs);
    if (const std::optional<QString> wrong = settings.problem())
        return QStringLiteral("%1: %2").arg(path, *wrong);
    return settings;
}

std::optional<SafeFile::Failure> BeaconSettings::save(const QString &path) const
{
    // The data folder is made when its first file is written.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return SafeFile::Failure{folder, QStringLiteral("the folder cannot be made")};
    // Keys must match those in load(), which ignores a key it does not know and keeps the default.
    QJsonObject object;
    object.insert(QStringLiteral("bases"), QJsonArray::fromStringList(bases));
    object.insert(QStringLiteral("chain"), chain);
    object.insert(QStringLiteral("margin-ms"), marginMs);
    object.insert(QStringLiteral("limit-ms"), limitMs);
    return SafeFile::write(path, QJsonDocument(object).toJson());
}
