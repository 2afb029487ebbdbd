// The 8-bit code page at start-up: Brimlow starts only where Windows-1252 can be converted,
// and tells the host why it does not start where it cannot.

#include "console/frmBrimlow.h"
#include "support/ConsoleFixture.h"
#include "text/Codepage.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Op = InProcessChatClient::Op;

class CodepageTest : public QObject
{
    Q_OBJECT

private slots:
    // This system's Qt converts the code page (the rest of the suite relies on it).
    void codepageIsAvailableHere()
    {
        QVERIFY(Codepage::isAvailable());
        QCOMPARE(Codepage::toBytes(QStringLiteral(u"\u00B4\u20AC")), QByteArray("\xB4\x80"));
    }

    void startsOnlyWithTheCodepage_data()
    {
        QTest::addColumn<bool>("available");
        QTest::newRow("code page there: connects") << true;
        QTest::newRow("no code page: says why, connects to nothing") << false;
    }
    void startsOnlyWithTheCodepage()
    {
        QFETCH(bool, available);
        ConsoleFixture f(false);

        QCOMPARE(f.window->Load(available), available);

        QCOMPARE(f.chat.count(Op::Connect), available ? 1 : 0);
        QCOMPARE(f.boxes.count(RecordingMessageBoxes::Kind::Critical), available ? 0 : 1);
        if (!available) {
            QCOMPARE(f.boxes.shown.constFirst().title, u"Brimlow v1.7"_s);
            QVERIFY(f.boxes.shown.constFirst().text.contains(u"Windows-1252"_s));
            QVERIFY(f.transcript().isEmpty());
        }
    }
};

QTEST_MAIN(CodepageTest)
#include "tst_codepage.moc"
