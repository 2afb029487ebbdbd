// The longest text a theme, macro or prize file holds, on both sides: a file whose longest text
// is exactly the bound loads, one character more is refused with the field and the bound named
// and changes nothing; a text over the bound is not saved, one at the bound is.

#include "doorprize/PrizeFileCommands.h"
#include "doorprize/PrizeSlots.h"
#include "macros/MacroBoxes.h"
#include "macros/MacroFiles.h"
#include "rolls/frmCustom.h"
#include "support/ConsoleFixture.h"
#include "support/TestFiles.h"
#include "text/QuotedItems.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kBound = QuotedItems::kMaxTextLength;

QString fileIn(const QString &name)
{
    QDir().mkpath(ConsoleFixture::dataFolder());
    return ConsoleFixture::dataFolder() + u'/' + name;
}

// One line without a blank, the hardest text for a box to lay out.
QString oneLine(qsizetype length)
{
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text += QChar(u'a' + static_cast<char16_t>(i % 26));
    return text;
}

QByteArray item(const QString &text)
{
    return '"' + text.toLatin1() + "\"\r\n";
}

// Where each kind of file keeps the long text, and how the test reaches that field.
struct Field
{
    QString told;       // as the host is told of it
    QString failedLoad; // the notice's title
    QString failedSave;
};

Field fieldOf(const QString &kind)
{
    if (kind == u"theme")
        return {u"the text of Attack 1"_s, u"Theme not loaded"_s, u"Theme not saved"_s};
    if (kind == u"macro")
        return {u"the text of macro 3"_s, MacroFiles::kLoadFailedTitle, MacroFiles::kSaveFailedTitle};
    return {u"the name of Door Prize #5"_s, PrizeFileCommands::kLoadFailedTitle, PrizeFileCommands::kSaveFailedTitle};
}

QString textOf(ConsoleFixture &f, const QString &kind)
{
    if (kind == u"theme")
        return f.window->findChild<frmCustom *>()->FieldText(1);
    if (kind == u"macro")
        return MacroBoxes::text(*f.ui().txtText[2]);
    return PrizeSlots::name(f.ui(), 4);
}

void setTextOf(ConsoleFixture &f, const QString &kind, const QString &text)
{
    if (kind == u"theme")
        f.window->findChild<frmCustom *>()->SetFieldText(1, text);
    else if (kind == u"macro")
        MacroBoxes::setText(*f.ui().txtText[2], text);
    else
        PrizeSlots::setName(f.ui(), 4, text);
}

QByteArray fileWith(const QString &kind, const QString &text)
{
    QByteArray bytes;
    if (kind == u"theme")
        return item(u"Theme Name"_s) + item(u"Long"_s) + item(u"Attack 1"_s) + item(text);
    const int items = kind == u"macro" ? 20 : 14;
    const int at = kind == u"macro" ? 12 : 4;
    for (int i = 0; i < items; ++i)
        bytes += item(i == at ? text : u"short"_s);
    return bytes;
}

void load(ConsoleFixture &f, const QString &kind)
{
    if (kind == u"theme")
        ConsoleFixture::click(f.window->findChild<frmCustom *>()->LoadTheme);
    else
        ConsoleFixture::trigger(kind == u"macro" ? f.ui().mnuMacrosLoad : f.ui().mnuDPLoad);
}

void save(ConsoleFixture &f, const QString &kind)
{
    if (kind == u"theme")
        ConsoleFixture::click(f.window->findChild<frmCustom *>()->SaveTheme);
    else
        ConsoleFixture::trigger(kind == u"macro" ? f.ui().mnuMacrosSave : f.ui().mnuDPSave);
}

// The one notice shown is under `title` and names the field, its length and the bound.
bool toldOfLength(ConsoleFixture &f, const QString &title, const QString &field, qsizetype length)
{
    const QString told = f.boxes.lastText(title);
    if (f.boxes.noticeTitles() == QStringList{title} && told.contains(u"%1 holds %2 characters"_s.arg(field).arg(length)) &&
        told.contains(u"at most %1 in one text"_s.arg(kBound)))
        return true;
    qWarning("notices %s; told: %s", qPrintable(f.boxes.noticeTitles().join(u", ")), qPrintable(told));
    return false;
}

void addRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("taken");
    for (const char *kind : {"theme", "macro", "prize"}) {
        QTest::addRow("%s at the bound", kind) << QString::fromLatin1(kind) << kBound << true;
        QTest::addRow("%s one over", kind) << QString::fromLatin1(kind) << kBound + 1 << false;
    }
}

} // namespace

class TestTextBound : public QObject
{
    Q_OBJECT

private slots:
    void loadTakesUpToTheBound_data() { addRows(); }
    void loadTakesUpToTheBound();
    void saveWritesUpToTheBound_data() { addRows(); }
    void saveWritesUpToTheBound();
};

void TestTextBound::loadTakesUpToTheBound()
{
    QFETCH(QString, kind);
    QFETCH(qsizetype, length);
    QFETCH(bool, taken);
    ConsoleFixture f;
    const QString path = fileIn(u"long"_s);
    const QString text = oneLine(length);
    writeBytes(path, fileWith(kind, text));
    setTextOf(f, kind, u"before"_s);
    f.dialogs.answers = {path};
    load(f, kind);

    const Field field = fieldOf(kind);
    if (taken) {
        QCOMPARE(f.boxes.noticeTitles(), QStringList());
        QCOMPARE(textOf(f, kind), text);
        return;
    }
    QCOMPARE(textOf(f, kind), u"before"_s);
    QVERIFY(toldOfLength(f, field.failedLoad, field.told, length));
}

void TestTextBound::saveWritesUpToTheBound()
{
    QFETCH(QString, kind);
    QFETCH(qsizetype, length);
    QFETCH(bool, taken);
    ConsoleFixture f;
    const QString path = fileIn(u"saved"_s);
    const QString text = oneLine(length);
    setTextOf(f, kind, text);
    f.dialogs.answers = {path};
    save(f, kind);

    const Field field = fieldOf(kind);
    if (taken) {
        QCOMPARE(f.boxes.noticeTitles(), QStringList());
        QVERIFY(contentsOf(path).contains(item(text)));
        return;
    }
    QVERIFY2(f.dialogs.titles.isEmpty(), "the host is told before choosing a file");
    QCOMPARE(contentsOf(path), QByteArray("<unreadable>"));
    QVERIFY(toldOfLength(f, field.failedSave, field.told, length));
}

QTEST_MAIN(TestTextBound)
#include "tst_textbound.moc"
