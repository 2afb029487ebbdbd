// Settings > Stay On Top under a real window manager (openbox): the console goes into and out
// of the always-on-top band as the same window, neither moved nor resized nor taken off the
// screen, and the band does what the host expects of it: the chat client can cover the console
// only while the setting is off.

#include "support/E2eSession.h"
#include "support/WaitLimits.h"

#include <QElapsedTimer>
#include <QRect>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr int kSettleMs = kPatientMs;

// How the display sees one window at one moment.
struct Seen
{
    QStringList windowsNamedBrimlow; // every shown window with the console's caption
    QRect geometry;                  // place and size of the console's client area
    QString frame;                   // the window manager's frame around it
    bool above = false;              // in the always-on-top band
    QStringList stacking;            // the managed windows, bottom to top, as decimal ids
};

QString decimalId(const QString &hex)
{
    bool ok = false;
    const qulonglong id = hex.trimmed().toULongLong(&ok, 16);
    return ok ? QString::number(id) : QString();
}

bool look(E2eSession &session, Seen &seen)
{
    QByteArray out;
    if (!session.runOnDisplay(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--name"), QStringLiteral("^Brimlow v1\\.7$")},
                              &out))
        return false;
    seen.windowsNamedBrimlow = QString::fromLatin1(out).split(u'\n', Qt::SkipEmptyParts);

    const QString id = session.brimlowWindowId();
    if (!session.runOnDisplay(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id},
                              &out))
        return false;
    QMap<QString, int> shell;
    for (const QString &line : QString::fromLatin1(out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList pair = line.split(u'=');
        if (pair.size() == 2)
            shell.insert(pair[0], pair[1].toInt());
    }
    seen.geometry = QRect(shell.value(QStringLiteral("X")), shell.value(QStringLiteral("Y")),
                          shell.value(QStringLiteral("WIDTH")), shell.value(QStringLiteral("HEIGHT")));

    if (!session.runOnDisplay(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), id}, &out))
        return false;
    const QRegularExpressionMatch parent =
        QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(QString::fromLatin1(out));
    seen.frame = parent.hasMatch() ? parent.captured(1) : QString();

    if (!session.runOnDisplay(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")}, &out))
        return false;
    seen.above = out.contains("_NET_WM_STATE_ABOVE");

    if (!session.runOnDisplay(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")},
                              &out))
        return false;
    seen.stacking.clear();
    const QString list = QString::fromLatin1(out).section(u'#', 1);
    for (const QString &hex : list.split(u',', Qt::SkipEmptyParts))
        seen.stacking << decimalId(hex);
    return true;
}

// Looks until the console's band is `above`, or gives up after a while.
bool waitForBand(E2eSession &session, bool above, Seen &seen)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kSettleMs) {
        if (look(session, seen) && seen.above == above)
            return true;
        QTest::qWait(100);
    }
    return false;
}

// True when `upper` is stacked above `lower`.
bool stackedAbove(const Seen &seen, const QString &upper, const QString &lower)
{
    const qsizetype up = seen.stacking.indexOf(upper);
    const qsizetype low = seen.stacking.indexOf(lower);
    return up >= 0 && low >= 0 && up > low;
}

} // namespace

class StayOnTopTest : public QObject
{
    Q_OBJECT

private slots:
    void theSameWindowGoesIntoAndOutOfTheBand()
    {
        E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
        session.useWindowManager();
        QVERIFY2(session.start(), qPrintable(session.error()));
        const QString console = session.brimlowWindowId();
        QByteArray out;
        QVERIFY2(session.runOnDisplay(QStringLiteral("xdotool"),
                                      {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                       QStringLiteral("^Chat client$")},
                                      &out),
                 qPrintable(session.error()));
        const QString chatClient = QString::fromLatin1(out).section(u'\n', 0, 0);

        Seen atStart;
        QVERIFY2(waitForBand(session, true, atStart), "the console did not start in the always-on-top band");
        QCOMPARE(atStart.windowsNamedBrimlow, QStringList{console});
        QVERIFY(!atStart.frame.isEmpty());

        // A window that should end up on top is waited for until it is there; one that should
        // stay below is given a moment in which a wrong raise would show (a slow window manager
        // can only make that pass, never fail).
        const auto activate = [&](const QString &window) {
            QVERIFY2(session.runOnDisplay(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}),
                     qPrintable(session.error()));
            QTest::qWait(300);
        };
        const auto waitUntilAbove = [&](Seen &seen, const QString &upper, const QString &lower) {
            QElapsedTimer waited;
            waited.start();
            while (!(look(session, seen) && stackedAbove(seen, upper, lower)) && waited.elapsed() < kSettleMs)
                QTest::qWait(100);
        };

        activate(chatClient);
        QVERIFY2(look(session, atStart), qPrintable(session.error()));
        QVERIFY2(stackedAbove(atStart, console, chatClient), "the chat client covered the console although it stays on top");

        // Off, then on again: each time the same window, at the same place and size, in the
        // same frame; the chat client covers it only while the setting is off.
        for (const bool above : {false, true}) {
            QVERIFY2(session.chooseMenu(QStringLiteral("Settings"), QStringLiteral("Stay On Top")),
                     qPrintable(session.error()));
            Seen seen;
            QVERIFY2(waitForBand(session, above, seen), above ? "the console did not go back into the always-on-top band"
                                                              : "the console did not leave the always-on-top band");
            QCOMPARE(seen.windowsNamedBrimlow, QStringList{console});
            QCOMPARE(seen.geometry, atStart.geometry);
            QCOMPARE(seen.frame, atStart.frame);
            activate(chatClient);
            if (!above)
                waitUntilAbove(seen, chatClient, console);
            QVERIFY2(look(session, seen), qPrintable(session.error()));
            if (above)
                QVERIFY2(stackedAbove(seen, console, chatClient), "the chat client covered the console after it was checked again");
            else
                QVERIFY2(stackedAbove(seen, chatClient, console), "the chat client could not cover the console with Stay On Top off");
        }
    }
};

QTEST_MAIN(StayOnTopTest)
#include "e2e_stayontop.moc"
