// The custom theme: how its texts are said, the theme editor window and its buttons, the theme
// file written byte for byte and read by its key rules, the Edit and Load Custom entries, and
// the editor's frame close keeping the host's texts.

#include "rolls/CustomText.h"
#include "rolls/frmCustom.h"
#include "text/SaidLines.h"
#include "support/RollsFixture.h"
#include "support/TestFiles.h"
#include "window/Twips.h"
#include "window/WindowLook.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>

using namespace Qt::StringLiterals;
using Kind = RecordingMessageBoxes::Kind;
using Op = InProcessChatClient::Op;

namespace {

// The file Save Theme writes with the default texts, as bytes.
const QByteArray kDefaultFile = QByteArrayLiteral(
    "\"Theme Name\"\r\n\"Scorvane\"\r\n"
    "\"Attack 1\"\r\n\"1 - Scorvane\r\nAttack Player to Left OR Right\r\n\"\r\n"
    "\"Attack 2\"\r\n\"2 - Double Dragon\r\nAttack both players to your left AND right\r\n\"\r\n"
    "\"Attack 3\"\r\n\"3 - Dragon Tail\r\nAttack any ONE Player\r\n\"\r\n"
    "\"Attack 4\"\r\n\"4 - Reverse It\r\nPlay continues in opposite direction\r\n\"\r\n"
    "\"Attack 5\"\r\n\"5 - Random Attack\r\nHost will roll to see who must defend\r\n\"\r\n"
    "\"Attack 6\"\r\n\"6 - Dragon's Breath\r\nAll players (except attacker) must roll.\r\nLowest rollers will be eliminated!\r\n\"\r\n"
    "\"Defend 1\"\r\n\"1 - Dragon Poop\r\nEnjoy your tour of dragon intestines\r\nYou're Out!\r\n\"\r\n"
    "\"Defend 2\"\r\n\"2 - Dragon Toe Cheese\r\nSquoosh!\r\nYou're Out!\r\n\"\r\n"
    "\"Defend 3\"\r\n\"3 - Dragon Chow\r\nYou have been chewed up and spit out!\r\nYou're Out!\r\n\"\r\n"
    "\"Defend 4\"\r\n\"4 - Dodge!\r\nYou have successfully avoided the attack!\r\nYou stay in!\r\n\"\r\n"
    "\"Defend 5\"\r\n\"5 - Dragon Shield\r\nYou have blocked the dragon's attack!\r\nYou stay in!\r\n\"\r\n"
    "\"Defend 6\"\r\n\"6 - Dragon Slayer!\r\nYou have slain the mighty dragon!\r\nYour attacker is out, and you stay in!\r\n\"\r\n");

// A theme file in this test's data folder, which is made when first needed.
QString themePath(const QString &name)
{
    // mkpath succeeds when the folder is already there, so repeated calls do no harm. It makes
    // only the data folder itself: a name with a subfolder in it, as in unwritableFileIsTold,
    // still points into a folder that does not exist.
    QDir().mkpath(RollsFixture::dataFolder());
    return RollsFixture::dataFolder() + u'/' + name;
}

// The editor is looked up as a child of the host window, so the reference is good only while the
// fixture lives. A missing editor ends the whole run through qFatal, because a function that
// returns a reference has nothing to hand back and QVERIFY only works in functions returning void.
frmCustom &editorOf(RollsFixture &f)
{
    auto *editor = f.window->findChild<frmCustom *>();
    if (!editor)
        qFatal("the host window has no theme editor");
    return *editor;
}

// The thirteen texts in field order, line breaks as CR LF.
QStringList fieldTexts(const frmCustom &editor)
{
    // Field 0 is the Theme Name, 1 to 6 are the attacks and 7 to 12 the defences, so Defend 1 is
    // field 7. The key rules and the refusal rows below use the same numbers.
    QStringList texts;
    for (int field = 0; field < 13; ++field)
        texts << editor.FieldText(field);
    return texts;
}

// An entry reads like "say||defend 5". The tests compare whole lists, so an extra, missing or
// reordered line fails as well as a wrong text.
QStringList roomLines(const InProcessChatClient &chat)
{
    return chat.transcript();
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds each slot from the one with the
// same name plus _data. Slots build their own RollsFixture, so a text changed in one editor does
// not carry over. cancelledDialogsChangeNothing also needs a data folder with no theme file left
// in it by an earlier slot.
class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void customTextLines_data();
    void customTextLines();
    void customLinesGoOutUnderNoAvatar();

    void editorLooksAsDrawn_data();
    void editorLooksAsDrawn();
    void editorWindow();
    void rollTextsShowWholeLines();
    void rollTextShowsALoadedTextFromItsTop();
    void dieButtonsTryTheirOwnField();
    void typedLineBreaksReachRoomAndFileAsCrLf();
    void clearAllEmptiesEveryField();

    void saveWritesTheDefaultsByteForByte();
    void readerKeyRules_data();
    void readerKeyRules();
    void saveAndLoadGiveTheSameTexts();
    void cancelledDialogsChangeNothing();
    void unreadableFileIsToldAndChangesNothing();
    void unwritableFileIsTold();
    void unwritableTextIsRefused_data();
    void unwritableTextIsRefused();

    void loadCustomSelectsCustomFirst();
    void loadThemeKeepsTheSelectedTheme();
    void frameCloseKeepsTheTexts();
};

// The rows fix one rule: the text is split at CR LF, a single empty line after a said line is
// passed over, and a second empty line in a row ends the text. In "skip, then end" the pieces are
// A, empty, B, empty, empty, C: A is said, one empty is skipped, B is said, one empty is skipped,
// and the next empty stops before C.
void TestTheme::customTextLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    const QString A = QStringLiteral("A");
    const QString B = QStringLiteral("B");
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("one line, no line end") << A << QStringList{A};
    QTest::newRow("final CR LF adds no line") << QStringLiteral("A\r\nB\r\n") << QStringList{A, B};
    QTest::newRow("one empty line is passed over") << QStringLiteral("A\r\n\r\nB\r\n") << QStringList{A, B};
    QTest::newRow("two empty lines end the text") << QStringLiteral("A\r\n\r\n\r\nB\r\n") << QStringList{A};
    // The pass-over applies only after a line has been said, so an empty first line ends the text
    // at once and A and B are lost.
    QTest::newRow("first line empty says nothing") << QStringLiteral("\r\nA\r\nB") << QStringList{};
    QTest::newRow("only a line break") << QStringLiteral("\r\n") << QStringList{};
    // Only the pair CR LF separates lines. A CR or LF alone stays in the said line, which is why
    // field texts must carry CR LF by the time they get here.
    QTest::newRow("lone CR and LF stay inside a line") << QStringLiteral("A\rB\nC\r\nD") << QStringList{QStringLiteral("A\rB\nC"), QStringLiteral("D")};
    QTest::newRow("skip, then end") << QStringLiteral("A\r\n\r\nB\r\n\r\n\r\nC") << QStringList{A, B};
    QTest::newRow("ends with an empty line") << QStringLiteral("A\r\n\r\n") << QStringList{A};
}

