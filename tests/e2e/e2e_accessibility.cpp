// What a screen reader finds in Brimlow's windows, read back over the accessibility bus
// (AT-SPI) from the program running on a real display, as a screen reader reads it.

#include "support/AtSpiTree.h"
#include "support/E2eSession.h"
#include "support/WaitLimits.h"

#include <QSet>
#include <QTest>

#include <memory>

namespace {

// Starts Brimlow beside the chat client and checks the names, roles and descriptions that its
// console and its Add A Player dialog put on the accessibility bus. The slots share one tree and
// one session, both made in initTestCase: each check searches the nodes the tree last read, and
// only a reread brings in later changes. Qt Test runs the slots in the order they are declared, so
// the console is checked before the last test opens the dialog.
const QString kConsole = QStringLiteral("Brimlow v1.7");
const QString kAddPlayer = QStringLiteral("Add A Player");

// Roles that hold other objects, or only part a control, and need no name of their own: the
// menus' entries and the controls inside the containers carry the names.
const QSet<QString> kContainers{QStringLiteral("filler"), QStringLiteral("separator"), QStringLiteral("popup menu"),
                                QStringLiteral("menu bar")};

// Gives the roles of the nameless nodes, since they have no name to report; two nameless buttons
// give "push button" twice. A window that is not in the tree gives an empty list too, so callers
// first check that the window was read.
QStringList unnamedControls(const std::vector<AtSpiTree::Node> &nodes, const QString &window)
{
    QStringList unnamed;
    for (const AtSpiTree::Node &node : nodes) {
        if (node.window == window && node.name.isEmpty() && !kContainers.contains(node.role))
            unnamed << node.role;
    }
    return unnamed;
}

// Matches window, role and name exactly, so "Door prize 1" does not count "Door prize 10". Callers
// compare with an exact number, which catches a duplicate as well as a missing control.
qsizetype count(const std::vector<AtSpiTree::Node> &nodes, const QString &window, const QString &role, const QString &name)
{
    return std::count_if(nodes.begin(), nodes.end(), [&](const AtSpiTree::Node &node) {
        return node.window == window && node.role == role && node.name == name;
    });
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tree_ = std::make_unique<AtSpiTree>();
        QVERIFY2(tree_->connect(), qPrintable(tree_->error()));
        session_ = std::make_unique<E2eSession>(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
        // Qt's AT-SPI bridge otherwise stays off until the desktop reports an assistive
        // technology. It has to be set before start(), as a program gets its environment when it
        // is launched.
        session_->setProgramVariable(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        QVERIFY2(session_->start(), qPrintable(session_->error()));
        // The tests that do not reread rely on the nodes this wait leaves in the tree.
        QVERIFY2(tree_->waitForApplication(QStringLiteral("Brimlow"), kConsole), qPrintable(tree_->error()));
    }

    void pictureButtonsAreNamedAndTipped_data()
    {
        // Fourteen rows: two for each of the six rolls, and the two arrows.
        QTest::addColumn<QString>("name");
        for (int roll = 1; roll <= 6; ++roll) {
            const QString attack = QStringLiteral("Attack roll %1").arg(roll);
            const QString defence = QStringLiteral("Defence roll %1").arg(roll);
            QTest::newRow(qPrintable(attack)) << attack;
            QTest::newRow(qPrintable(defence)) << defence;
        }
        QTest::newRow("left arrow") << QStringLiteral("Play moves left");
        QTest::newRow("right arrow") << QStringLiteral("Play moves right");
    }

    void pictureButtonsAreNamedAndTipped()
    {
        QFETCH(QString, name);
        const auto &nodes = tree_->nodes();
        const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const AtSpiTree::Node &node) {
            return node.window == kConsole && node.role == QStringLiteral("push button") && node.name == name;
        });
        // Has to come before found is dereferenced below.
        QVERIFY2(found != nodes.end(), "no button of that name in the console");
        // The search above stops at the first match; this rules out a second button of the same
        // name.
        QCOMPARE(count(nodes, kConsole, QStringLiteral("push button"), name), 1);
        // The tooltip reaches the screen reader as the button's description.
        QCOMPARE(found->description, name);
    }

