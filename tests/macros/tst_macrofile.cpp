// The macro file on the window's controls: 20 items byte for byte, labels first; a bank read back
// unchanged; the buttons' tooltips set only by a load; a label or text with a double quote
// refused before any file is chosen; a file that cannot be read, or ends early, told to the
// host with every macro left as it was.

#include "macros/MacroBoxes.h"
#include "support/MacrosFixture.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// An item with nothing in it: two quotes, CR and LF, four bytes.
const QByteArray kEmptyItem = QByteArrayLiteral("\"\"\r\n");

// Builds the expected file bytes by hand, independent of the code under test: items({"Hi"}) is
// "Hi" in its quotes followed by CR LF, six bytes.
QByteArray items(const QList<QByteArray> &contents)
{
    QByteArray bytes;
    for (const QByteArray &content : contents)
        bytes += '"' + content + "\"\r\n";
    return bytes;
}

// A bank with every macro and label filled in, each different.
void fillBank(BrimlowControls &ui, const QString &mark)
{
    for (int i = 0; i < 10; ++i) {
        // With the mark "saved", the first macro gets "saved label 1" and the text "saved text 1",
        // CR LF, "line two". The mark tells one bank from another, the number one macro from
        // another.
        ui.txtLabel[static_cast<size_t>(i)]->setText(u"%1 label %2"_s.arg(mark).arg(i + 1));
        MacroBoxes::setText(*ui.txtText[static_cast<size_t>(i)], u"%1 text %2\r\nline two"_s.arg(mark).arg(i + 1));
    }
}

// Gathers all 20 strings so that one comparison covers the bank. Label and text alternate here,
// unlike in the file, where the ten labels come first.
QStringList bankOf(const BrimlowControls &ui)
{
    QStringList bank;
    for (int i = 0; i < 10; ++i)
        bank << ui.txtLabel[static_cast<size_t>(i)]->text() << MacroBoxes::text(*ui.txtText[static_cast<size_t>(i)]);
    return bank;
}

// The ten tooltips in button order; a button without one gives an empty string.
QStringList tipsOf(const BrimlowControls &ui)
{
    QStringList tips;
    for (const QPushButton *button : ui.cmdCommunicate)
        tips << button->toolTip();
    return tips;
}

} // namespace

// Each test builds its own MacrosFixture, puts the path a file dialog is to return in
// dialogs.answers, and works the controls by click or trigger. Afterwards it looks at the file's
// bytes, the controls, the message boxes in boxes.shown and the transcript of what was said.
class TestMacroFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and again before each row of a data-driven
    // one.
    void init();
    void emptyBankIsEightyBytes();
    void labelsComeFirst_data();
    void labelsComeFirst();
    void bankReadBackUnchanged();
    void tooltipsOnlyAfterLoad();
    void loadKeepsTheShownMacroAndSaysNothing();
    void loadPassesOverWhatFollowsAnItem();
    void doubleQuoteIsRefused_data();
    void doubleQuoteIsRefused();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void cancelDoesNothing();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path(const QString &name) const { return folder_->filePath(name); }
};

void TestMacroFile::init()
{
    // Replacing the pointer deletes the previous folder with its files. The "no such file" row
    // relies on this: a bank.mac left by another row would be read.
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
}

void TestMacroFile::emptyBankIsEightyBytes()
{
    MacrosFixture f;
    f.dialogs.answers = {path(u"empty.mac"_s)};

    MacrosFixture::trigger(f.ui().mnuMacrosSave);

    // The dialog was offered one filter and one suffix, and was asked once.
    QCOMPARE(f.dialogs.filters, QStringList{u"Macro Files (*.mac)"_s});
    QCOMPARE(f.dialogs.suffixes, QStringList{u"mac"_s});
    const QByteArray bytes = contentsOf(path(u"empty.mac"_s));
    // 20 items of four bytes: an empty bank still writes every item.
    QCOMPARE(bytes.size(), 80);
    QCOMPARE(bytes, kEmptyItem.repeated(20));
    QCOMPARE(f.boxes.shown.size(), 0);
}

