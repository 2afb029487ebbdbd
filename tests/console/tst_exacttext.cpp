// A roll text of the theme editor and a macro text, loaded from a file or typed, are said in the
// room and saved back byte for byte: a no-break space stays one, a lone CR or LF stays inside
// its line, and only CR LF breaks a text into lines.

#include "macros/MacroBoxes.h"
#include "rolls/frmCustom.h"
#include "support/ConsoleFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

QString fileIn(const QString &name)
{
    QDir().mkpath(ConsoleFixture::dataFolder());
    return ConsoleFixture::dataFolder() + u'/' + name;
}

QByteArray item(const QByteArray &content)
{
    return '"' + content + "\"\r\n";
}

frmCustom &editorOf(ConsoleFixture &f)
{
    auto *editor = f.window->findChild<frmCustom *>();
    if (!editor)
        qFatal("the host window has no theme editor");
    return *editor;
}

// The bytes of every room line said so far.
QList<QByteArray> saidBytes(const InProcessChatClient &chat)
{
    QList<QByteArray> lines;
    for (const InProcessChatClient::Request &request : chat.requests()) {
        if (request.op == InProcessChatClient::Op::Communicate)
            lines << request.text;
    }
    return lines;
}

// The text of item `index` (from 0) of a quoted-item file's bytes, or "<no item>".
QByteArray itemOf(const QByteArray &file, int index)
{
    qsizetype at = 0;
    for (int i = 0;; ++i) {
        const qsizetype open = file.indexOf('"', at);
        const qsizetype close = open < 0 ? -1 : file.indexOf('"', open + 1);
        if (close < 0)
            return "<no item>";
        if (i == index)
            return file.mid(open + 1, close - open - 1);
        at = close + 1;
    }
}

} // namespace

class TestExactText : public QObject
{
    Q_OBJECT

private slots:
    void saidAndSavedAsBytes_data();
    void saidAndSavedAsBytes();
    void typedNoBreakSpaceStaysOne_data();
    void typedNoBreakSpaceStaysOne();
};

void TestExactText::saidAndSavedAsBytes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("said");

    const struct
    {
        const char *name;
        QByteArray text;
        QList<QByteArray> said;
    } cases[] = {
        {"no-break space", QByteArrayLiteral("a\xA0" "b"), {QByteArrayLiteral("a\xA0" "b")}},
        {"lone CR", QByteArrayLiteral("X\rY\r\n"), {QByteArrayLiteral("X\rY")}},
        {"lone LF", QByteArrayLiteral("X\nY\r\n"), {QByteArrayLiteral("X\nY")}},
        {"lone CR before CR LF", QByteArrayLiteral("X\r\r\nY"), {QByteArrayLiteral("X\r"), QByteArrayLiteral("Y")}},
        {"LF CR is no line break", QByteArrayLiteral("X\n\rY"), {QByteArrayLiteral("X\n\rY")}},
        {"lone marks at both ends", QByteArrayLiteral("\nmid\r"), {QByteArrayLiteral("\nmid\r")}},
        {"lines stay cut at CR LF", QByteArrayLiteral("one\xA0\r\n\r\ntwo\r"), {QByteArrayLiteral("one\xA0"), QByteArrayLiteral("two\r")}},
    };
    for (const char *box : {"roll", "macro"}) {
        for (const auto &c : cases)
            QTest::addRow("%s: %s", box, c.name) << QString::fromLatin1(box) << c.text << c.said;
    }
}

// Loaded from a file, tried in the room, saved to another file: the text's own bytes each time.
void TestExactText::saidAndSavedAsBytes()
{
    QFETCH(QString, box);
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, said);
    ConsoleFixture f;
    const QString loaded = fileIn(u"loaded"_s);
    const QString saved = fileIn(u"saved"_s);
    f.dialogs.answers = {loaded, saved};

    QByteArray savedText;
    if (box == u"roll") {
        frmCustom &editor = editorOf(f);
        writeBytes(loaded, item("Attack 1") + item(text));
        ConsoleFixture::trigger(f.ui().mnuEditCustom);
        ConsoleFixture::click(editor.LoadTheme);
        ConsoleFixture::click(editor.AttackButton[0]);
        ConsoleFixture::click(editor.SaveTheme);
        // Items 0 and 1 are the theme name; Attack 1's text is item 3.
        savedText = itemOf(contentsOf(saved), 3);
    } else {
        QByteArray bank;
        for (int i = 0; i < 20; ++i)
            bank += item(i == 10 ? text : QByteArray());
        writeBytes(loaded, bank);
        ConsoleFixture::trigger(f.ui().mnuMacrosLoad);
        ConsoleFixture::click(f.ui().cmdCommunicate[0]);
        ConsoleFixture::trigger(f.ui().mnuMacrosSave);
        savedText = itemOf(contentsOf(saved), 10);
    }
    QCOMPARE(f.boxes.shown.size(), 0);
    QCOMPARE(saidBytes(f.chat), said);
    QCOMPARE(savedText, text);
}

void TestExactText::typedNoBreakSpaceStaysOne_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("roll") << u"roll"_s;
    QTest::newRow("macro") << u"macro"_s;
}

void TestExactText::typedNoBreakSpaceStaysOne()
{
    QFETCH(QString, box);
    ConsoleFixture f;
    const QString saved = fileIn(u"typed"_s);
    f.dialogs.answers = {saved};
    const QString typed = u"Hold\u00A0fast"_s;
    if (box == u"roll") {
        frmCustom &editor = editorOf(f);
        ConsoleFixture::trigger(f.ui().mnuEditCustom);
        QPlainTextEdit *field = editor.Attack[0];
        field->clear();
        QTest::keyClicks(field, typed);
        ConsoleFixture::click(editor.AttackButton[0]);
        ConsoleFixture::click(editor.SaveTheme);
        QCOMPARE(itemOf(contentsOf(saved), 3), QByteArray("Hold\xA0" "fast"));
    } else {
        QTextEdit *field = f.ui().txtText[0];
        QTest::keyClicks(field, typed);
        ConsoleFixture::click(f.ui().cmdCommunicate[0]);
        ConsoleFixture::trigger(f.ui().mnuMacrosSave);
        QCOMPARE(itemOf(contentsOf(saved), 10), QByteArray("Hold\xA0" "fast"));
    }
    QCOMPARE(saidBytes(f.chat), QList<QByteArray>{QByteArray("Hold\xA0" "fast")});
}

QTEST_MAIN(TestExactText)
#include "tst_exacttext.moc"