void TestTheme::customTextLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    // SaidLines needs no window or chat, so these rows run without a fixture.
    QCOMPARE(SaidLines(text), lines);
}

void TestTheme::customLinesGoOutUnderNoAvatar()
{
    // SayCustomText is called without the fixture as an argument, yet its lines arrive in f.chat,
    // so the fixture must be built before the call.
    RollsFixture f;
    CustomText::SayCustomText(QStringLiteral("Ahoy \u00B4\r\n\r\nMatey"));
    // The text has three pieces, the middle one empty, so two requests go out. The count is
    // checked first because the lines below index into the list.
    QCOMPARE(f.chat.requests().size(), 2);
    const InProcessChatClient::Request &first = f.chat.requests()[0];
    QCOMPARE(first.kind, qint16(0));
    QCOMPARE(first.avatar, QByteArray());
    // The acute accent U+00B4 leaves as the single byte B4, not as the two bytes UTF-8 would need.
    QCOMPARE(first.text, QByteArrayLiteral("Ahoy \xB4"));
    QCOMPARE(f.chat.requests()[1].text, QByteArrayLiteral("Matey"));
}

void TestTheme::editorLooksAsDrawn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    // These rectangles hold twips, not pixels, and are relative to the parent named in the row.
    // The test converts them before comparing.
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");

    // The control's object name doubles as the row label, so a failing row names the control at
    // once.
    const auto row = [](const QString &name, const QString &parent, QRect twips, const QString &caption) {
        QTest::newRow(qPrintable(name)) << name << parent << twips << caption;
    };
    row(u"Frame3"_s, u"frmCustom"_s, QRect(120, 120, 5055, 615), u"Theme Name"_s);
    row(u"ThemeName"_s, u"Frame3"_s, QRect(120, 240, 4815, 285), u"Scorvane"_s);
    row(u"Frame1"_s, u"frmCustom"_s, QRect(120, 840, 5055, 2655), u"Attack Rolls"_s);
    row(u"Frame2"_s, u"frmCustom"_s, QRect(120, 3600, 5055, 2655), u"Defense Rolls"_s);
    for (int n = 1; n <= 6; ++n) {
        // Rows are 360 twips apart: roll 1 sits at 360 and roll 6 at 360 + 360 * 5 = 2160. A box
        // 285 high then ends at 2445, inside the frame's 2655.
        const int top = 360 + 360 * (n - 1);
        const QString number = QString::number(n);
        row(u"Attack"_s + number + u"Button"_s, u"Frame1"_s, QRect(120, top, 255, 255), u"Attack roll "_s + number);
        // Roll boxes have no caption. The empty value only fills the column, and the branch for
        // them does not read it.
        row(u"Attack"_s + number, u"Frame1"_s, QRect(480, top, 4455, 285), QString());
        // The button captions are spelled "Defence" while the frame title says "Defense Rolls".
        // Both are compared exactly, so changing either spelling breaks a row.
        row(u"Defend"_s + number + u"Button"_s, u"Frame2"_s, QRect(120, top, 255, 255), u"Defence roll "_s + number);
        row(u"Defend"_s + number, u"Frame2"_s, QRect(480, top, 4455, 285), QString());
    }
    row(u"ClearAll"_s, u"frmCustom"_s, QRect(120, 6360, 1095, 255), u"Clear All"_s);
    row(u"SaveTheme"_s, u"frmCustom"_s, QRect(1320, 6360, 1215, 255), u"Save Theme"_s);
    row(u"LoadTheme"_s, u"frmCustom"_s, QRect(2640, 6360, 1215, 255), u"Load Theme"_s);
    row(u"CloseEditor"_s, u"frmCustom"_s, QRect(3960, 6360, 1215, 255), u"Close Editor"_s);
}

