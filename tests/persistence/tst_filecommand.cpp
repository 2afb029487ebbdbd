// The file command of the theme, prize and macro menus: the dialog, the read or write of the
// quoted items, and the host told of a failure; nothing at all on cancel.

#include "persistence/FileCommand.h"
#include "support/TestFiles.h"
#include "support/TestPrompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// The tests that open files use this kind too, and the paths they answer with end in .dps and
// .mac: the suffix is only handed to the dialog and does not limit what is read.
const FileCommand::Kind kTheme{QStringLiteral("Save Theme"), QStringLiteral("Theme Files (*.thm)"),
                               QStringLiteral("thm"), QStringLiteral("Theme not saved")};

} // namespace

class TestFileCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void savesThroughTheDialog();
    void cancelWritesAndReadsNothing();
    void failedWriteIsToldWithFileAndReason();
    void opensItems();
    void brokenFileIsToldAndGivesNothing();
    void refusalSpeaksOfOneOrMany_data();
    void refusalSpeaksOfOneOrMany();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QWidget> window_;
    RecordingMessageBoxes boxes_;
    ScriptedFileDialogs dialogs_;
};

void TestFileCommand::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    window_ = std::make_unique<QWidget>();
    boxes_ = {};
    dialogs_ = {};
}

// The FileCommand of a test is a local and is gone by now, so the window it was given can be
// destroyed. Resetting the folder deletes the files the test wrote.
void TestFileCommand::cleanup()
{
    window_.reset();
    folder_.reset();
}

void TestFileCommand::savesThroughTheDialog()
{
    FileCommand files(*window_, dialogs_, boxes_);
    const QString path = folder_->filePath(QStringLiteral("mine.thm"));
    dialogs_.answers = {path};
    // On success the chosen path is handed back. The second item has a line break inside it, to
    // show that it is kept.
    QCOMPARE(files.saveItems(kTheme, {QStringLiteral("Theme Name"), QStringLiteral("A\r\nB")}), std::optional(path));
    // Each item stands in double quotes and ends with CR LF. The break inside the second item is
    // written as it is, so two items take three lines, and only the quotes tell where an item
    // ends.
    QCOMPARE(contentsOf(path), QByteArray("\"Theme Name\"\r\n\"A\r\nB\"\r\n"));
    QCOMPARE(dialogs_.titles, QStringList{kTheme.dialogTitle});
    QCOMPARE(dialogs_.filters, QStringList{kTheme.filter});
    QCOMPARE(dialogs_.suffixes, QStringList{kTheme.defaultSuffix});
    QVERIFY(boxes_.shown.isEmpty());
}

void TestFileCommand::cancelWritesAndReadsNothing()
{
    FileCommand files(*window_, dialogs_, boxes_);
    bool stepRan = false;
    // Takes the place of the real read or write. An empty optional means no failure, so if it did
    // run it would count as a success, and stepRan is what gives it away.
    const auto step = [&stepRan](const QString &) {
        stepRan = true;
        return std::optional<SafeFile::Failure>();
    };
    // An empty path is how the dialog reports a cancel. There is one for each of the three calls
    // below.
    dialogs_.answers = {QString(), QString(), QString()};
    QCOMPARE(files.save(kTheme, step), std::nullopt);
    QCOMPARE(files.open(kTheme, step), std::nullopt);
    QCOMPARE(files.openItems(kTheme), std::nullopt);
    QVERIFY(!stepRan);
    QVERIFY(boxes_.shown.isEmpty());
    // The folder began empty, so any file in it now would have been written in spite of the
    // cancel.
    QVERIFY(QDir(folder_->path()).isEmpty());
}

void TestFileCommand::failedWriteIsToldWithFileAndReason()
{
    FileCommand files(*window_, dialogs_, boxes_);
    // A folder that does not exist cannot take the file.
    const QString path = folder_->filePath(QStringLiteral("missing/mine.thm"));
    dialogs_.answers = {path};
    // A failure returns the same nullopt as a cancel; what sets them apart for the user is the
    // message box.
    QCOMPARE(files.saveItems(kTheme, {QStringLiteral("x")}), std::nullopt);
    QCOMPARE(boxes_.shown.size(), 1);
    QCOMPARE(boxes_.shown[0].kind, RecordingMessageBoxes::Kind::Notice);
    QCOMPARE(boxes_.shown[0].title, kTheme.failureTitle);
    // Only the start and the end of the text are fixed here. The reason between them comes from
    // the failed write and may be worded differently from system to system.
    QVERIFY2(boxes_.shown[0].text.startsWith(QStringLiteral("Brimlow could not write mine.thm.\n\n")),
             qPrintable(boxes_.shown[0].text));
    QVERIFY(boxes_.shown[0].text.endsWith(QStringLiteral("The file is as it was before.")));
    QVERIFY(!QFile::exists(path));
}

