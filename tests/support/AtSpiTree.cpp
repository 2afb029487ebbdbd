/*
 * Joins the accessibility bus and flattens one application's tree into a list of nodes. connect()
 * has to succeed first, since the queries go over bus_. waitForApplication() then finds the
 * application under the registry root, keeps its address in application_ and calls reread(), which
 * empties nodes_ and refills it through walk(). A query that fails inside the walk gives empty
 * text or no children, while a step that returns false leaves its reason in error_.
 */
#include "support/AtSpiTree.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTest>
#include <QUuid>

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kValue = QStringLiteral("org.a11y.atspi.Value");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
// Deeper than any window of the program nests its controls: a loop in a tree ends here.
constexpr int kDeepest = 40;

} // namespace

// Qt keeps connections by name, so a fresh UUID keeps two trees in one process apart. bus_ is only
// an unconnected handle until connect() replaces it. connectionName_ must stay declared before
// bus_, which is built from it.
AtSpiTree::AtSpiTree()
    : connectionName_(QStringLiteral("atspi-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      bus_(connectionName_)
{
}

AtSpiTree::~AtSpiTree()
{
    // Qt holds its own reference to a named connection, so destroying bus_ alone would leave it
    // open.
    QDBusConnection::disconnectFromBus(connectionName_);
}

bool AtSpiTree::fail(const QString &why)
{
    error_ = why;
    return false;
}

bool AtSpiTree::connect()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return fail(QStringLiteral("no session bus: run this test under dbus-run-session"));
    // The accessibility bus puts its socket in the runtime folder, or else in the home folder,
    // which two runs of the same test share: this run gets a folder of its own.
    if (!runtime_.isValid())
        return fail(QStringLiteral("no temporary folder: ") + runtime_.errorString());
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // QtDBus can marshal this map only once its type is registered; it then travels as a{ss}, the
    // signature UpdateActivationEnvironment takes.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage environment = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("UpdateActivationEnvironment"));
    environment << QVariant::fromValue(QMap<QString, QString>{{QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path()}});
    // This has to come before GetAddress: the new environment reaches only services started
    // afterwards, not an accessibility bus that already runs.
    const QDBusMessage updated = session.call(environment, QDBus::Block, 5000);
    if (updated.type() != QDBusMessage::ReplyMessage)
        return fail(QStringLiteral("the session bus did not take the runtime folder: ") + updated.errorMessage());

    // The session bus starts the accessibility bus on the first question for its address
    // (at-spi2-core installs that service).
    const QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> address = session.call(ask, QDBus::Block, 15000);
    if (!address.isValid())
        return fail(QStringLiteral("the accessibility bus did not start (the Debian package at-spi2-core "
                                   "provides it; scripts/install-deps.sh installs it): ") +
                    address.error().message());
    bus_ = QDBusConnection::connectToBus(address.value(), connectionName_);
    if (!bus_.isConnected())
        return fail(QStringLiteral("could not join the accessibility bus at ") + address.value());
    return true;
}

std::vector<AtSpiTree::Address> AtSpiTree::children(const Address &of)
{
    std::vector<Address> found;
    const QDBusMessage reply = bus_.call(
        QDBusMessage::createMethodCall(of.service, of.path, kAccessible, QStringLiteral("GetChildren")), QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return found;
    // The reply is an array of (service, path) structures that Qt hands over undecoded. The const
    // matters: on a non-const QDBusArgument, beginStructure() would pick the overload for writing.
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        found.push_back({service, path.path()});
    }
    list.endArray();
    return found;
}

// An empty interface means kAccessible. Get wraps its answer in a variant, which is unwrapped
// before it becomes text, so a CurrentValue of 12.0 reads "12". A failed call gives the same empty
// string as an empty property.
QString AtSpiTree::property(const Address &of, const char *name, const QString &interface)
{
    QDBusMessage get = QDBusMessage::createMethodCall(of.service, of.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << (interface.isEmpty() ? kAccessible : interface) << QString::fromLatin1(name);
    const QDBusMessage reply = bus_.call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

QString AtSpiTree::roleName(const Address &of)
{
    const QDBusReply<QString> reply =
        bus_.call(QDBusMessage::createMethodCall(of.service, of.path, kAccessible, QStringLiteral("GetRoleName")),
                  QDBus::Block, 5000);
    return reply.isValid() ? reply.value() : QString();
}

// Goes depth first and adds a node before its descendants, so a window is followed by all that was
// read inside it. The application itself, at depth 0, gets no node. The call at depth 40 still
// adds children; the one at 41 returns at once.
void AtSpiTree::walk(const Address &at, const QString &window, int depth)
{
    if (depth > kDeepest)
        return;
    for (const Address &child : children(at)) {
        Node node{roleName(child), property(child, "Name"), property(child, "Description"), window, {}};
        // Asked of the spin boxes alone: one more call for every node would slow the walk.
        if (node.role == QStringLiteral("spin box"))
            node.value = property(child, "CurrentValue", kValue);
        // The application's own children are its top-level windows.
        const QString inWindow = depth == 0 ? node.name : window;
        node.window = inWindow;
        nodes_.push_back(node);
        walk(child, inWindow, depth + 1);
    }
}

// Each round asks the registry afresh, because the application can be on the bus before its window
// is. Both names must match exactly. The time is checked only between rounds, so slow replies can
// stretch the wait, and a timeout of 0 fails without looking.
bool AtSpiTree::waitForApplication(const QString &application, const QString &window, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        for (const Address &app : children({kRegistry, kRoot})) {
            if (property(app, "Name") != application)
                continue;
            for (const Address &top : children(app)) {
                if (property(top, "Name") == window) {
                    // Kept so that a later reread() can skip the search.
                    application_ = app;
                    return reread();
                }
            }
        }
        QTest::qWait(100);
    }
    return fail(QStringLiteral("no application %1 with a window %2 on the accessibility bus").arg(application, window));
}

// Clears the list first, so references into nodes() do not survive this call. An application that
// has gone answers no children and ends in the same failure as an empty tree.
bool AtSpiTree::reread()
{
    nodes_.clear();
    walk(application_, QString(), 0);
    if (nodes_.empty())
        return fail(QStringLiteral("the application's tree is empty"));
    return true;
}