void TestMacroFile::labelsComeFirst_data()
{
    // The editor's button and the menu entry must write the same bytes, so both run against one
    // expectation.
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("editor's Save") << false;
    QTest::newRow("Save Macros") << true;
}

void TestMacroFile::labelsComeFirst()
{
    QFETCH(bool, fromMenu);
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    ui.txtLabel[0]->setText(u"Hi"_s);
    MacroBoxes::setText(*ui.txtText[0], u"Hello\r\nWelcome!"_s);
    ui.txtLabel[9]->setText(u"Last"_s);
    // Two characters beyond ASCII, which must come out as one byte each, B4 and D0, and not as
    // UTF-8 pairs.
    MacroBoxes::setText(*ui.txtText[9], u"Bye \u00B4\u00D0"_s);
    f.dialogs.answers = {path(u"bank.mac"_s)};

    if (fromMenu)
        MacrosFixture::trigger(ui.mnuMacrosSave);
    else
        MacrosFixture::click(ui.Command27);

    // Label 1 is item 1, eight empty labels follow, and label 10 is item 10. Text 1 is then item
    // 11, with its line break kept inside the quotes, and text 10 is item 20.
    const QByteArray expected = items({"Hi"}) + kEmptyItem.repeated(8) + items({"Last", "Hello\r\nWelcome!"}) +
                                kEmptyItem.repeated(8) + items({"Bye \xB4\xD0"});
    QCOMPARE(contentsOf(path(u"bank.mac"_s)), expected);
}

// Saves from one window and loads into another, so nothing but the file can carry the bank across.
void TestMacroFile::bankReadBackUnchanged()
{
    QStringList saved;
    {
        MacrosFixture f;
        BrimlowControls &ui = f.ui();
        fillBank(ui, u"saved"_s);
        // Commas, blanks at both ends of a line, an empty line and a closing line break: a reader
        // that split at commas, trimmed, or read line by line would lose some of them.
        MacroBoxes::setText(*ui.txtText[2], u"One, two, three\r\n\r\n  four , five  \r\nsix,\r\n"_s);
        ui.txtLabel[2]->setText(u"Count, slowly"_s);
        MacroBoxes::setText(*ui.txtText[7], u"\u00B1 \u00B0 \u00B6\r\n\u00B8"_s);
        saved = bankOf(ui);
        f.dialogs.answers = {path(u"bank.mac"_s)};
        MacrosFixture::click(ui.Command27);
    }
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    // Every field starts out different, so a field that the load missed would show up in the
    // comparison.
    fillBank(ui, u"before"_s);
    f.dialogs.answers = {path(u"bank.mac"_s)};

    MacrosFixture::click(ui.Command28);

    QCOMPARE(bankOf(ui), saved);
    QCOMPARE(f.boxes.shown.size(), 0);
}

void TestMacroFile::tooltipsOnlyAfterLoad()
{
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    fillBank(ui, u"typed"_s);
    // Ten empty strings, one for each button.
    const QStringList none(10, QString());
    QCOMPARE(tipsOf(ui), none);

    f.dialogs.answers = {path(u"bank.mac"_s)};
    MacrosFixture::trigger(ui.mnuMacrosSave);
    // Neither typing nor saving has given a button its tooltip.
    QCOMPARE(tipsOf(ui), none);

    f.dialogs.answers = {path(u"bank.mac"_s)};
    MacrosFixture::trigger(ui.mnuMacrosLoad);
    QStringList labels;
    for (int i = 0; i < 10; ++i)
        labels << u"typed label %1"_s.arg(i + 1);
    // After the load each button shows the label read for its own macro.
    QCOMPARE(tipsOf(ui), labels);

    // Typing after the load changes no tooltip either.
    ui.txtLabel[0]->setText(u"retyped"_s);
    QCOMPARE(tipsOf(ui), labels);
}

