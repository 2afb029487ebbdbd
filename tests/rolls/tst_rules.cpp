// The Rules button on the window's controls: seventeen lines in four blocks with a 7-second pause
// between blocks, the opening in the selected theme, and what the host does during the pauses.

#include "rolls/frmCustom.h"
#include "support/RollsFixture.h"
#include "support/DuringPause.h"
#include "support/Transcript.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using Transcript::say;

namespace {

const QString kPause = u"pause 7"_s;

// Lines 4 to 17 with the pauses after lines 6, 10 and 15.
QStringList commonPart()
{
    return {say(u"The object is to eliminate the other players,"_s),
            say(u"and be the only one left standing at the end."_s),
            say(u"------"_s),
            kPause,
            say(u"On your turn, you will roll your die to attack."_s),
            say(u"Who you attack is determined by what you roll."_s),
            say(u"The host will tell you what each roll means."_s),
            say(u"------"_s),
            kPause,
            say(u"The person attacked will then be given a chance to"_s),
            say(u"defend themselves by rolling their die."_s),
            say(u"As with Attacks, each Defense roll is different."_s),
            say(u"The host will announce who is eliminated."_s),
            say(u"------"_s),
            kPause,
            say(u"The last person standing at the end of each round,"_s),
            say(u"Will advance to the Prize Round!!\u00B4\u00B4"_s)};
}

} // namespace

class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void rulesInTheme_data();
    void rulesInTheme();
    void lastLineBytes();
    void hostActsDuringThePauses();
};

void TestRules::rulesInTheme_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("themeName"); // the editor's Theme Name, if changed
    QTest::addColumn<QStringList>("opening");

    QTest::newRow("Scorvane") << u"mnuScorvane"_s << QString()
                              << QStringList{say(u"***Scorvane Rules***"_s), say(u"------"_s),
                                             say(u"Scorvane is a turn-based dice game."_s)};
    QTest::newRow("Combat!") << u"mnuCombat"_s << QString()
                             << QStringList{say(u"***Rules of Combat!***"_s), say(u"------"_s),
                                            say(u"Combat! is a turn-based dice game."_s)};
    // The default custom name is Scorvane, but the custom title puts "Rules of" first.
    QTest::newRow("Custom, default name") << u"mnuCustom"_s << QString()
                                          << QStringList{say(u"***Rules of Scorvane***"_s), say(u"------"_s),
                                                         say(u"Scorvane is a turn-based dice game."_s)};
    QTest::newRow("Custom, own name") << u"mnuCustom"_s << u"Pirates"_s
                                      << QStringList{say(u"***Rules of Pirates***"_s), say(u"------"_s),
                                                     say(u"Pirates is a turn-based dice game."_s)};
    QTest::newRow("Custom, empty name") << u"mnuCustom"_s << u"(empty)"_s
                                        << QStringList{say(u"***Rules of ***"_s), say(u"------"_s),
                                                       say(u" is a turn-based dice game."_s)};
}

void TestRules::rulesInTheme()
{
    QFETCH(QString, entry);
    QFETCH(QString, themeName);
    QFETCH(QStringList, opening);
    RollsFixture f;
    f.window->findChild<QAction *>(entry)->trigger();
    if (!themeName.isEmpty())
        f.window->findChild<frmCustom *>()->ThemeName->setText(themeName == u"(empty)"_s ? QString() : themeName);
    RollsFixture::click(f.ui().Rules);
    QCOMPARE(f.transcript(true), opening + commonPart());
    QVERIFY(f.ui().Rules->isEnabled());
}

void TestRules::lastLineBytes()
{
    RollsFixture f;
    RollsFixture::click(f.ui().Rules);
    QCOMPARE(f.chat.requests().last().text, QByteArrayLiteral("Will advance to the Prize Round!!\xB4\xB4"));
}

void TestRules::hostActsDuringThePauses()
{
    RollsFixture f;
    RollsFixture::trigger(f.ui().mnuCustom);
    bool rulesEnabled = true;
    // In the first pause the host renames the custom theme, switches to Combat! and rolls.
    duringPause(f, 1, [&f, &rulesEnabled] {
        rulesEnabled = f.ui().Rules->isEnabled();
        f.window->findChild<frmCustom *>()->ThemeName->setText(u"Pirates"_s);
        RollsFixture::trigger(f.ui().mnuCombat);
        RollsFixture::click(f.ui().Command10[0]);
    });
    RollsFixture::click(f.ui().Rules);
    QVERIFY2(!rulesEnabled, "Rules stays disabled while it runs");

    QStringList expected{say(u"***Rules of Scorvane***"_s), say(u"------"_s), say(u"Scorvane is a turn-based dice game."_s)};
    expected += commonPart();
    // The roll went out in the pause, between the first and the second block.
    expected.insert(expected.indexOf(kPause) + 1, say(u"It's your Attack! \u00B4 Roll your dice!"_s));
    QCOMPARE(f.transcript(true), expected);

    // The next Rules opens in the theme chosen meanwhile.
    f.chat.clearRequests();
    RollsFixture::click(f.ui().Rules);
    QCOMPARE(f.transcript().first(), say(u"***Rules of Combat!***"_s));
}

QTEST_MAIN(TestRules)
#include "tst_rules.moc"
