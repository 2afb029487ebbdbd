// The prize catalogue on the window's controls: the slot switch, Say and Say All with their pauses
// and skips, the number buttons' two colours, the tooltips, the DP mode and Say, the help box,
// and the prize file written and read byte for byte.

#include "chat/modUtil.h"
#include "doorprize/PrizeFileCommands.h"
#include "support/DoorPrizesFixture.h"
#include "support/TestFiles.h"
#include "support/Transcript.h"
#include "window/WindowLook.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Transcript::pause;
using Transcript::say;
using Kind = RecordingMessageBoxes::Kind;

namespace {

// Faces are compared with these colours exactly, so a shade one step off counts as neither
// available nor given.
const QColor kAvailable(225, 189, 19);
const QColor kGiven(255, 0, 0);
constexpr int kSlots = 14;

bool given(BrimlowControls &ui, int slot)
{
    return WindowLook::faceColour(ui.DPSelect.at(static_cast<size_t>(slot))) == kGiven;
}

// Not simply the opposite of given(): a button in some third colour fails both, which is why some
// tests check the two separately.
bool available(BrimlowControls &ui, int slot)
{
    return WindowLook::faceColour(ui.DPSelect.at(static_cast<size_t>(slot))) == kAvailable;
}

// Slots (from 0) marked given, clicked as the host does.
void give(BrimlowControls &ui, const QList<int> &slotList)
{
    // A click toggles, so the slots listed must be available beforehand, and a slot listed twice
    // would end up available again.
    for (int slot : slotList)
        DoorPrizesFixture::click(ui.DPSelect.at(static_cast<size_t>(slot)));
}

// The list comes out in ascending order, so expected lists compared with it must be written in
// that order too, as {2, 9}.
QList<int> givenSlots(BrimlowControls &ui)
{
    QList<int> slotList;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (given(ui, slot))
            slotList.append(slot);
    }
    return slotList;
}

QStringList names(BrimlowControls &ui)
{
    QStringList all;
    for (QLineEdit *box : ui.DPText)
        all.append(box->text());
    return all;
}

// The names count from 1 while the lists count from 0: element 0 is "Door Prize 1" and element 13
// is "Door Prize 14".
QStringList freshNames()
{
    QStringList all;
    for (int slot = 1; slot <= kSlots; ++slot)
        all.append(u"Door Prize "_s + QString::number(slot));
    return all;
}

// Builds the expected file layout independently of the save code: every text in double quotes and
// ended by CR LF, so "Hat" becomes 7 bytes. Nothing is escaped and the conversion is Latin-1, so
// the texts passed in must hold no double quote and no character beyond that set.
QByteArray itemsOf(const QStringList &texts)
{
    QByteArray bytes;
    for (const QString &text : texts)
        bytes += '"' + text.toLatin1() + "\"\r\n";
    return bytes;
}

// A button clicked or a menu entry chosen, by its name.
void activate(DoorPrizesFixture &f, const QString &control)
{
    // Push buttons are tried first, then actions, so a data row can name either kind of control.
    // The name must match one of the two, because the action found is passed on as it is.
    if (auto *button = f.window->findChild<QPushButton *>(control))
        DoorPrizesFixture::click(button);
    else
        DoorPrizesFixture::trigger(f.window->findChild<QAction *>(control));
}

} // namespace