void TestMacroFile::loadKeepsTheShownMacroAndSaysNothing()
{
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    // One filled item and nine empty ones, twice: 20 in all, so item 11 is the text of macro 1.
    writeBytes(path(u"bank.mac"_s), items({"label one"}) + kEmptyItem.repeated(9) + items({"text one"}) +
                                        kEmptyItem.repeated(9));
    // Value 6 shows macro 7. The file fills macro 1, so a load that jumped to what it filled, or
    // back to the start, would be noticed.
    ui.HScroll1->setValue(6);
    f.dialogs.answers = {path(u"bank.mac"_s)};

    MacrosFixture::click(ui.Command28);

    QCOMPARE(ui.HScroll1->value(), 6);
    QVERIFY(ui.txtText[6]->isVisible());
    QVERIFY(!ui.txtText[0]->isVisible());
    // The hidden box has been filled although another one is in view.
    QCOMPARE(MacroBoxes::text(*ui.txtText[0]), u"text one"_s);
    QCOMPARE(f.transcript(true), QStringList());
}

void TestMacroFile::loadPassesOverWhatFollowsAnItem()
{
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    // Several fields on one line: only the first is taken, the rest of the line passed over;
    // blanks before an item are skipped and items after the 20th are not read.
    QByteArray bytes = "  \"first\",\"second\"\r\n" + kEmptyItem.repeated(9) + items({"text"}) +
                       kEmptyItem.repeated(9) + "not an item";
    writeBytes(path(u"odd.mac"_s), bytes);
    f.dialogs.answers = {path(u"odd.mac"_s)};

    MacrosFixture::trigger(ui.mnuMacrosLoad);

    QCOMPARE(ui.txtLabel[0]->text(), u"first"_s);
    // Had "second" been taken as item 2, it would stand in this label.
    QCOMPARE(ui.txtLabel[1]->text(), QString());
    QCOMPARE(MacroBoxes::text(*ui.txtText[0]), u"text"_s);
    // Text without quotes is an error when it is read as an item, so the absence of a message
    // shows that reading stopped after the 20th.
    QCOMPARE(f.boxes.shown.size(), 0);
}

void TestMacroFile::doubleQuoteIsRefused_data()
{
    QTest::addColumn<bool>("inLabel");
    QTest::addColumn<int>("macro");
    // What the message must begin with; the macro numbers count from 1, as the host sees them.
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("written");

    QTest::newRow("label of macro 3") << true << 3 << u"Brimlow did not save the macros: the label of macro 3 holds a double quote"_s
                                      << u"Say \"hi\""_s;
    QTest::newRow("text of macro 10") << false << 10 << u"Brimlow did not save the macros: the text of macro 10 holds a double quote"_s
                                      << u"line\r\nShe said \"hi\""_s;
    // A character the file's 8-bit text cannot show would come back as another.
    QTest::newRow("beyond 8-bit text")
        << false << 4 << u"Brimlow did not save the macros: the text of macro 4 holds a character that a macro file cannot keep: \u2665\n"_s
        << u"We \u2665 you\r\nall"_s;
}

void TestMacroFile::doubleQuoteIsRefused()
{
    QFETCH(bool, inLabel);
    QFETCH(int, macro);
    QFETCH(QString, named);
    QFETCH(QString, written);
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    // Macro 3 is element 2 of the control arrays.
    const auto at = static_cast<size_t>(macro - 1);
    if (inLabel)
        ui.txtLabel[at]->setText(written);
    else
        MacroBoxes::setText(*ui.txtText[at], written);
    // An existing file is offered as the answer, so a save that went ahead in spite of the refusal
    // would overwrite "old".
    writeBytes(path(u"old.mac"_s), "old");
    f.dialogs.answers = {path(u"old.mac"_s)};

    MacrosFixture::click(ui.Command27);

    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].title, u"Macros not saved"_s);
    // Only the beginning is compared, as the message may go on after the part that names the
    // macro.
    QVERIFY2(f.boxes.shown[0].text.startsWith(named), qPrintable(f.boxes.shown[0].text));
    // No dialog title was recorded, so the bank is checked before a file is asked for.
    QVERIFY2(f.dialogs.titles.isEmpty(), "no file is chosen for a bank that cannot be saved");
    QCOMPARE(contentsOf(path(u"old.mac"_s)), QByteArray("old"));
    QCOMPARE(f.transcript(true), QStringList());
}