void TestTheme::editorLooksAsDrawn()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    auto *control = editor.findChild<QWidget *>(name);
    QVERIFY(control);
    // The parent is checked before the geometry because a widget's geometry is relative to its
    // parent: the right numbers in the wrong frame would still be the wrong place.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(control->font().family(), QStringLiteral("Arial"));
    QVERIFY(control->font().bold());
    QCOMPARE(control->font().pointSizeF(), 8.25);

    if (auto *frame = qobject_cast<QGroupBox *>(control)) {
        QCOMPARE(frame->title(), caption);
        QCOMPARE(frame->palette().color(QPalette::WindowText), QColor(224, 224, 224));
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        // The icon tells the two sorts of button apart: one without an icon must show its caption
        // as text, while one with an icon carries the caption as accessible name and tool tip.
        if (button->icon().isNull()) {
            QCOMPARE(button->text(), caption);
            QCOMPARE(WindowLook::faceColour(button), QColor(225, 189, 19));
        } else {
            // A picture: what it is, for a screen reader and at the pointer.
            QCOMPARE(button->accessibleName(), caption);
            QCOMPARE(button->toolTip(), caption);
            QCOMPARE(WindowLook::faceColour(button), QColor(Qt::black));
        }
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        QCOMPARE(line->text(), caption);
        QCOMPARE(line->accessibleName(), u"Theme Name"_s);
        QCOMPARE(WindowLook::faceColour(line), QColor(225, 189, 19));
    } else {
        // Whatever is not a frame, button or line edit must be a roll text box; the QVERIFY stops
        // the row before a null pointer is used.
        auto *text = qobject_cast<QPlainTextEdit *>(control);
        QVERIFY(text);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // "Attack3" is the field of the key "Attack 3".
        QCOMPARE(text->accessibleName(), name.left(name.size() - 1) + u' ' + name.right(1));
        QCOMPARE(text->palette().color(QPalette::Base), QColor(225, 189, 19));
    }
}

