// The window's start-up in two steps: what the window shows at first exists before it is
// shown; the macro editor, the prize catalogue and the theme editor are made once it has
// painted, or sooner when the host reaches for the window or something asks about the theme.
// Start-up also sweeps the temporary files a killed program left in the data folder.

#include "files/DataFolder.h"
#include "rolls/CustomTheme.h"
#include "rolls/frmCustom.h"
#include "support/ConsoleFixture.h"
#include "support/Transcript.h"
#include "support/WaitLimits.h"
#include "window/AfterFirstPaint.h"
#include "window/ApplicationStyle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <vector>

using namespace Qt::StringLiterals;
using Transcript::say;

namespace {

constexpr bool kLoad = true;
constexpr double kFastClock = 1000.0;
constexpr bool kAsTheProgramDoes = false;

bool laterPartsAbsent(frmBrimlow &window)
{
    const BrimlowControls &ui = window.ui;
    return !ui.fra1 && !ui.fra3 && !ui.txtText[0] && !ui.DPText[0] && !window.findChild<frmCustom *>() &&
           !window.findChild<QWidget *>(u"fra1"_s) && !window.findChild<QWidget *>(u"fra3"_s);
}

// The control the Tab key moves to from `from`.
QWidget *nextByTab(QWidget *from)
{
    QWidget *next = from->nextInFocusChain();
    while (next != from && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void firstShownPartsExistBeforeThePaint();
    void laterPartsComeWithTheFirstPaint();
    void inputBeforeThePaintIsHandledWhole();
    void aThemeQuestionMakesTheEditorAlone();
    void aWindowThatNeverPaintsIsCompletedAnyway();
    void theStyleDrawsTheMenuBarOverflowItself();
    void startSweepsTemporaryFilesLeftByAKill();
    void youngTemporaryGoesOnceStale();
};

void TestStartup::firstShownPartsExistBeforeThePaint()
{
    ConsoleFixture f(kLoad, kFastClock, kAsTheProgramDoes);
    QVERIFY(!f.window->IsBuildComplete());
    QVERIFY(laterPartsAbsent(*f.window));
    const BrimlowControls &ui = f.ui();
    const std::vector<QWidget *> shownAtFirst{ui.Frame1, ui.lstAvatars, ui.Command2, ui.Check5, ui.Frame6, ui.Command16,
                                              ui.Frame2, ui.cmdCommunicate[9], ui.Rules, ui.Frame4, ui.lstDraw,
                                              ui.lstDPWin, ui.Command13, ui.Command8};
    for (QWidget *control : shownAtFirst)
        QVERIFY(control);
}

void TestStartup::laterPartsComeWithTheFirstPaint()
{
    ConsoleFixture f(kLoad, kFastClock, kAsTheProgramDoes);
    frmBrimlow &window = *f.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    QCoreApplication::processEvents();
    QVERIFY(window.IsBuildComplete());

    // Made as the rest of the window is: in place, shown as they start, named.
    const BrimlowControls &ui = f.ui();
    QVERIFY(ui.fra1->isVisibleTo(&window));
    QVERIFY(ui.fra3->isVisibleTo(&window));
    QCOMPARE(ui.fra1->parentWidget(), window.centralWidget());
    for (size_t i = 0; i < ui.txtText.size(); ++i) {
        QCOMPARE(ui.txtText[i]->isVisibleTo(&window), i == 0);
        QCOMPARE(ui.txtLabel[i]->isVisibleTo(&window), i == 0);
        QCOMPARE(ui.txtText[i]->alignment(), Qt::AlignHCenter);
    }
    for (size_t i = 0; i < ui.DPText.size(); ++i)
        QCOMPARE(ui.DPText[i]->isVisibleTo(&window), i == 0);
    QCOMPARE(ui.txtText[2]->accessibleName(), u"Macro 3 text"_s);
    QCOMPARE(ui.DPSelect[13]->accessibleName(), u"Door prize 14"_s);
    // The door-prize column's buttons that share a caption with the game's say whose they are.
    for (QPushButton *button : {ui.Command11, ui.Command9, ui.Command12}) {
        QVERIFY2(button->accessibleDescription().startsWith(u"Door prizes: "_s), qPrintable(button->objectName()));
        QCOMPARE(button->accessibleName(), QString());
    }
    QCOMPARE(ui.Command11->text(), u"Say Lists"_s);
    QCOMPARE(ui.Command9->text(), u"Draw Name"_s);
    QCOMPARE(ui.Command12->text(), u"Reset List"_s);
    QCOMPARE(ui.Command4->accessibleDescription(), QString());
    QVERIFY(window.findChild<frmCustom *>());
    QVERIFY(!window.findChild<frmCustom *>()->isVisible());

    // The Tab key reaches them where they stand: the editor after the macro buttons, the
    // catalogue after the draw column.
    QCOMPARE(nextByTab(ui.Rules), ui.txtText[0]);
    QCOMPARE(nextByTab(ui.Command29), ui.lstDraw);
    QCOMPARE(nextByTab(ui.Command8), ui.DPText[0]);

    // And their subsystems work on them.
    ui.txtText[0]->setPlainText(u"Welcome aboard!"_s);
    ConsoleFixture::click(ui.cmdCommunicate[0]);
    QTRY_VERIFY_WITH_TIMEOUT(ui.cmdCommunicate[0]->isEnabled(), kPatientMs);
    QCOMPARE(f.transcript(), QStringList{u"say||Welcome aboard!"_s}); // a macro line has no avatar name
    ConsoleFixture::trigger(ui.mnuEdit);
    QCOMPARE(ui.fra1->title(), u"Macro #1"_s);
    ui.HScroll4->setValue(4);
    QCOMPARE(ui.fra3->title(), u"Door Prize #5"_s);
}

void TestStartup::inputBeforeThePaintIsHandledWhole()
{
    // A click that reaches the window before it has painted: the draw's handlers are made
    // before the press is delivered, so the click does what it always does.
    ConsoleFixture f(kLoad, kFastClock, kAsTheProgramDoes);
    QVERIFY(!f.window->IsBuildComplete());
    ConsoleFixture::click(f.ui().Command14);
    QVERIFY(f.window->IsBuildComplete());
    QTRY_VERIFY_WITH_TIMEOUT(f.ui().Command14->isEnabled(), kPatientMs);
    QCOMPARE(f.transcript().value(0), say(u"It's time to give away some Door Prizes!"_s));
}

void TestStartup::aThemeQuestionMakesTheEditorAlone()
{
    // The custom texts are asked for before anything else was made: the theme editor is made
    // then, with its default texts, and the rest still waits for the paint.
    ConsoleFixture f(kLoad, kFastClock, kAsTheProgramDoes);
    f.ui().mnuCustom->setChecked(true);
    const CustomTexts texts = f.window->context().theme->customTexts();
    QCOMPARE(texts.attack, CustomTheme::Defaults().attack);
    QCOMPARE(texts.defend, CustomTheme::Defaults().defend);
    QVERIFY(f.window->findChild<frmCustom *>());
    QVERIFY(!f.ui().fra1);

    // Made once: completing the window keeps that editor and the texts typed into it.
    frmCustom *editor = f.window->findChild<frmCustom *>();
    editor->SetFieldText(0, u"Pirates"_s);
    f.window->CompleteBuild();
    QCOMPARE(f.window->findChildren<frmCustom *>(), QList<frmCustom *>{editor});
    QCOMPARE(f.window->context().theme->themeName(), u"Pirates"_s);
}

void TestStartup::aWindowThatNeverPaintsIsCompletedAnyway()
{
    // Never shown (a host who starts it minimised, say): made after a short while all the same.
    ConsoleFixture f(!kLoad, kFastClock, kAsTheProgramDoes);
    QVERIFY(!f.window->IsBuildComplete());
    QTRY_VERIFY_WITH_TIMEOUT(f.window->IsBuildComplete(), 20 * AfterFirstPaint::kLatestMs);
    QVERIFY(f.ui().fra3);
    QVERIFY(f.window->findChild<frmCustom *>());
}

void TestStartup::theStyleDrawsTheMenuBarOverflowItself()
{
    // The program's style is Fusion underneath, and the menu bar's overflow button still has
    // a picture (two chevrons), drawn rather than read from a file.
    ApplicationStyle::install();
    auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->baseStyle()->name(), u"fusion"_s);
    const QImage chevrons =
        style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(QSize(16, 16)).toImage();
    QCOMPARE(chevrons.size(), QSize(16, 16));
    int inked = 0;
    for (int y = 0; y < chevrons.height(); ++y) {
        for (int x = 0; x < chevrons.width(); ++x)
            inked += qAlpha(chevrons.pixel(x, y)) > 128 ? 1 : 0;
    }
    QVERIFY2(inked > 4 && inked < 16 * 16 / 2, qPrintable(QString::number(inked)));
    // Every other picture is Fusion's own.
    QVERIFY(!style->standardIcon(QStyle::SP_MessageBoxWarning).isNull());
}

// Start-up clears what a killed program left half written in the data folder.
void TestStartup::startSweepsTemporaryFilesLeftByAKill()
{
    ConsoleFixture f(!kLoad);
    QVERIFY(QDir().mkpath(DataFolder::path()));
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-3600);
    auto make = [&](const QString &name, bool old) {
        QFile file(DataFolder::filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("lstAvatars\r\n");
        file.flush(); // written now, so closing does not touch the time set below
        if (old)
            QVERIFY(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    };
    make(u"Recover.bak.Ab12Cd"_qs, true);
    make(u"DPlayers.bak.zz9ZZ9"_qs, true);
    make(u"Recover.bak.Xy34Zw"_qs, false); // a write may still be busy with it
    make(u"Recover.bak.notes"_qs, true);   // no temporary name: the host's own
    make(u"Other.bak.Ab12Cd"_qs, true);
    make(DataFolder::kRecoveryFile, true);

    QVERIFY(f.window->Load());

    QStringList left = QDir(DataFolder::path()).entryList(QDir::Files);
    left.sort();
    QCOMPARE(left, (QStringList{u"Other.bak.Ab12Cd"_qs, u"Recover.bak"_qs, u"Recover.bak.Xy34Zw"_qs,
                                u"Recover.bak.notes"_qs}));
}

// A kill followed at once by a new start leaves a temporary file too young to go at start; it
// goes once it is old enough, with no further start.
void TestStartup::youngTemporaryGoesOnceStale()
{
    ConsoleFixture f(!kLoad);
    QVERIFY(QDir().mkpath(DataFolder::path()));
    const QString young = DataFolder::filePath(u"Recover.bak.Yg56Hi"_qs);
    const QString notes = DataFolder::filePath(u"Recover.bak.notes"_qs);
    for (const QString &path : {young, notes}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("lstAvatars\r\n");
        file.flush();
        // Nearly as old as a write can be busy with it.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addMSecs(-(DataFolder::kStaleAfterSeconds * 1000 - 700)),
                                 QFileDevice::FileModificationTime));
    }

    QVERIFY(f.window->Load());
    QVERIFY2(QFile::exists(young), "a write may still be busy with it");
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(young), kPatientMs);
    QVERIFY2(QFile::exists(notes), "the host's own file stays");
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