// Every test function builds its own DoorPrizesFixture, so no names, colours or transcript carry
// over from one test or data row to the next. A function ending in _data fills the table for the
// test of the same name, which then runs once per row. Slots count from 0 in the code, prizes from
// 1 in the texts.
class TestPrizeCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void startsAsDrawn()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        QCOMPARE(names(ui), freshNames());
        QCOMPARE(givenSlots(ui), QList<int>{});
        for (int slot = 0; slot < kSlots; ++slot) {
            QVERIFY(available(ui, slot));
            QCOMPARE(ui.DPSelect.at(static_cast<size_t>(slot))->toolTip(), QString());
        }
        QCOMPARE(ui.fra3->title(), u"Door Prize #1"_s);
        // The DP mode decides whether Say is enabled; sayAndTheDpMode follows the same button
        // through both modes.
        QVERIFY2(!ui.SayDP->isEnabled(), "Player's Choice at start: Say is off");
    }

    void slotSwitch_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("first") << 0;
        QTest::newRow("inner") << 4;
        QTest::newRow("last") << 13;
    }
    void slotSwitch()
    {
        QFETCH(int, value);
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        // The bar goes to the far end first because QScrollBar signals only a changed value.
        // Without this step the row for 0 could pass on the starting state alone.
        ui.HScroll4->setValue(13);
        ui.HScroll4->setValue(value);
        // Comparing visibility with slot == value for all fourteen boxes proves that one box shows
        // and the other thirteen are hidden.
        for (int slot = 0; slot < kSlots; ++slot)
            QCOMPARE(ui.DPText.at(static_cast<size_t>(slot))->isVisible(), slot == value);
        // The title counts from 1, so value 4 must give "Door Prize #5".
        QCOMPARE(ui.fra3->title(), u"Door Prize #"_s + QString::number(value + 1));
        // Moving between slots must put nothing in the chat.
        QVERIFY(f.transcript().isEmpty());
    }

    void sayAll_data()
    {
        QTest::addColumn<QList<int>>("givenFirst");
        // A list instead of a plain string, so that "do not rename" (an empty list) stays distinct
        // from "rename to an empty text" (a list holding one empty string).
        QTest::addColumn<QStringList>("renamed"); // slot 3's name, when given
        QTest::addColumn<QStringList>("heard");

        // Half a second is the pause expected when no Delay entry has been chosen; these rows
        // leave the setting alone.
        const QString p = pause(0.5);
        const QString head = say(u"These are the Prizes that are available: "_s);
        const QString end = say(u"------------"_s);
        QStringList everyPrize{head};
        // Each name is followed by its own pause, the last one included, so the full list has 1 +
        // 14 × 2 + 1 = 30 entries.
        for (const QString &name : freshNames())
            everyPrize << say(name) << p;
        everyPrize << end;

        QList<int> all;
        for (int slot = 0; slot < kSlots; ++slot)
            all.append(slot);

        QTest::newRow("all available") << QList<int>{} << QStringList{} << everyPrize;
        QTest::newRow("all given: the two lines, no pause") << all << QStringList{} << QStringList{head, end};
        QList<int> allButTwo = all;
        // removeAll takes out values, not positions: slots 1 and 13 leave the given list, so
        // prizes 2 and 14 stay available. The expected transcript has no pause for the twelve
        // skipped slots.
        allButTwo.removeAll(1);
        allButTwo.removeAll(13);
        QTest::newRow("only 2 and 14 left")
            << allButTwo << QStringList{} << QStringList{head, say(u"Door Prize 2"_s), p, say(u"Door Prize 14"_s), p, end};
        // Slot 2 is made available as well, since it is the one sayAll renames.
        QList<int> allButThree = allButTwo;
        allButThree.removeAll(2);
        // Being given decides whether a slot is skipped, not having an empty name, so the empty
        // line and its pause are both expected.
        QTest::newRow("an empty name is said when available")
            << allButThree << QStringList{QString()}
            << QStringList{head, say(u"Door Prize 2"_s), p, say(QString()), p, say(u"Door Prize 14"_s), p, end};
    }
    void sayAll()
    {
        QFETCH(QList<int>, givenFirst);
        QFETCH(QStringList, renamed);
        QFETCH(QStringList, heard);
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        give(ui, givenFirst);
        if (!renamed.isEmpty())
            ui.DPText[2]->setText(renamed.first());

        DoorPrizesFixture::click(ui.SayAll);

        // The pauses are entries of the compared list, so a missing, extra or misplaced pause
        // fails just as a wrong line does.
        QCOMPARE(f.transcript(true), heard);
        QVERIFY(ui.SayAll->isEnabled());
        // Listing the prizes must not change which ones are given.
        QCOMPARE(givenSlots(ui), givenFirst);
    }

    // Say All follows the Delay setting, and reads each slot when it reaches it.
    void sayAllPacesAndReadsEachSlotInTurn()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        // Slots 3 to 13 are given at the start, leaving prizes 1, 2 and 3 available.
        QList<int> allButThree;
        for (int slot = 3; slot < kSlots; ++slot)
            allButThree.append(slot);
        give(ui, allButThree);
        DoorPrizesFixture::trigger(ui.mnuDelay15);
        int pauses = 0;
        // This observer runs while Say All is in progress, which lets the test change slots
        // halfway through the list. It has to note the pause itself, or the transcript compared
        // below would lack the pauses.
        modUtil::pauseClock().observer = [&](double seconds) {
            f.chat.notePause(seconds);
            // During the first pause the host gives prize 2 and makes prize 4 available.
            if (++pauses == 1) {
                // Slot 1 goes from available to given and slot 3 from given to available. This
                // happens in the first pause only, as clicking again in later pauses would toggle
                // both back.
                DoorPrizesFixture::click(ui.DPSelect[1]);
                DoorPrizesFixture::click(ui.DPSelect[3]);
            }
        };

        DoorPrizesFixture::click(ui.SayAll);

        // Prize 1 is said before the change, prize 2 is then skipped, and prizes 3 and 4 follow. A
        // list of available slots taken at the start would have given 1, 2, 3 instead.
        const QString p = pause(1.5);
        QCOMPARE(f.transcript(true),
                 (QStringList{say(u"These are the Prizes that are available: "_s), say(u"Door Prize 1"_s), p,
                              say(u"Door Prize 3"_s), p, say(u"Door Prize 4"_s), p, say(u"------------"_s)}));
    }

    void numberButtonToggles_data()
    {
        // An odd number of clicks leaves the slot given, an even number leaves it available.
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("givenAfter");
        QTest::newRow("once: given") << 1 << true;
        QTest::newRow("twice: available again") << 2 << false;
        QTest::newRow("three times: given") << 3 << true;
    }
    void numberButtonToggles()
    {
        QFETCH(int, clicks);
        QFETCH(bool, givenAfter);
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        // A screen reader hears the state the colour shows, before and after each click.
        const auto heard = [&ui](int slot) {
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(ui.DPSelect[static_cast<size_t>(slot)]);
            return button ? button->text(QAccessible::Description) : u"<none>"_s;
        };
        QCOMPARE(heard(6), u"available"_s);
        for (int i = 0; i < clicks; ++i) {
            DoorPrizesFixture::click(ui.DPSelect[6]);
            // Checked after every click, so colour and description must change together and not
            // merely agree at the end.
            QCOMPARE(heard(6), given(ui, 6) ? u"given"_s : u"available"_s);
        }
        QCOMPARE(heard(6), givenAfter ? u"given"_s : u"available"_s);
        // The neighbouring slot shows that a click affects its own button alone.
        QCOMPARE(heard(5), u"available"_s);
        QCOMPARE(given(ui, 6), givenAfter);
        QCOMPARE(available(ui, 6), !givenAfter);
        QCOMPARE(givenSlots(ui), givenAfter ? QList<int>{6} : QList<int>{});
        QVERIFY2(f.transcript().isEmpty(), "a number click says nothing");

        DoorPrizesFixture::click(ui.SayAll);
        // contains() matches whole entries, so the line for prize 7 must be there exactly when the
        // slot ended available. This ties the colour to what Say All does.
        QCOMPARE(f.transcript().contains(say(u"Door Prize 7"_s)), !givenAfter);
    }

    void tooltipsFollowOnlySayAllAndLoad()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        ui.DPText[1]->setText(u"Hat"_s);
        // Typing a name does not reach the tooltip; it stays empty until Say All refreshes it.
        QCOMPARE(ui.DPSelect[1]->toolTip(), QString());
        DoorPrizesFixture::click(ui.SayAll);
        QCOMPARE(ui.DPSelect[1]->toolTip(), u"Hat"_s);
        // Say All refreshes the untouched slots too, up to the last one.
        QCOMPARE(ui.DPSelect[13]->toolTip(), u"Door Prize 14"_s);

        ui.DPText[1]->setText(u"Scarf"_s);
        // The tooltip keeps the name from the last Say All, even though the box now holds another.
        QCOMPARE(ui.DPSelect[1]->toolTip(), u"Hat"_s);

        QTemporaryDir folder;
        const QString path = folder.filePath(u"prizes.dps"_s);
        // All fourteen items are written, so this is a complete file and the load brings no
        // short-file notice.
        writeBytes(path, itemsOf(QStringList(kSlots, u"Cap"_s)));
        f.dialogs.answers = {path};
        DoorPrizesFixture::click(ui.Command19);
        QCOMPARE(ui.DPSelect[1]->toolTip(), u"Cap"_s);
    }

    void sayAndTheDpMode()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        DoorPrizesFixture::trigger(ui.mnuOrder);
        QVERIFY(ui.mnuOrder->isChecked());
        QVERIFY(!ui.mnuChoice->isChecked());
        QVERIFY2(ui.SayDP->isEnabled(), "In Order turns Say on");
        // Triggering a checkable action can uncheck it, so the second trigger shows that choosing
        // the current mode again leaves it on.
        DoorPrizesFixture::trigger(ui.mnuOrder);
        QVERIFY2(ui.mnuOrder->isChecked() && ui.SayDP->isEnabled(), "the checked entry again changes nothing");

        // Say takes the slot the scroll bar shows: value 2 selects the third box, whose text is
        // set next.
        ui.HScroll4->setValue(2);
        ui.DPText[2]->setText(u"Hat, Red"_s);
        DoorPrizesFixture::click(ui.SayDP);
        // Two lines with no pause between or after them. The comma in the name must come through
        // unchanged.
        QCOMPARE(f.transcript(true), (QStringList{say(u"This Drawing is for..."_s), say(u"Hat, Red"_s)}));
        QVERIFY(ui.SayDP->isEnabled());

        DoorPrizesFixture::trigger(ui.mnuChoice);
        QVERIFY(ui.mnuChoice->isChecked());
        QVERIFY(!ui.mnuOrder->isChecked());
        QVERIFY2(!ui.SayDP->isEnabled(), "Player's Choice turns Say off at once");
        // The same repeat check for the other mode: the entry stays checked and Say stays off.
        DoorPrizesFixture::trigger(ui.mnuChoice);
        QVERIFY(ui.mnuChoice->isChecked() && !ui.SayDP->isEnabled());
    }

    void helpBox_data()
    {
        QTest::addColumn<QString>("control");
        // The button and the menu entry must lead to the same box, so both rows share one set of
        // expectations.
        QTest::newRow("button") << u"Command18"_s;
        QTest::newRow("menu") << u"mnuDPHelp"_s;
    }
    void helpBox()
    {
        QFETCH(QString, control);
        DoorPrizesFixture f;
        activate(f, control);
        // The count comes first because QCOMPARE leaves the test on a mismatch, which keeps
        // shown[0] from being read out of an empty list.
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].kind, Kind::Information);
        QCOMPARE(f.boxes.shown[0].title, u"How To Use DP Manager"_s);
        // Compared character by character, including the lone carriage return between the two
        // parts and the space before the line break after "choose,".
        QCOMPARE(f.boxes.shown[0].text,
                 u"- Type in the name of each Door Prize.\r\n"
                 "- Use the scroll bar to move between Door Prizes.\r\n"
                 "- Click 'Say All' to say a list of all available Prizes.\r\n"
                 "- Click the number corresponding to each Door Prize as they are picked.\r\n"
                 "- Clicked numbers will turn Red, and that prize will not be listed when the 'Say All' button is "
                 "clicked again.\r\n"
                 "\r"
                 "- If you would rather call the Door Prizes in order, NOT letting the players choose, \r\n"
                 "   go to 'Settings' > 'DP Mode' and put a checkmark next to 'In Order'.\r\n"
                 "- Prizes will then be called In Order as Players are drawn.\r\n"_s);
        QVERIFY(f.transcript().isEmpty());
    }

    void saveWritesFourteenItemsByteForByte_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("button") << u"Command20"_s;
        QTest::newRow("menu") << u"mnuDPSave"_s;
    }
    void saveWritesFourteenItemsByteForByte()
    {
        QFETCH(QString, control);
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        QTemporaryDir folder;
        const QString path = folder.filePath(u"prizes.dps"_s);
        f.dialogs.answers = {path};
        activate(f, control);

        const QByteArray bytes = contentsOf(path);
        // Written out by hand as a check that does not depend on itemsOf(): 12 characters, 2
        // quotes, CR and LF make 16 bytes.
        QCOMPARE(bytes.left(16), QByteArray("\"Door Prize 1\"\r\n"));
        // The whole file is compared, so nothing may come before the first item or after the last.
        // Nine items of 16 bytes and five of 17 make 229.
        QCOMPARE(bytes, itemsOf(freshNames()));
        // One entry in the list also shows that the dialog was opened once.
        QCOMPARE(f.dialogs.filters, QStringList{u"Door Prizes (*.dps)"_s});
        QCOMPARE(f.dialogs.suffixes, QStringList{u"dps"_s});
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(f.transcript().isEmpty());
        QVERIFY(ui.Command20->isEnabled());
    }

    // Names a host may type come back as they were; the file's bytes are Windows-1252.
    void saveAndLoadRoundTrip()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        // The changed slots cover a comma inside a name, an empty name, blanks at both ends,
        // characters above ASCII, single quotes and a trailing comma.
        QStringList typed = freshNames();
        typed[0] = u"Hat, Red"_s;
        typed[1] = QString();
        typed[2] = u"  Caf\u00e9 \u00b4 token  "_s;
        typed[13] = u"'single' and , commas,"_s;
        for (int slot = 0; slot < kSlots; ++slot)
            ui.DPText.at(static_cast<size_t>(slot))->setText(typed.at(slot));
        QTemporaryDir folder;
        const QString path = folder.filePath(u"prizes.dps"_s);
        f.dialogs.answers = {path};
        DoorPrizesFixture::click(ui.Command20);
        // The two accented characters take one byte each, E9 and B4, where UTF-8 would need two.
        // The outer blanks stay inside the quotes.
        QVERIFY(contentsOf(path).contains("\"  Caf\xe9 \xb4 token  \"\r\n\"Door Prize 4\""));

        // Every box is overwritten first, so the names compared below can only have come from the
        // file.
        for (QLineEdit *box : ui.DPText)
            box->setText(u"other"_s);
        f.dialogs.answers = {path};
        DoorPrizesFixture::click(ui.Command19);
        QCOMPARE(names(ui), typed);
        // Slot 1 was available when saved, but its name was empty, and loading an empty item marks
        // the slot given.
        QCOMPARE(givenSlots(ui), QList<int>{1});
    }

    void saveRefusesADoubleQuoteNamingTheSlot()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        // Two slots hold a quote, and the message is expected to name the first of them, slot 4 as
        // #5. A quote inside a name would end the item early on loading: the reader would take
        // "The " and skip the rest of the line.
        ui.DPText[4]->setText(u"The \"big\" one"_s);
        ui.DPText[8]->setText(u"also \""_s);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"prizes.dps"_s);
        f.dialogs.answers = {path};
        DoorPrizesFixture::click(ui.Command20);

        QVERIFY2(f.dialogs.titles.isEmpty(), "refused before a file is chosen");
        QVERIFY(!QFile::exists(path));
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].title, PrizeFileCommands::kSaveFailedTitle);
        QVERIFY2(f.boxes.shown[0].text.contains(u"the name of Door Prize #5 holds a double quote"_s),
                 qPrintable(f.boxes.shown[0].text));
        QVERIFY(ui.Command20->isEnabled());
    }

    // A character the prize file's 8-bit text cannot show would come back as another.
    void saveRefusesACharacterBeyondEightBitText()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        // The arrow U+2192 has no place in Windows-1252, unlike the accented characters that
        // saveAndLoadRoundTrip keeps.
        ui.DPText[2]->setText(u"Tickets \u2192 the show"_s);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"prizes.dps"_s);
        f.dialogs.answers = {path};
        DoorPrizesFixture::click(ui.Command20);

        QVERIFY2(f.dialogs.titles.isEmpty(), "refused before a file is chosen");
        QVERIFY(!QFile::exists(path));
        QCOMPARE(f.boxes.shown.size(), 1);
        // The message must give both the slot's number and the character itself, so that the host
        // can find it.
        QVERIFY2(f.boxes.shown[0].text.contains(u"the name of Door Prize #3 holds a character that a prize file cannot keep: \u2192\n"_s),
                 qPrintable(f.boxes.shown[0].text));
    }

    void cancelledDialogsDoNothing()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        // One slot is given beforehand, so a cancelled load that reset the colours would be
        // noticed.
        give(ui, {3});
        DoorPrizesFixture::click(ui.Command20);
        DoorPrizesFixture::click(ui.Command19);
        DoorPrizesFixture::trigger(ui.mnuDPLoad);
        // No answers were supplied, yet all three dialogs must have been opened; otherwise the
        // checks below would pass without testing a cancel.
        QCOMPARE(f.dialogs.titles.size(), 3);
        QCOMPARE(names(ui), freshNames());
        QCOMPARE(givenSlots(ui), QList<int>{3});
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(ui.Command19->isEnabled() && ui.Command20->isEnabled());
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("givenBefore");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<QList<int>>("givenAfter");
        // Tells the outcomes apart: no notice for a full load, one title for a short file that is
        // still applied, and another for a file that is refused.
        QTest::addColumn<QString>("noticeTitle"); // empty: none

        QStringList caps;
        for (int slot = 1; slot <= kSlots; ++slot)
            caps.append(u"Cap "_s + QString::number(slot));
        const QByteArray full = itemsOf(caps);

        QStringList thirdEmpty = caps;
        thirdEmpty[2] = QString();
        QTest::newRow("third item empty: slot 3 emptied and given")
            << itemsOf(thirdEmpty) << QList<int>{} << thirdEmpty << QList<int>{2} << QString();
        // A named item does not make its slot available again; loading can add given slots but
        // does not clear them.
        QTest::newRow("a given slot with a name stays given")
            << full << QList<int>{4} << caps << QList<int>{4} << QString();
        // Slot 2 is already given when its empty item arrives. The load has to set the state, as
        // toggling it would turn the slot back to available.
        QTest::newRow("given and emptied again")
            << itemsOf(thirdEmpty) << QList<int>{2, 9} << thirdEmpty << QList<int>{2, 9} << QString();
        // The trailing text breaks the layout, yet the load succeeds, because reading ends with
        // the fourteenth item.
        QTest::newRow("items after the 14th are not read")
            << full + "\"Cap 15\"\r\nnot an item at all" << QList<int>{} << caps << QList<int>{} << QString();
        // After an item's closing quote the rest of its line is dropped, so "x" does not count as
        // the second item. Two handmade lines and the twelve from mid(2) make fourteen.
        QTest::newRow("blanks before items and the rest of a line skipped")
            << QByteArray("  \"Cap 1\" ignored, \"x\"\r\n\t\"Cap 2\"\r\n") + itemsOf(caps.mid(2)) << QList<int>{}
            << caps << QList<int>{} << QString();

        // Five names from the file and nine empty ones for the slots it does not reach.
        QStringList shortNames = caps.mid(0, 5) + QStringList(kSlots - 5, QString());
        QList<int> lacking;
        for (int slot = 5; slot < kSlots; ++slot)
            lacking.append(slot);
        // Slot 1 was given before and slots 5 to 13 become given, ten in all, already in the
        // ascending order givenSlots() returns. Unlike the failures below, the five names are
        // kept.
        QTest::newRow("short file: the slots it lacks are emptied and given")
            << itemsOf(caps.mid(0, 5)) << QList<int>{1} << shortNames << QList<int>{1} + lacking
            << PrizeFileCommands::kShortFileTitle;

        // The first item is valid, yet slot 0 must keep "Door Prize 1": no item may be applied
        // before the layout of the file has been accepted.
        QTest::newRow("not in the layout: nothing changed")
            << QByteArray("\"Cap 1\"\r\nCap 2\r\n") << QList<int>{1} << freshNames() << QList<int>{1}
            << PrizeFileCommands::kLoadFailedTitle;
        QTest::newRow("no closing quote: nothing changed")
            << QByteArray("\"Cap 1\"\r\n\"Cap 2\r\n") << QList<int>{} << freshNames() << QList<int>{}
            << PrizeFileCommands::kLoadFailedTitle;
        // A file without a single item counts as a failed load, not as a short file that would
        // empty all fourteen slots.
        QTest::newRow("empty file: nothing changed")
            << QByteArray() << QList<int>{} << freshNames() << QList<int>{} << PrizeFileCommands::kLoadFailedTitle;
    }
    void load()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, givenBefore);
        QFETCH(QStringList, namesAfter);
        QFETCH(QList<int>, givenAfter);
        QFETCH(QString, noticeTitle);
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        give(ui, givenBefore);
        // The bar and the DP mode are moved off their starting values so that the checks at the
        // end can show that a load leaves both alone.
        ui.HScroll4->setValue(6);
        DoorPrizesFixture::trigger(ui.mnuOrder);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"prizes.dps"_s);
        writeBytes(path, file);
        f.dialogs.answers = {path};

        DoorPrizesFixture::click(ui.Command19);

        QCOMPARE(names(ui), namesAfter);
        QCOMPARE(givenSlots(ui), givenAfter);
        // A slot the load marks given is told as given to a screen reader too.
        for (int slot = 0; slot < kSlots; ++slot)
            QCOMPARE(ui.DPSelect[static_cast<size_t>(slot)]->accessibleDescription(),
                     givenAfter.contains(slot) ? u"given"_s : u"available"_s);
        // The data row's empty title means no box at all, so a successful load must be silent.
        QCOMPARE(f.boxes.shown.size(), noticeTitle.isEmpty() ? 0 : 1);
        if (!noticeTitle.isEmpty()) {
            QCOMPARE(f.boxes.shown[0].kind, Kind::Notice);
            QCOMPARE(f.boxes.shown[0].title, noticeTitle);
            // The notice has to name the file concerned; the rest of its wording is left open.
            QVERIFY2(f.boxes.shown[0].text.contains(u"prizes.dps"_s), qPrintable(f.boxes.shown[0].text));
        }
        QCOMPARE(f.dialogs.filters, QStringList{u"Door Prizes (*.dps)"_s});
        QCOMPARE(ui.HScroll4->value(), 6);
        QCOMPARE(ui.fra3->title(), u"Door Prize #7"_s);
        QVERIFY(ui.mnuOrder->isChecked());
        QVERIFY(f.transcript().isEmpty());
        QVERIFY(ui.Command19->isEnabled());
    }

    void loadOfAMissingFileIsTold()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        // The temporary folder is new and nothing is written to it, so the path chosen is sure not
        // to exist.
        QTemporaryDir folder;
        f.dialogs.answers = {folder.filePath(u"gone.dps"_s)};
        DoorPrizesFixture::trigger(ui.mnuDPLoad);
        QCOMPARE(f.boxes.count(Kind::Notice), 1);
        QVERIFY2(f.boxes.shown[0].text.contains(u"gone.dps"_s), qPrintable(f.boxes.shown[0].text));
        // As with a file that is refused, the names stay as they were.
        QCOMPARE(names(ui), freshNames());
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because a Q_OBJECT class declared in a .cpp file needs its generated code compiled in
// the same place.
QTEST_MAIN(TestPrizeCatalogue)
#include "tst_prizecatalogue.moc"