void TestTheme::editorWindow()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    // The editor exists from the start and is merely hidden, which is why editorOf finds it before
    // Edit Custom was ever chosen.
    QVERIFY2(!editor.isVisible(), "hidden until Edit Custom");
    QCOMPARE(editor.windowTitle(), QStringLiteral("Brimlow Theme Editor"));
    QCOMPARE(editor.size(), QSize(Twips::toPixels(5235), Twips::toPixels(6750)));
    QVERIFY(!(editor.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(editor.palette().color(QPalette::Window), QColor(26, 26, 26));
    // A null QIcon has a cache key of 0, so this only asks that some icon is set, not which one.
    QCOMPARE(editor.windowIcon().cacheKey() != 0, true);

    RollsFixture::trigger(f.ui().mnuEditCustom);
    QVERIFY(editor.isVisible());
    QVERIFY2(!editor.isModal() && f.window->isEnabled(), "the host window stays usable beside the editor");
    // Centred as far as the window manager's frame, unknown before the first show, allows.
    const QPoint off = editor.frameGeometry().center() - editor.screen()->availableGeometry().center();
    // Up to 4 pixels off in either direction pass. The frame is measured against the available
    // area, which leaves out panels and task bars.
    QVERIFY2(qAbs(off.x()) <= 4 && qAbs(off.y()) <= 4, qPrintable(QStringLiteral("off centre by %1, %2").arg(off.x()).arg(off.y())));

    RollsFixture::click(editor.CloseEditor);
    QVERIFY(!editor.isVisible());
    // Closing hides the editor without touching its texts, so field 0 still holds the default
    // name.
    QCOMPARE(editor.FieldText(0), QStringLiteral("Scorvane"));
}

// A roll text box is one line high: whatever line it is scrolled to, its bottom pixel row still
// belongs to the line at its top, so no sliver of the next line shows under it.
void TestTheme::rollTextsShowWholeLines()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    // Box and viewport sizes are measured below, so the window has to be on screen first; before
    // that the layout may not have its final heights.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The attack and defence boxes go into one list so that all of them pass through the same
    // checks.
    std::vector<QPlainTextEdit *> boxes(editor.Attack.begin(), editor.Attack.end());
    boxes.insert(boxes.end(), editor.Defend.begin(), editor.Defend.end());
    for (QPlainTextEdit *box : boxes) {
        const QRect placed = box->geometry();
        box->setPlainText(u"First line\nSecond line\nThird line"_s);
        // Pending layout and scroll bar updates run here, so the checks below see the settled
        // state. The new text must not have moved or resized the box.
        QCoreApplication::processEvents();
        QCOMPARE(box->geometry(), placed);
        QScrollBar *bar = box->verticalScrollBar();
        // The bar of a QPlainTextEdit counts lines, not pixels. Three lines with one visible give
        // positions 0, 1 and 2, hence a maximum of 2.
        QCOMPARE(bar->maximum(), 2);
        for (int top = 0; top <= bar->maximum(); ++top) {
            bar->setValue(top);
            const int bottom = box->viewport()->height() - 1;
            // With a viewport one pixel high or less, the top and bottom rows would coincide and
            // the last check would prove nothing.
            QVERIFY2(bottom > 0, qPrintable(box->objectName()));
            QCOMPARE(box->cursorForPosition(QPoint(4, 0)).blockNumber(), top);
            QVERIFY2(box->cursorForPosition(QPoint(4, bottom)).blockNumber() == top,
                     qPrintable(u"%1 scrolled to line %2 shows the next line under it"_s.arg(box->objectName()).arg(top + 1)));
        }
    }
}

// Typing leaves a box scrolled to its last line; a theme put in afterwards (Load Theme) shows
// each text from its first line, and the bar never steps past the last line to an empty box.
void TestTheme::rollTextShowsALoadedTextFromItsTop()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QPlainTextEdit *box = editor.Attack[0];
    box->setFocus();
    // Typing over the selection replaces the default text, so the line counts below depend only on
    // what is typed here.
    box->selectAll();
    QTest::keyClicks(box, u"one"_s);
    for (int n = 0; n < 3; ++n)
        QTest::keyClick(box, Qt::Key_Return);
    // The box now holds "one", two empty lines and "note". That is four lines, so the bar runs
    // from 0 to 3, and the cursor on the last line has pulled it to 3.
    QTest::keyClicks(box, u"note"_s);
    QScrollBar *bar = box->verticalScrollBar();
    QCOMPARE(bar->maximum(), 3);
    QCOMPARE(bar->value(), 3);

    box->clear();
    // A cleared box still has one empty line, which fits, so there is nothing to scroll.
    QCOMPARE(bar->maximum(), 0);
    // The text has five lines, the two empty ones included, so the bar must end at 4. It must also
    // stand at 0, although typing had left it at the bottom before.
    editor.SetFieldText(1, u"1 - Cutlass!\r\nSlash to your Left OR Right\r\n\r\n\r\nnote"_s);
    QCoreApplication::processEvents();
    QCOMPARE(bar->maximum(), 4);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(box->cursorForPosition(QPoint(4, 0)).block().text(), u"1 - Cutlass!"_s);
}