void TestMacroFile::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");   // empty: there is no file
    QTest::addColumn<QString>("reason");

    // No bytes means that no file is written. The reason is left open, and the test then checks
    // only for the path and the colon after it.
    QTest::newRow("no such file") << QByteArray() << QString();
    // One label and nine empty items make 10, where the texts should begin.
    QTest::newRow("ends after the labels") << (items({"a"}) + kEmptyItem.repeated(9))
                                           << u"the file ends after 10 of the 20 items of a macro file"_s;
    QTest::newRow("ends one short") << kEmptyItem.repeated(19)
                                    << u"the file ends after 19 of the 20 items of a macro file"_s;
    // A line break stands for an empty file here, since no bytes at all already mean a missing
    // one.
    QTest::newRow("empty file") << QByteArray("\r\n")
                                << u"the file ends after 0 of the 20 items of a macro file"_s;
    // Four good items come first, so the bare word is item 5, although the file has 20 lines.
    QTest::newRow("item not in quotes") << (kEmptyItem.repeated(4) + "Hello\r\n" + kEmptyItem.repeated(15))
                                        << u"item 5 does not begin with a double quote"_s;
    // The fault lies in the last item: 19 have been read by then, and still none of them may reach
    // the controls.
    QTest::newRow("no closing quote") << (kEmptyItem.repeated(19) + "\"open to the end\r\n")
                                      << u"item 20 has no closing double quote"_s;
}

void TestMacroFile::unreadableFileChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    fillBank(ui, u"kept"_s);
    // One tooltip is set beforehand, so that a failed load that cleared the tooltips would be seen
    // as well as one that set them.
    ui.cmdCommunicate[0]->setToolTip(u"tip from before"_s);
    const QStringList bank = bankOf(ui);
    const QStringList tips = tipsOf(ui);
    if (!bytes.isEmpty())
        writeBytes(path(u"bank.mac"_s), bytes);
    f.dialogs.answers = {path(u"bank.mac"_s)};

    MacrosFixture::click(ui.Command28);

    QCOMPARE(bankOf(ui), bank);
    QCOMPARE(tipsOf(ui), tips);
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].title, u"Macros not loaded"_s);
    const QString told = f.boxes.shown[0].text;
    QVERIFY2(told.startsWith(u"Brimlow could not read bank.mac."_s), qPrintable(told));
    // The full path and the reason stand together, as in "bank.mac: item 5 does not begin with a
    // double quote" with the folder in front.
    QVERIFY2(told.contains(path(u"bank.mac"_s) + u": "_s + reason), qPrintable(told));
    QVERIFY2(told.endsWith(u"Nothing has been changed."_s), qPrintable(told));
    QCOMPARE(f.transcript(true), QStringList());
}

void TestMacroFile::cancelDoesNothing()
{
    // No answer is put in dialogs.answers, which makes each dialog come back cancelled.
    MacrosFixture f;
    BrimlowControls &ui = f.ui();
    fillBank(ui, u"kept"_s);
    const QStringList bank = bankOf(ui);

    MacrosFixture::click(ui.Command27);
    MacrosFixture::click(ui.Command28);

    // Both dialogs did open, in this order, so the checks below are about a cancel and not about a
    // click that did nothing.
    QCOMPARE(f.dialogs.titles, (QStringList{u"Save Macros"_s, u"Load Macros"_s}));
    QCOMPARE(bankOf(ui), bank);
    QCOMPARE(f.boxes.shown.size(), 0);
    // The cancelled save has left no file behind, not even an empty one.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestMacroFile)
#include "tst_macrofile.moc"