    void listsGoByTheirListsNames_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *list : {"Players", "Already Drawn", "Winners", "Draw List", "DP Winners"})
            QTest::newRow(list) << QString::fromLatin1(list);
    }

    void listsGoByTheirListsNames()
    {
        QFETCH(QString, name);
        QCOMPARE(count(tree_->nodes(), kConsole, QStringLiteral("list"), name), 1);
    }

    void doorPrizeButtonsSayWhoseAndWhatState()
    {
        QVERIFY2(tree_->reread(), qPrintable(tree_->error()));
        const auto &nodes = tree_->nodes();
        // Compares only the start of the description, so whatever follows the prefix may vary.
        const auto described = [&](const QString &name, const QString &description) {
            return std::count_if(nodes.begin(), nodes.end(), [&](const AtSpiTree::Node &node) {
                return node.window == kConsole && node.role == QStringLiteral("push button") && node.name == name &&
                       node.description.startsWith(description);
            });
        };
        // The game's button and the door prizes' share the caption; only the latter says so.
        for (const char *caption : {"Say Lists", "Draw Name", "Reset List"}) {
            // Two buttons with the caption, exactly one of them with the prefix: the one left over
            // is the game's.
            QCOMPARE(count(nodes, kConsole, QStringLiteral("push button"), QString::fromLatin1(caption)), 2);
            QCOMPARE(described(QString::fromLatin1(caption), QStringLiteral("Door prizes: ")), 1);
        }
        // A prize number's state reaches the screen reader, not its colour alone.
        QCOMPARE(described(QStringLiteral("Door prize 1"), QStringLiteral("available")), 1);
    }

    void everyControlOfTheConsoleHasAName()
    {
        // Sanity: the walk saw the whole window, not a stub of it.
        QVERIFY(count(tree_->nodes(), kConsole, QStringLiteral("push button"), QStringLiteral("New Game")) == 1);
        QVERIFY(count(tree_->nodes(), kConsole, QStringLiteral("menu item"), QStringLiteral("Stay On Top")) == 1);
        // Would pass on an empty tree, hence the two checks above.
        const QStringList unnamed = unnamedControls(tree_->nodes(), kConsole);
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("controls without a name: ") + unnamed.join(u", ")));
    }

    void everyControlOfTheAddPlayerDialogHasAName()
    {
        QVERIFY2(session_->chooseMenu(QStringLiteral("Settings"), QStringLiteral("Add Player")), qPrintable(session_->error()));
        QElapsedTimer waited;
        waited.start();
        bool shown = false;
        // The dialog reaches the bus some time after the menu is chosen, so the tree is read again
        // every 200 ms until its button appears or kPatientMs runs out. A failed reread ends the
        // test at once.
        while (!shown && waited.elapsed() < kPatientMs) {
            QTest::qWait(200);
            QVERIFY2(tree_->reread(), qPrintable(tree_->error()));
            shown = count(tree_->nodes(), kAddPlayer, QStringLiteral("push button"),
                          QStringLiteral("Manually Add This Player")) == 1;
        }
        QVERIFY2(shown, "the Add A Player dialog did not reach the accessibility bus");
        QCOMPARE(count(tree_->nodes(), kAddPlayer, QStringLiteral("text"), QStringLiteral("Player to add")), 1);
        const QStringList unnamed = unnamedControls(tree_->nodes(), kAddPlayer);
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("controls without a name: ") + unnamed.join(u", ")));
    }

    void cleanupTestCase()
    {
        // Also runs when initTestCase failed; resetting a pointer that was never filled does
        // nothing.
        session_.reset();
        tree_.reset();
    }

private:
    std::unique_ptr<AtSpiTree> tree_;
    std::unique_ptr<E2eSession> session_;
};

QTEST_MAIN(AccessibilityTest)
#include "e2e_accessibility.moc"