void TestTheme::dieButtonsTryTheirOwnField()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuCombat);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    for (int n = 1; n <= 6; ++n) {
        editor.Attack[static_cast<size_t>(n - 1)]->setPlainText(QStringLiteral("attack %1").arg(n));
        editor.Defend[static_cast<size_t>(n - 1)]->setPlainText(QStringLiteral("defend %1").arg(n));
    }
    QList<bool> enabledDuring;
    // The hook runs while a request is being sent, which is the only moment to see the button
    // disabled. The one-entry list expected below also proves that the click sent exactly one
    // request.
    f.chat.setDuringRequest([&](const InProcessChatClient::Request &) { enabledDuring << editor.DefendButton[4]->isEnabled(); });
    RollsFixture::click(editor.DefendButton[4]);
    // The hook holds references to locals and would add an entry for each of the twelve clicks
    // that follow, so it is removed before the list is compared.
    f.chat.setDuringRequest(nullptr);
    QCOMPARE(enabledDuring, QList<bool>{false});
    QVERIFY(editor.DefendButton[4]->isEnabled());
    for (int n = 1; n <= 6; ++n) {
        RollsFixture::click(editor.AttackButton[static_cast<size_t>(n - 1)]);
        RollsFixture::click(editor.DefendButton[static_cast<size_t>(n - 1)]);
    }
    // The selected theme (Combat!) plays no part: the buttons try the fields' texts.
    QStringList expected{QStringLiteral("say||defend 5")};
    for (int n = 1; n <= 6; ++n)
        expected << QStringLiteral("say||attack %1").arg(n) << QStringLiteral("say||defend %1").arg(n);
    QCOMPARE(roomLines(f.chat), expected);
}

void TestTheme::typedLineBreaksReachRoomAndFileAsCrLf()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    QPlainTextEdit *field = editor.Attack[1];
    field->clear();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Broadside!"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, QStringLiteral("Both neighbours"));
    QTest::keyClick(field, Qt::Key_Return);
    // QPlainTextEdit keeps its breaks as LF, so FieldText has to turn them into CR LF. The last
    // Return gives a final CR LF although no text follows it.
    QCOMPARE(editor.FieldText(2), QStringLiteral("Broadside!\r\nBoth neighbours\r\n"));

    RollsFixture::click(editor.AttackButton[1]);
    // The final line break adds no third line in the room. The extra parentheses keep the
    // preprocessor from splitting the braced list at its comma into two macro arguments.
    QCOMPARE(roomLines(f.chat), (QStringList{QStringLiteral("say||Broadside!"), QStringLiteral("say||Both neighbours")}));

    const QString path = themePath(QStringLiteral("typed.thm"));
    f.dialogs.answers = {path};
    RollsFixture::click(editor.SaveTheme);
    // In the file the final break is kept, so the closing quote stands at the start of a line of
    // its own.
    QVERIFY(contentsOf(path).contains("\"Attack 2\"\r\n\"Broadside!\r\nBoth neighbours\r\n\"\r\n"));
}

void TestTheme::clearAllEmptiesEveryField()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    RollsFixture::click(editor.ClearAll);
    // A null and an empty QString compare equal, so either counts as cleared.
    QCOMPARE(fieldTexts(editor), QStringList(13, QString()));
    QVERIFY(editor.ClearAll->isEnabled());
    QVERIFY2(f.ui().mnuScorvane->isChecked(), "Clear All leaves the selected theme");

    RollsFixture::trigger(f.ui().mnuCustom);
    // Command10 is indexed by the roll here: entry 2 would say the text of Attack 2, which Clear
    // All has just emptied.
    RollsFixture::click(f.ui().Command10[2]);
    QVERIFY2(f.chat.requests().isEmpty(), "an empty custom roll says nothing");

    const QString path = themePath(QStringLiteral("cleared.thm"));
    f.dialogs.answers = {path};
    RollsFixture::click(editor.SaveTheme);
    QByteArray expected;
    // An empty field is still written, as its key and an empty pair of quotes, so the file always
    // has thirteen pairs in field order.
    for (const char *key : {"Theme Name", "Attack 1", "Attack 2", "Attack 3", "Attack 4", "Attack 5", "Attack 6",
                            "Defend 1", "Defend 2", "Defend 3", "Defend 4", "Defend 5", "Defend 6"})
        expected += QByteArray("\"") + key + "\"\r\n\"\"\r\n";
    QCOMPARE(contentsOf(path), expected);
}

void TestTheme::saveWritesTheDefaultsByteForByte()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    // A name typed without an extension: the dialog adds the default one.
    const QString path = themePath(QStringLiteral("defaults.thm"));
    f.dialogs.answers = {path};
    RollsFixture::click(editor.SaveTheme);
    // The fake dialog records what it was asked for. One entry in each list means that one dialog
    // was opened, with this filter and this default suffix.
    QCOMPARE(f.dialogs.filters, QStringList{QStringLiteral("Theme Files (*.thm)")});
    QCOMPARE(f.dialogs.suffixes, QStringList{QStringLiteral("thm")});
    QCOMPARE(contentsOf(path), kDefaultFile);
    QCOMPARE(f.boxes.shown.size(), 0);
    QVERIFY2(f.chat.requests().isEmpty(), "a save says nothing in the room");
}