void TestFileCommand::opensItems()
{
    FileCommand files(*window_, dialogs_, boxes_);
    const QString path = folder_->filePath(QStringLiteral("prizes.dps"));
    // The comma inside the first item must not split it, and the empty second item must be kept as
    // an item.
    writeBytes(path, "\"Hat, Red\"\r\n\"\"\r\n\"third\"\r\n");
    dialogs_.answers = {path};
    // The 2 is the most items wanted, so "third" is left out without a message. QString() compares
    // equal to the empty item read from the file.
    QCOMPARE(files.openItems(kTheme, 2), std::optional(QStringList{QStringLiteral("Hat, Red"), QString()}));
    QVERIFY(boxes_.shown.isEmpty());
}

void TestFileCommand::brokenFileIsToldAndGivesNothing()
{
    FileCommand files(*window_, dialogs_, boxes_);
    const QString path = folder_->filePath(QStringLiteral("bank.mac"));
    // The first item is whole, and the second opens a quote that the file never closes.
    writeBytes(path, "\"Hi\"\r\n\"cut off");
    dialogs_.answers = {path, folder_->filePath(QStringLiteral("none.mac"))};
    // The good first item is not handed over either: a file is read whole or gives nothing. The
    // second call gets the path of a file that was never made.
    QCOMPARE(files.openItems(kTheme), std::nullopt);
    QCOMPARE(files.openItems(kTheme), std::nullopt);
    QCOMPARE(boxes_.shown.size(), 2);
    // The opening names the file alone and the reason gives its full path. Items are counted from
    // one, so the unclosed one is item 2.
    QCOMPARE(boxes_.shown[0].text, QStringLiteral("Brimlow could not read bank.mac.\n\n%1: item 2 has no closing double "
                                                  "quote\n\nNothing has been changed.")
                                       .arg(path));
    QVERIFY(boxes_.shown[1].text.startsWith(QStringLiteral("Brimlow could not read none.mac.\n\n")));
}

void TestFileCommand::refusalSpeaksOfOneOrMany_data()
{
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("told");

    // Each expected text is the common start, a phrase for the characters and one of these two
    // endings, which must agree in number with that phrase.
    const QString one = QStringLiteral("Take it out of the text of Attack 1, or put another character in its place, and "
                                       "save again. No file has been written.");
    const QString many = QStringLiteral("Take them out of the text of Attack 1, or put other characters in their place, "
                                        "and save again. No file has been written.");
    const QString start = QStringLiteral("Brimlow did not save the theme: the text of Attack 1 holds ");
    QTest::newRow("a double quote") << QStringLiteral("\"")
                                    << start + QStringLiteral("a double quote that a theme file cannot keep: \"\n\n") + one;
    QTest::newRow("one character") << QStringLiteral("\u2192")
                                   << start + QStringLiteral("a character that a theme file cannot keep: \u2192\n\n") + one;
    // This character takes two UTF-16 units, so its QString has size 2, just like the next row's
    // two characters. The wording has to follow the count of characters, not of units, to say "a
    // character" here.
    QTest::newRow("one beyond U+FFFF") << QStringLiteral("\U0001F600")
                                       << start + QStringLiteral("a character that a theme file cannot keep: \U0001F600\n\n") + one;
    QTest::newRow("two characters") << QStringLiteral("\u2192\u263A")
                                    << start + QStringLiteral("characters that a theme file cannot keep: \u2192\u263A\n\n") + many;
    // The quote is named by itself and what remains is called "other characters", in the plural
    // even though only one is left.
    QTest::newRow("a quote and another") << QStringLiteral("\"\u263A")
                                         << start + QStringLiteral("a double quote and other characters that a theme file "
                                                                   "cannot keep: \"\u263A\n\n") + many;
}

void TestFileCommand::refusalSpeaksOfOneOrMany()
{
    QFETCH(QString, characters);
    QFETCH(QString, told);
    FileCommand files(*window_, dialogs_, boxes_);
    // The arguments are the box's title, what was being saved, where the characters stand, the
    // kind of file and the characters themselves, and the message is put together from the last
    // four.
    files.refuseUnwritable(QStringLiteral("Theme not saved"), QStringLiteral("the theme"),
                           QStringLiteral("the text of Attack 1"), QStringLiteral("theme file"), characters);
    QCOMPARE(boxes_.shown.size(), 1);
    QCOMPARE(boxes_.shown[0].text, told);
    // The refusal comes without a file dialog: the user is not asked for a path that would not be
    // used.
    QVERIFY(dialogs_.titles.isEmpty());
}

QTEST_MAIN(TestFileCommand)
#include "tst_filecommand.moc"
