// What the rolls, the rules and the door-prize draw read from the theme menu and the prize
// boxes until the theme editor and the catalogue answer: read at the moment of the call.

#include "support/ControlsFixture.h"
#include "window/DoorPrizeQuery.h"
#include "window/ThemeQuery.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

Q_DECLARE_METATYPE(Theme)

class TestQueries : public QObject
{
    Q_OBJECT

private slots:
    void selectedTheme_data();
    void selectedTheme();
    void doorPrizeModeAndSlots();
};

void TestQueries::selectedTheme_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<QString>("name");

    QTest::newRow("Scorvane") << QStringLiteral("mnuScorvane") << Theme::Scorvane << QStringLiteral("Scorvane");
    QTest::newRow("Combat!") << QStringLiteral("mnuCombat") << Theme::Combat << QStringLiteral("Combat!");
    // Until the editor answers, the custom theme has no texts and no name.
    QTest::newRow("Custom") << QStringLiteral("mnuCustom") << Theme::Custom << QString();
}

void TestQueries::selectedTheme()
{
    QFETCH(QString, entry);
    QFETCH(Theme, theme);
    QFETCH(QString, name);
    ControlsFixture f;
    const MenuThemeQuery query(f.ui());
    QCOMPARE(query.selected(), Theme::Scorvane);
    f.window->findChild<QAction *>(entry)->trigger();
    QCOMPARE(query.selected(), theme);
    QCOMPARE(query.themeName(), name);
    QCOMPARE(query.customTexts().attack[0], QString());
}

void TestQueries::doorPrizeModeAndSlots()
{
    ControlsFixture f;
    const ControlDoorPrizeQuery query(f.ui());
    QCOMPARE(query.mode(), f.ui().mnuChoice->isChecked() ? DPMode::PlayersChoice : DPMode::InOrder);
    f.ui().mnuOrder->trigger();
    QCOMPARE(query.mode(), DPMode::InOrder);
    f.ui().mnuChoice->trigger();
    QCOMPARE(query.mode(), DPMode::PlayersChoice);
    f.ui().DPText[13]->setText(QStringLiteral("Hat, Red"));
    QCOMPARE(query.slotName(13), QStringLiteral("Hat, Red"));
    QCOMPARE(query.slotName(0), f.ui().DPText[0]->text());
}

QTEST_MAIN(TestQueries)
#include "tst_queries.moc"