void TestTheme::readerKeyRules_data()
{
    QTest::addColumn<QByteArray>("file");
    // Fields that change, as "field=text"; every other field keeps its default.
    QTest::addColumn<QStringList>("changes");

    // A theme file is a run of quoted items. An item that equals a key takes the next item as its
    // value, so neither the order of the keys nor a missing key matters.
    QTest::newRow("keys in any order")
        << QByteArray("\"Defend 6\"\r\n\"six\"\r\n\"Theme Name\"\r\n\"Pirates\"\r\n\"Attack 1\"\r\n\"one\"\r\n")
        << QStringList{u"12=six"_s, u"0=Pirates"_s, u"1=one"_s};
    QTest::newRow("later value wins")
        << QByteArray("\"Attack 3\"\r\n\"first\"\r\n\"Attack 3\"\r\n\"second\"\r\n")
        << QStringList{u"3=second"_s};
    // "Attack 1" takes the next item, "Attack 2", as plain text. Reading goes on after it, so
    // "Attack 3" is a key again and gets "three", while field 2 keeps its default.
    QTest::newRow("value equal to a key stays a value")
        << QByteArray("\"Attack 1\"\r\n\"Attack 2\"\r\n\"Attack 3\"\r\n\"three\"\r\n")
        << QStringList{u"1=Attack 2"_s, u"3=three"_s};
    // An unknown item is dropped alone, not together with the one after it. If items were dropped
    // in pairs, "Pirate theme v2" would swallow the key "Theme Name" and the name would be lost.
    QTest::newRow("unknown items skipped one by one")
        << QByteArray("\"Pirate theme v2\"\r\n\"Theme Name\"\r\n\"Pirates\"\r\n\"note\"\r\n\"Defend 1\"\r\n\"Sunk\"\r\n")
        << QStringList{u"0=Pirates"_s, u"7=Sunk"_s};
    QTest::newRow("letter case of a key counts")
        << QByteArray("\"attack 1\"\r\n\"lower\"\r\n\"ATTACK 2\"\r\n\"upper\"\r\n")
        << QStringList{};
    // A key with no item after it is ignored: Attack 6 keeps its default, and the host is shown no
    // notice.
    QTest::newRow("file ends right after a key")
        << QByteArray("\"Attack 5\"\r\n\"five\"\r\n\"Attack 6\"\r\n")
        << QStringList{u"5=five"_s};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // Blanks and empty lines between items are passed over, but line breaks inside the quotes
    // belong to the value, including the empty line before "About".
    QTest::newRow("multi-line value with blanks before items")
        << QByteArray("  \"Attack 4\"  \r\n\r\n\t\"4 - Turn\r\n\r\nAbout\"\r\n")
        << QStringList{u"4=4 - Turn\r\n\r\nAbout"_s};
    QTest::newRow("8-bit characters")
        << QByteArray("\"Defend 2\"\r\n\"\xD0odge \xB4\"\r\n")
        << QStringList{QStringLiteral("8=\u00D0odge \u00B4")};
    QTest::newRow("last item without line end")
        << QByteArray("\"Theme Name\"\r\n\"Pirates\"")
        << QStringList{u"0=Pirates"_s};
}

void TestTheme::readerKeyRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, changes);
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    // The defaults are read before loading, and each row lays its changes over them, so a field
    // changed by mistake shows up too.
    QStringList expected = fieldTexts(editor);
    for (const QString &change : changes) {
        // The split is at the first equals sign: "12=six" has it at 2, giving field 12 and the
        // text from position 3, "six". A later equals sign would stay in the text.
        const qsizetype at = change.indexOf(u'=');
        expected[change.left(at).toInt()] = change.mid(at + 1);
    }
    const QString path = themePath(QStringLiteral("rules.thm"));
    writeBytes(path, file);
    f.dialogs.answers = {path};
    RollsFixture::trigger(f.ui().mnuEditCustom);
    RollsFixture::click(editor.LoadTheme);
    QCOMPARE(fieldTexts(editor), expected);
    QCOMPARE(f.boxes.shown.size(), 0);
}

