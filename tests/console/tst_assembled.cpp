// The subsystems as the window puts them together: what one folder's command leaves of
// another's state, and what the window hands the subsystems it makes.

#include "support/ConsoleFixture.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

class TestAssembled : public QObject
{
    Q_OBJECT

private slots:
    void newGameKeepsTheDirection();
};

void TestAssembled::newGameKeepsTheDirection()
{
    ConsoleFixture f;
    ConsoleFixture::trigger(f.ui().mnuDirection);
    f.setChatLog({});
    ConsoleFixture::click(f.ui().Command2);
    QVERIFY(f.ui().Command16->isEnabled() && !f.ui().Command17->isEnabled());
}

QTEST_MAIN(TestAssembled)
#include "tst_assembled.moc"
