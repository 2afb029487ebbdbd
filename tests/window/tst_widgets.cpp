// The small widgets the window's subsystems share, on controls of their own: the view switch
// of HScroll1 to HScroll4, the right-button menu over a button (the macro buttons' case), a
// face's colour and the game buttons.

#include "support/ControlsFixture.h"
#include "support/WaitLimits.h"
#include "window/GameButtons.h"
#include "window/RightButtonMenu.h"
#include "window/ViewSwitch.h"
#include "window/WindowLook.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// Drives the shared widget helpers on real Qt widgets and checks what a user would see: which view
// is visible, what a frame's title says, when a menu opens, what colour is painted and which
// buttons are enabled. Three tests build a small window of their own and one uses a bare pair of
// labels in place of a frame's views, while the game button test takes the whole window from
// ControlsFixture. The tests share no state, so they can run in any order. The one data table
// belongs to viewSwitchShowsOneView, and QTest pairs the two by the _data suffix.
class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void viewSwitchShowsOneView_data();
    void viewSwitchShowsOneView();
    void viewSwitchWithoutFrame();
    void rightButtonMenuOverAButton();
    void faceColourIsTheFilledColour();
    void gameButtonsEnabledButTheNamed();
};

// A row's value is set after the bar has stood at 1, which is why the row for 4 expects view 1 and
// its caption "two".
void TestWidgets::viewSwitchShowsOneView_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");     // the view left visible
    QTest::addColumn<QString>("caption");

    QTest::newRow("first") << 0 << 0 << QStringLiteral("one");
    QTest::newRow("last") << 3 << 3 << QStringLiteral("four");
    // A value with no view leaves the view before it in place.
    QTest::newRow("past the last") << 4 << 1 << QStringLiteral("two");
}

void TestWidgets::viewSwitchShowsOneView()
{
    QFETCH(int, value);
    QFETCH(int, shown);
    QFETCH(QString, caption);
    QWidget window;
    auto *frame = new QGroupBox(&window);
    auto *bar = new QScrollBar(Qt::Horizontal, frame);
    // Wider than the four views need: QScrollBar clamps to its range, so with a maximum of 3 the
    // value 4 would never reach the switch.
    bar->setRange(0, 10);
    std::vector<ViewSwitch::View> views;
    const QStringList captions{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                               QStringLiteral("four")};
    for (const QString &text : captions)
        views.push_back({new QLabel(text, frame), text});
    // Copied before the vector is moved into the switch; the copy points to the same labels, so
    // their visibility can still be checked.
    const std::vector<ViewSwitch::View> controls = views;
    ViewSwitch viewSwitch(bar, frame, std::move(views), &window);
    window.show();

    // The bar starts at 0 and signals only real changes, so without this step the row for 0 would
    // change nothing.
    bar->setValue(1);
    bar->setValue(value);
    for (int i = 0; i < static_cast<int>(controls.size()); ++i)
        QCOMPARE(controls[static_cast<size_t>(i)].control->isVisible(), i == shown);
    QCOMPARE(frame->title(), caption);
}

void TestWidgets::viewSwitchWithoutFrame()
{
    QWidget window;
    auto *bar = new QScrollBar(Qt::Horizontal, &window);
    auto *first = new QLabel(&window);
    auto *second = new QLabel(&window);
    // Without a frame there is no title to set, so the views carry empty captions and only
    // visibility is checked.
    ViewSwitch viewSwitch(bar, nullptr, {{first, {}}, {second, {}}}, &window);
    window.show();
    bar->setValue(1);
    QVERIFY(!first->isVisible());
    QVERIFY(second->isVisible());
}

void TestWidgets::rightButtonMenuOverAButton()
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Macro 1"), &window);
    button->resize(80, 30);
    auto *menu = new QMenu(&window);
    menu->addAction(QStringLiteral("Edit"));
    RightButtonMenu menus(&window);
    menus.attach(button, menu);
    window.show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    const QPoint where(10, 10);

    QTest::mouseClick(button, Qt::LeftButton, {}, where);
    QCOMPARE(clicks.size(), 1);
    QVERIFY2(!menu->isVisible(), "the left button clicks, it opens no menu");

    QTest::mousePress(button, Qt::RightButton, {}, where);
    QVERIFY(!menu->isVisible());
    QVERIFY2(!button->isDown(), "the right press is kept from the button");
    QTest::mouseRelease(button, Qt::RightButton, {}, where);
    // Polled, so the menu may open some time after the release has returned.
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kPatientMs);
    QCOMPARE(clicks.size(), 1);
    // Closed here so that the last check can only see a menu opened by the second press.
    menu->hide();

    // Released away from the button: no menu.
    QTest::mousePress(button, Qt::RightButton, {}, where);
    // Far outside the 80 by 30 button.
    QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(500, 500));
    QVERIFY(!menu->isVisible());
}

void TestWidgets::faceColourIsTheFilledColour()
{
    // What the button paints, inside its border and away from its caption, is the colour it
    // was last filled with, enabled or not; the caption dims when it is disabled.
    QWidget window;
    window.resize(120, 40);
    QPushButton prize(QStringLiteral("7"), &window);
    prize.setGeometry(10, 10, 60, 20);
    // Renders the button afresh at every call, so a check sees the current fill.
    const auto faceAt = [&prize] { return prize.grab().toImage().pixelColor(3, 3); };
    window.show();

    WindowLook::fill(&prize, WindowLook::kPrizeBlue);
    QCOMPARE(WindowLook::faceColour(&prize), WindowLook::kPrizeBlue);
    QCOMPARE(faceAt(), WindowLook::kPrizeBlue);
    WindowLook::fill(&prize, WindowLook::kPlayersRed);
    QCOMPARE(WindowLook::faceColour(&prize), WindowLook::kPlayersRed);
    QCOMPARE(faceAt(), WindowLook::kPlayersRed);

    prize.setEnabled(false);
    QCOMPARE(faceAt(), WindowLook::kPlayersRed);
    // darker(200) halves the brightness, so the dimmed caption is derived from the latest fill.
    QCOMPARE(prize.palette().color(QPalette::Disabled, QPalette::ButtonText), WindowLook::kPlayersRed.darker(200));
}

void TestWidgets::gameButtonsEnabledButTheNamed()
{
    ControlsFixture f;
    const BrimlowControls &ui = f.ui();
    // All off first, so a button found enabled afterwards was enabled by the call under test.
    for (QPushButton *button : GameButtons(ui))
        button->setEnabled(false);
    EnableGameButtons(ui, {ui.Command2, ui.Command7});
    for (QPushButton *button : GameButtons(ui))
        QCOMPARE(button->isEnabled(), button != ui.Command2 && button != ui.Command7);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