void TestTheme::saveAndLoadGiveTheSameTexts()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    QStringList texts;
    for (int field = 0; field < 13; ++field) {
        // The name is a single-line field, so it gets no line break. The other texts differ by
        // their number, so two swapped fields would be noticed, and they hold an empty line and a
        // final break that must survive the file.
        texts << (field == 0 ? QStringLiteral("Pirates \u00B6")
                             : QStringLiteral("Roll %1 \u00B4\r\n\r\nline two\r\n").arg(field));
        editor.SetFieldText(field, texts.last());
    }
    const QString path = themePath(QStringLiteral("pirates.thm"));
    // The dialogs take their answers in turn: the first path is for the save and the second for
    // the load.
    f.dialogs.answers = {path, path};
    RollsFixture::click(editor.SaveTheme);
    // Without clearing in between, the texts would still be in the fields and the comparison would
    // pass even if Load Theme did nothing.
    RollsFixture::click(editor.ClearAll);
    RollsFixture::click(editor.LoadTheme);
    QCOMPARE(fieldTexts(editor), texts);
}

void TestTheme::cancelledDialogsChangeNothing()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    const QStringList before = fieldTexts(editor);
    // A null path stands for a cancelled dialog.
    f.dialogs.answers = {QString(), QString()};
    RollsFixture::click(editor.SaveTheme);
    RollsFixture::click(editor.LoadTheme);
    // Both dialogs must really have opened; otherwise the unchanged fields below would say nothing
    // about cancelling.
    QCOMPARE(f.dialogs.titles.size(), 2);
    QCOMPARE(fieldTexts(editor), before);
    QVERIFY(QDir(RollsFixture::dataFolder()).entryList(QDir::Files).isEmpty());
    QCOMPARE(f.boxes.shown.size(), 0);
}

void TestTheme::unreadableFileIsToldAndChangesNothing()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    const QStringList before = fieldTexts(editor);
    const QString broken = themePath(QStringLiteral("broken.thm"));
    // The Theme Name pair is complete and only the value of Attack 1 lacks its closing quote. The
    // name must still not reach the editor, so the whole file has to be read successfully before
    // any field is set.
    writeBytes(broken, "\"Theme Name\"\r\n\"Pirates\"\r\n\"Attack 1\"\r\n\"never closed\r\n");
    f.dialogs.answers = {themePath(QStringLiteral("missing.thm")), broken};
    RollsFixture::click(editor.LoadTheme);
    RollsFixture::click(editor.LoadTheme);
    QCOMPARE(fieldTexts(editor), before);
    // There is one notice for each failed load, in the order of the answers: first the file that
    // was never written, then the broken one.
    QCOMPARE(f.boxes.count(Kind::Notice), 2);
    QVERIFY(f.boxes.shown[0].text.contains(QStringLiteral("missing.thm")));
    QVERIFY(f.boxes.shown[1].text.contains(QStringLiteral("broken.thm")));
    QVERIFY2(f.boxes.shown[1].text.contains(QStringLiteral("closing double quote")), qPrintable(f.boxes.shown[1].text));
}

void TestTheme::unwritableFileIsTold()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    // Only the data folder is made by themePath, so the folder in this name is absent and the file
    // cannot be created.
    const QString path = themePath(QStringLiteral("no such folder/theme.thm"));
    f.dialogs.answers = {path};
    RollsFixture::click(editor.SaveTheme);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(f.boxes.count(Kind::Notice), 1);
    QCOMPARE(f.boxes.shown[0].title, QStringLiteral("Theme not saved"));
    QVERIFY(f.boxes.shown[0].text.contains(QStringLiteral("theme.thm")));
}

void TestTheme::unwritableTextIsRefused_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("characters");
    // Double quotes mark where an item starts and ends in the file, so one inside a text cannot be
    // kept. The last column lists the characters the message must name.
    QTest::newRow("double quote") << 8 << u"2 - \"Cheese\"\nSquoosh!"_s << u"Defend 2"_s << u"\""_s;
    QTest::newRow("beyond 8-bit text") << 5 << u"5 - Fire \u2192 anyone"_s << u"Attack 5"_s << u"\u2192"_s;
    // The quote occurs twice in this name but is reported once, followed by the character that has
    // no 8-bit form.
    QTest::newRow("both, in the name") << 0 << u"\"Pirates\" \u263A"_s << u"Theme Name"_s << u"\"\u263A"_s;
}

