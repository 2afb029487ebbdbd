#pragma once

#include "support/WaitLimits.h"

#include <QDBusConnection>
#include <QString>
#include <QTemporaryDir>
#include <vector>

// What a screen reader learns of a program: its accessible objects as the accessibility bus
// (AT-SPI) gives them. For tests that run under dbus-run-session with a program started with
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on a real display.
//
//     AtSpiTree tree;
//     QVERIFY2(tree.connect(), qPrintable(tree.error()));      // before the program starts
//     ... start the program ...
//     QVERIFY2(tree.waitForApplication("Brimlow", "Brimlow v1.7"), qPrintable(tree.error()));
//     for (const AtSpiTree::Node &node : tree.nodes()) ...
class AtSpiTree
{
public:
    struct Node
    {
        QString role;        // AT-SPI's role name: "push button", "list", "scroll bar", ...
        QString name;
        QString description; // a widget's tooltip, unless it was given a description
        QString window;      // name of the top-level window it is in
        QString value;       // a spin box's number as the screen reader reads it; else empty
    };

    AtSpiTree();
    ~AtSpiTree();
    AtSpiTree(const AtSpiTree &) = delete;
    AtSpiTree &operator=(const AtSpiTree &) = delete;

    // Starts the accessibility bus through the session bus, as a desktop does, and joins it.
    bool connect();
    // Reads the whole tree of the application with this name once it has a window under
    // the given caption.
    bool waitForApplication(const QString &application, const QString &window, int timeoutMs = kPatientMs);
    // Reads the tree of the application found before again (after a new window opened).
    bool reread();
    const std::vector<Node> &nodes() const { return nodes_; }
    QString error() const { return error_; }

private:
    struct Address
    {
        QString service;
        QString path;
    };
    bool fail(const QString &why);
    std::vector<Address> children(const Address &of);
    QString property(const Address &of, const char *name, const QString &interface = {});
    QString roleName(const Address &of);
    void walk(const Address &at, const QString &window, int depth);

    QTemporaryDir runtime_; // where the accessibility bus puts its socket, this run's own
    QString connectionName_;
    QDBusConnection bus_;
    Address application_;
    std::vector<Node> nodes_;
    QString error_;
};