void TestTheme::unwritableTextIsRefused()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, characters);
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    const QString path = themePath(QStringLiteral("refused.thm"));
    // A file already stands at the chosen path, so a refused save that still truncated or rewrote
    // it would be seen.
    writeBytes(path, "\"Theme Name\"\r\n\"Old\"\r\n");
    editor.SetFieldText(field, text);
    f.dialogs.answers = {path};
    RollsFixture::click(editor.SaveTheme);
    QVERIFY2(f.dialogs.titles.isEmpty(), "the host is told before choosing a file");
    QCOMPARE(contentsOf(path), QByteArray("\"Theme Name\"\r\n\"Old\"\r\n"));
    QCOMPARE(f.boxes.count(Kind::Notice), 1);
    QCOMPARE(f.boxes.shown[0].title, QStringLiteral("Theme not saved"));
    const QString told = f.boxes.shown[0].text;
    // The message must hold the key and a part that ends its line, such as a colon, a blank and
    // the double quote for Defend 2. The line end after it proves that no further character is
    // listed.
    QVERIFY2(told.contains(key) && told.contains(u": "_s + characters + u'\n'), qPrintable(told));

    // Once the text can be kept, the theme saves.
    editor.SetFieldText(field, u"plain"_s);
    // The refused save opened no dialog and so used up no answer; the path given above is still
    // waiting for this second click.
    RollsFixture::click(editor.SaveTheme);
    QVERIFY(contentsOf(path).contains("\"" + key.toLatin1() + "\"\r\n\"plain\"\r\n"));
}

void TestTheme::loadCustomSelectsCustomFirst()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    const QStringList before = fieldTexts(editor);
    f.dialogs.answers = {QString()};
    RollsFixture::trigger(f.ui().mnuLoadCustom);
    // Custom is selected before the file dialog opens, so cancelling does not bring back the
    // earlier theme.
    QVERIFY2(f.ui().mnuCustom->isChecked() && !f.ui().mnuScorvane->isChecked(), "Custom stays selected on cancel");
    QCOMPARE(fieldTexts(editor), before);

    const QString path = themePath(QStringLiteral("pirates.thm"));
    writeBytes(path, "\"Theme Name\"\r\n\"Pirates\"\r\n\"Attack 3\"\r\n\"3 - Plank\r\nWalk it\"\r\n");
    // Combat! is selected again so that the second load has to switch the theme itself, rather
    // than find Custom still selected from the cancelled one.
    RollsFixture::trigger(f.ui().mnuCombat);
    f.dialogs.answers = {path};
    RollsFixture::trigger(f.ui().mnuLoadCustom);
    QVERIFY(f.ui().mnuCustom->isChecked());
    QVERIFY2(!editor.isVisible(), "Load Custom does not show the editor");
    QCOMPARE(f.context.theme->themeName(), QStringLiteral("Pirates"));
    RollsFixture::click(f.ui().Command10[3]);
    QCOMPARE(roomLines(f.chat), (QStringList{QStringLiteral("say||3 - Plank"), QStringLiteral("say||Walk it")}));
}

void TestTheme::loadThemeKeepsTheSelectedTheme()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    const QString path = themePath(QStringLiteral("pirates.thm"));
    writeBytes(path, "\"Theme Name\"\r\n\"Pirates\"\r\n");
    RollsFixture::trigger(f.ui().mnuCombat);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    f.dialogs.answers = {path};
    RollsFixture::click(editor.LoadTheme);
    // The file changes only the custom texts in the editor. Unlike Load Custom in the menu, the
    // editor's Load Theme leaves the selection alone, so the theme in use still reports Combat!.
    QCOMPARE(editor.ThemeName->text(), QStringLiteral("Pirates"));
    QVERIFY(f.ui().mnuCombat->isChecked());
    QCOMPARE(f.context.theme->themeName(), QStringLiteral("Combat!"));
}

void TestTheme::frameCloseKeepsTheTexts()
{
    RollsFixture f;
    frmCustom &editor = editorOf(f);
    RollsFixture::trigger(f.ui().mnuEditCustom);
    editor.ThemeName->setText(QStringLiteral("Pirates"));
    editor.Attack[0]->setPlainText(QStringLiteral("1 - Cannon"));
    // close() takes the same path as the window's frame button and returns true once the close is
    // accepted. The editor must only be hidden by it: if it were deleted, the reference used below
    // would dangle.
    QVERIFY(editor.close());
    QVERIFY(!editor.isVisible());
    // Still the same editor with the host's texts, which the rolls use.
    QCOMPARE(f.window->findChild<frmCustom *>(), &editor);
    RollsFixture::trigger(f.ui().mnuCustom);
    // The roll takes its text from the hidden editor's field, so the host can close the window and
    // keep playing with the edited texts.
    RollsFixture::click(f.ui().Command10[1]);
    QCOMPARE(roomLines(f.chat), QStringList{QStringLiteral("say||1 - Cannon")});
    RollsFixture::trigger(f.ui().mnuEditCustom);
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.ThemeName->text(), QStringLiteral("Pirates"));
}

// QTEST_MAIN supplies main() with the application object the widgets need. The moc file included
// after it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
