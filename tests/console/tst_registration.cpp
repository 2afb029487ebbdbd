// The registration collector: the cut of the chat log past the last marker, the host lines
// and registrations it recognises, Get Regs and Get DP Regs on the real window, AutoReg, and
// the bounded wait for the chat log.

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "console/RegistrationCommands.h"
#include "console/RegistrationWalkers.h"
#include "support/ConsoleFixture.h"
#include "support/DuringPause.h"
#include "support/ListSetup.h"
#include "support/TestFiles.h"
#include "support/Transcript.h"
#include "text/Codepage.h"
#include "text/LineTokenizer.h"
#include "text/PlayerName.h"
#include "window/NameList.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;
using Op = InProcessChatClient::Op;
using Transcript::esp;
namespace RW = RegistrationWalkers;
using RW::Roster;

namespace {

// Short names for the two markers, since nearly every log in the tables is built from them.
const QString S = RW::kStartMarker;
const QString DP = RW::kDoorPrizeMarker;

// The cut as the collector's procedure words it: positions from 1, and the whole text
// copied again for every marker. The fast cut must give the same text for every input.
// With a host name, a marker counts only on a line of the current text that begins with the
// host's name, a colon and a blank.
QString cutByTheLoop(QString text, const QString &marker, const QString &host = {})
{
    const QString lineBreak = QStringLiteral("\r\n");
    // Finds the start of the line holding the marker. Without an earlier CR LF, lastIndexOf gives
    // -1 and the line starts at 0; otherwise it starts two characters after the break. In "ab", CR
    // LF, "cd", a find at 4 gives lineStart 3 and start 4.
    const auto counts = [&](qsizetype found) {
        const qsizetype lineStart = text.lastIndexOf(lineBreak, found) + 1;
        const qsizetype start = lineStart == 0 ? 0 : lineStart + 1;
        // The text is captured by reference, so after a cut the lines are judged in what remains.
        // What remains starts just after a CR LF, so its position 0 is again the start of a line.
        return host.isEmpty() || text.mid(start).startsWith(host + u": "_s);
    };
    // Cuts again and again until no marker that counts is left, so the result is what follows the
    // last one reached.
    for (;;) {
        qsizetype found = text.indexOf(marker);
        // Stepping on by one character, not by the marker's length, also tries a marker that
        // overlaps one passed over.
        while (found >= 0 && !counts(found))
            found = text.indexOf(marker, found + 1);
        const qsizetype m = found + 1;
        if (m == 0)
            return text;
        // The search for the line end starts 20 characters after the start of the marker, whatever
        // its length. A shorter marker can therefore miss the end of its own line, and the fast
        // cut must do the same.
        const qsizetype searchFrom = m + 20;
        // Here c is the position of the CR counted from 1, and 0 means there is none. A search
        // starting past the end of the text is answered with 0 without looking.
        const qsizetype c = searchFrom > text.size() ? 0 : text.indexOf(lineBreak, searchFrom - 1) + 1;
        // Keeps the text after the CR LF. With "ab", 19 digits and "kept" on three lines, the
        // search starts at index 20, finds the break at 23, and c is 24; mid(25) is "kept".
        // Without a break, everything goes.
        text = c > 0 ? text.mid(c + 2 - 1) : QString();
    }
}

// Puts CR LF between the parts and none after the last, so a marker in the last part has no line
// end behind it and cuts everything.
QString lines(const QStringList &parts)
{
    return parts.join(QStringLiteral("\r\n"));
}

// The five lists as a test sets them up and reads them back.
struct Lists
{
    QStringList players, drawn, winners, draw, dpWinners;

    // Returns a changed copy, so calls can be chained in a table row: Lists().on(Roster::Drawn,
    // ...).on(Roster::Winners, ...) fills two lists and leaves three empty.
    Lists on(RW::Roster list, const QStringList &names) const
    {
        Lists lists = *this;
        switch (list) {
        case Roster::Players: lists.players = names; break;
        case Roster::Drawn: lists.drawn = names; break;
        case Roster::Winners: lists.winners = names; break;
        case Roster::Draw: lists.draw = names; break;
        case Roster::DPWinners: lists.dpWinners = names; break;
        }
        return lists;
    }

    // Names go on through putNames, as in the other tests of the lists; a list not set with on()
    // gets no names.
    void putOn(BrimlowControls &ui) const
    {
        putNames(ui.lstAvatars, players);
        putNames(ui.lstDrawn, drawn);
        putNames(ui.lstWinners, winners);
        putNames(ui.lstDraw, draw);
        putNames(ui.lstDPWin, dpWinners);
    }
};

} // namespace

// The tests go from the inside out: first the cut and the line readers as plain functions, then
// the two buttons with their walkers on a real window, and last AutoReg, which repeats Get Regs. A
// failure in an early test usually explains those after it.
class RegistrationTest : public QObject
{
    Q_OBJECT

private slots:
    void cutEqualsTheLoop_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("kept");

        QTest::newRow("no marker: nothing cut")
            << lines({u"Ann: hi"_s, u"Bob: yo"_s}) << S << lines({u"Ann: hi"_s, u"Bob: yo"_s});
        QTest::newRow("empty log") << QString() << S << QString();
        QTest::newRow("marker line first") << lines({u"Ann: "_s + S, u"ESP from Bob: $"_s}) << S << u"ESP from Bob: $"_s;
        // The registration between the two markers belongs to an earlier round and must go, while
        // the ordinary line after the second marker stays.
        QTest::newRow("two markers: past the last")
            << lines({u"Ann: "_s + S, u"ESP from Old: $"_s, u"Ann: "_s + S, u"Cy: hi"_s, u"ESP from Bob: $"_s}) << S
            << lines({u"Cy: hi"_s, u"ESP from Bob: $"_s});
        QTest::newRow("marker on the last line") << lines({u"ESP from Bob: $"_s, u"Ann: "_s + S}) << S << QString();
        QTest::newRow("marker alone, nothing after") << S << S << QString();
        // The cut takes exactly one CR LF, so the empty line stays at the front of the result.
        QTest::newRow("line after the marker is empty")
            << lines({u"Ann: "_s + S, QString(), u"ESP from Bob: $"_s}) << S << lines({QString(), u"ESP from Bob: $"_s});
        // The closing stars of the first marker open the second. The search from the first already
        // runs to the end of the line, so both go in one cut.
        QTest::newRow("two overlapping markers on one line")
            << lines({u"*** Starting Brimlow *** Starting Brimlow ***"_s, u"Bob: hi"_s}) << S << u"Bob: hi"_s;
        QTest::newRow("marker split over two lines is no marker")
            << lines({u"*** Starting"_s, u" Brimlow ***"_s}) << S << lines({u"*** Starting"_s, u" Brimlow ***"_s});
        QTest::newRow("door-prize marker") << lines({u"Ann: "_s + DP, u"ESP from Bob: $"_s}) << DP << u"ESP from Bob: $"_s;
        QTest::newRow("door-prize cut ignores the start marker")
            << lines({u"Ann: "_s + DP, u"Ann: "_s + S, u"ESP from Bob: $"_s}) << DP
            << lines({u"Ann: "_s + S, u"ESP from Bob: $"_s});
        // A marker shorter than 20 characters: the CR LF ending its own line may lie too close
        // to be the one looked for, and the cut then runs on to a later line or to the end.
        QTest::newRow("short marker skips its own line end")
            << lines({u"ab"_s, u"0123456789012345678"_s, u"kept"_s}) << u"ab"_s << u"kept"_s;
        // The text is 8 characters long and the search would start at index 20, so no line end can
        // be found and nothing is kept.
        QTest::newRow("short marker with no line end 20 on: all gone")
            << lines({u"ab"_s, u"x"_s, u"y"_s}) << u"ab"_s << QString();
        // The first cut leaves the third line at the front, where its "ab" is found anew. From
        // there the search starts at index 20 and meets the break at 24, after the 20 digits,
        // which leaves "end".
        QTest::newRow("short marker on a later line, reached again")
            << lines({u"ab"_s, u"0123456789012345678"_s, u"ab"_s, u"01234567890123456789"_s, u"end"_s}) << u"ab"_s
            << u"end"_s;
        // Shows why jumping straight to the last marker is wrong for short ones. The cut from the
        // first "ab" removes the second along with its line and keeps "kept"; a search begun 20
        // characters past the second would find no break and keep nothing.
        QTest::newRow("short marker dropped with the text before a cut")
            << lines({u"ab"_s, u"01234567890123456789ab"_s, u"kept"_s}) << u"ab"_s << u"kept"_s;
        // The marker starts at index 1 and spans the first break. The search starts at index 21,
        // inside the digits, and finds the break behind them at 30.
        QTest::newRow("marker holding a line break")
            << lines({u"xx"_s, u"yy"_s, u"0123456789012345678901"_s, u"kept"_s}) << u"x\r\ny"_s << u"kept"_s;
    }
    void cutEqualsTheLoop()
    {
        QFETCH(QString, log);
        QFETCH(QString, marker);
        QFETCH(QString, kept);
        // The slow cut is held to the expected text as well, because the random tests below use it
        // as their only measure.
        QCOMPARE(cutByTheLoop(log, marker), kept);
        QCOMPARE(RW::CutPastMarkers(log, marker), kept);
    }

    // Random logs made of markers, pieces of markers, line breaks and a few letters, for long
    // and short markers, with and without line breaks in them and overlapping themselves.
    void cutEqualsTheLoopOnRandomLogs_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::newRow("start marker") << S;
        QTest::newRow("door-prize marker") << DP;
        // Exactly 20 characters is the shortest marker whose own line end can be found, when it
        // follows directly; the next row, one letter shorter, just misses it.
        QTest::newRow("20 letters that overlap") << u"aaaaaaaaaaaaaaaaaaaa"_s;
        QTest::newRow("19 letters") << u"aaaaaaaaaaaaaaaaaaa"_s;
        QTest::newRow("two letters") << u"ab"_s;
        QTest::newRow("overlapping pair") << u"aa"_s;
        QTest::newRow("ends in a line break") << u"a\r\n"_s;
        QTest::newRow("starts with a line feed") << u"\na"_s;
        QTest::newRow("long, with a line break inside") << u"aaaaaaaaaa\r\naaaaaaaaaa"_s;
    }
    void cutEqualsTheLoopOnRandomLogs()
    {
        QFETCH(QString, marker);
        // The fixed seed gives the same logs in each run, so a failure can be repeated.
        QRandomGenerator random(20050601);
        // The two halves of the marker can meet and form a whole one, and a lone CR followed by a
        // lone LF forms a line break. The ten digits add the length needed to get past the 20
        // characters.
        const QStringList pieces{marker, marker.left(marker.size() / 2), marker.mid(marker.size() / 2),
                                 u"\r\n"_s, u"\r\n"_s, u"\r"_s, u"\n"_s, u"a"_s, u"b"_s, u"*"_s,
                                 u" "_s, u"0123456789"_s};
        for (int round = 0; round < 3000; ++round) {
            QString log;
            // The count runs from 0 to 39, so empty logs come up too.
            const int count = static_cast<int>(random.bounded(40));
            for (int i = 0; i < count; ++i)
                log += pieces.at(static_cast<qsizetype>(random.bounded(static_cast<quint32>(pieces.size()))));
            const QString expected = cutByTheLoop(log, marker);
            const QString actual = RW::CutPastMarkers(log, marker);
            if (actual != expected) {
                // Makes the line breaks visible in the message, since the place of a CR or LF is
                // often what decides the cut.
                QString shown = log;
                shown.replace(u"\r"_s, u"<CR>"_s).replace(u"\n"_s, u"<LF>"_s);
                QFAIL(qPrintable(u"cut differs for the log "_s + shown));
            }
        }
    }

    // Only the host's own room lines cut, wherever the markers of others stand, and the cut
    // made as the log arrives (on its bytes) is the cut of its text.
    void hostCutEqualsTheLoopOnRandomLogs_data()
    {
        // Only these two markers are tried, because the collectors run below cut at nothing else:
        // CollectRegs at the first, CollectDPRegs at the second.
        QTest::addColumn<QString>("marker");
        QTest::newRow("start marker") << S;
        QTest::newRow("door-prize marker") << DP;
    }
    void hostCutEqualsTheLoopOnRandomLogs()
    {
        QFETCH(QString, marker);
        // The name starts with a letter outside ASCII, and one of the pieces is made of such
        // characters only. The cut on bytes can agree with the cut on text only if the host's name
        // is compared in the log's own encoding.
        const QString host = QStringLiteral("\u00C5sa");
        QRandomGenerator random(19990412);
        // The host's name also comes without its colon, and the colon and blank without a name, so
        // lines arise that nearly begin as the host's. Mal's lines are those of another player,
        // whose markers must not cut.
        const QStringList pieces{marker, marker,         host + u": "_s, host + u": "_s, u"Mal: "_s, host,
                                 u"\r\n"_s, u"\r\n"_s, u"\r"_s,         u"\n"_s,         u": "_s,   QStringLiteral("\u20AC\u00E9")};
        ConsoleFixture fixture;
        for (int round = 0; round < 2000; ++round) {
            QString log;
            const int count = static_cast<int>(random.bounded(30));
            for (int i = 0; i < count; ++i)
                log += pieces.at(static_cast<qsizetype>(random.bounded(static_cast<quint32>(pieces.size()))));
            const QString expected = cutByTheLoop(log, marker, host);
            QString shown = log;
            shown.replace(u"\r"_s, u"<CR>"_s).replace(u"\n"_s, u"<LF>"_s);
            if (RW::CutPastMarkers(log, marker, host) != expected)
                QFAIL(qPrintable(u"cut differs for the log "_s + shown));

            // The walkers cut the log as it arrives; a first line is needed for a cut at all.
            if (log.isEmpty())
                continue;
            // The length is given because the bytes end in a NUL, which a constructor reading up
            // to the first NUL would leave out.
            fixture.chat.setDeliveredLog(Codepage::toBytes(log) + QByteArray("\r\n\r\n\0", 5));
            ControlLists lists(fixture.ui());
            // The text handed in only has to be more than nothing, so that the walker has a first
            // line and goes on to cut. The log it cuts is the one it fetches itself.
            if (marker == S)
                RW::CollectRegs(u"x"_s, lists, host);
            else
                RW::CollectDPRegs(u"x"_s, lists, host);
            // The fetched log is kept without the line breaks at its end, so the expected cut must
            // start from such a text too. This matters when a marker stands on the last line: with
            // its break gone, the cut leaves nothing.
            QString trimmed = log;
            while (trimmed.endsWith(u"\r\n"_s))
                trimmed.chop(2);
            if (modDAPI::link().ChatLogText != cutByTheLoop(trimmed, marker, host))
                QFAIL(qPrintable(u"the fetched log is cut otherwise for the log "_s + shown));
        }
    }

    // FindHostName looks for the host line itself instead of reading every line; it must
    // name the host a walk line by line names, up to the first empty line.
    void hostNameEqualsTheLineByLineWalk()
    {
        QRandomGenerator random(20240229);
        // Host lines, halves of private-message lines and loose breaks are mixed, so that markers
        // also turn up in the middle of a line or after an empty one, where they must name nobody.
        const QStringList pieces{u"Ann: "_s + S, u"Cy: "_s + S, u"ESP to Bo: "_s + S, u"ESP from "_s, u"ESP to"_s,
                                 u": "_s, S, u"Dee"_s, u"\r\n"_s, u"\r\n"_s, u"\r\n"_s, u"\r"_s, u"\n"_s,
                                 u"*"_s,  u"**"_s, u"x"_s};
        ConsoleFixture fixture;
        ControlLists lists(fixture.ui());
        // With Cy on the Players list, the piece holding Cy's marker must not make Cy the host, so
        // rounds also cover a host line that is passed over.
        NameList::AddSorted(fixture.ui().lstAvatars, u"Cy"_s);
        for (int round = 0; round < 5000; ++round) {
            QString log;
            const int count = static_cast<int>(random.bounded(25));
            for (int i = 0; i < count; ++i)
                log += pieces.at(static_cast<qsizetype>(random.bounded(static_cast<quint32>(pieces.size()))));

            // The name stays "before" when the log holds no acceptable host line, which shows that
            // the search leaves the old name alone in that case.
            QString expected = u"before"_s;
            LineTokenizer tokenizer;
            // The first call hands over the log and the later ones, given an empty string, go on
            // in it. An empty token ends the walk, be it the end of the log or an empty line.
            for (QString line = tokenizer.GetToken(log); !line.isEmpty(); line = tokenizer.GetToken({})) {
                const std::optional<QString> name = RW::HostLineName(line);
                // Each acceptable name replaces the one before, so the last host line ahead of the
                // first empty line decides.
                if (name && PlayerName::acceptable(*name) && !NameList::IsInList(*name, fixture.ui().lstAvatars))
                    expected = *name;
            }
            QString hostName = u"before"_s;
            RW::FindHostName(log, lists, hostName, RW::HostRule::Learn);
            if (hostName != expected) {
                log.replace(u"\r"_s, u"<CR>"_s).replace(u"\n"_s, u"<LF>"_s);
                QFAIL(qPrintable(u"another host for the log "_s + log));
            }
        }
    }

    void hostLineName_data()
    {
        QTest::addColumn<QString>("line");
        // An optional tells "not a host line" apart from a line whose name is empty.
        QTest::addColumn<std::optional<QString>>("name");

        const std::optional<QString> none;
        QTest::newRow("room line") << u"Ann: "_s + S << std::optional(u"Ann"_s);
        QTest::newRow("private message sent names its receiver") << u"ESP to Bob: "_s + S << std::optional(u"Bob"_s);
        QTest::newRow("private message received") << u"ESP from Cy: "_s + S << std::optional(u"Cy"_s);
        // The line is read from its end: the marker and the colon and blank before it are taken
        // off, and whatever is left is the name, colons included.
        QTest::newRow("name is everything before the host line") << u"Eve: Ann: "_s + S << std::optional(u"Eve: Ann"_s);
        QTest::newRow("other words before the marker") << u"Dee: say "_s + S << none;
        // The colon, one blank and the marker must follow each other directly; the second blank
        // breaks this.
        QTest::newRow("two blanks after the colon") << u"Ann:  "_s + S << none;
        QTest::newRow("letter case differs") << u"Ann: *** starting brimlow ***"_s << none;
        QTest::newRow("ordinary room line") << u"Ann: hello"_s << none;
        // The line is shorter than a full private-message beginning, so it must give no name and
        // cause no read past its end.
        QTest::newRow("just ESP to") << u"ESP to"_s << none;
    }
    void hostLineName()
    {
        QFETCH(QString, line);
        QFETCH(std::optional<QString>, name);
        QCOMPARE(RW::HostLineName(line), name);
    }

    void registrationName_data()
    {
        // The name lies between "ESP from " and the first colon followed by a blank. The line
        // registers if a colon, a blank and a dollar follow each other at that point or later.
        QTest::addColumn<QString>("line");
        QTest::addColumn<std::optional<QString>>("name");

        const std::optional<QString> none;
        QTest::newRow("dollar alone") << u"ESP from Bob: $"_s << std::optional(u"Bob"_s);
        QTest::newRow("after other words: the sender's name") << u"ESP from Bob: add me: $"_s << std::optional(u"Bob"_s);
        QTest::newRow("a colon in the text names nobody else") << u"ESP from Bob: I pay: $5"_s << std::optional(u"Bob"_s);
        // Cutting at the last colon instead of the first would register Carl, although Bob sent
        // the message.
        QTest::newRow("a crafted text cannot choose the name") << u"ESP from Bob: Carl: $"_s << std::optional(u"Bob"_s);
        // The colon inside Bo:b has no blank after it, so it does not end the name.
        QTest::newRow("a colon without a blank stays in the name") << u"ESP from Bo:b: $"_s << std::optional(u"Bo:b"_s);
        QTest::newRow("cut at the first") << u"ESP from Bob: $ and: $"_s << std::optional(u"Bob"_s);
        QTest::newRow("more after the dollar") << u"ESP from Bob: $$$"_s << std::optional(u"Bob"_s);
        QTest::newRow("name with blanks") << u"ESP from Lady Jane: $"_s << std::optional(u"Lady Jane"_s);
        QTest::newRow("sent, not received") << u"ESP to Bob: $"_s << none;
        QTest::newRow("said in the room") << u"Bob: $"_s << none;
        QTest::newRow("no dollar") << u"ESP from Bob: hello"_s << none;
        QTest::newRow("dollar without the blank") << u"ESP from Bob:$"_s << none;
        QTest::newRow("letter case of ESP from") << u"esp from Bob: $"_s << none;
        QTest::newRow("just ESP from") << u"ESP from"_s << none;
    }
    void registrationName()
    {
        QFETCH(QString, line);
        QFETCH(std::optional<QString>, name);
        QCOMPARE(RW::RegistrationName(line), name);
    }

    void getRegs_data()
    {
        // The log, the host's name and the lists are set first; the other columns are what must be
        // found after one click, including the messages sent and the log text left after the cut.
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("hostBefore");
        QTest::addColumn<Lists>("before");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QStringList>("draw");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("logLeft");

        const QString ann = u"Ann: "_s + S;
        const QString gotchaBob = esp(u"Bob"_s, RW::kGotcha);
        QTest::newRow("host learned, Bob registered")
            << QStringList{u"Old: hi"_s, ann, ann, u"Cy: hello all"_s, u"ESP from Bob: $"_s} << QString() << Lists()
            << u"Ann"_s << QStringList{u"Bob"_s} << QStringList{u"Bob"_s} << QStringList{gotchaBob}
            << lines({u"Cy: hello all"_s, u"ESP from Bob: $"_s});
        QTest::newRow("registration right after the marker")
            << QStringList{ann, ann, u"ESP from Bob: $"_s} << QString() << Lists() << u"Ann"_s << QStringList{u"Bob"_s}
            << QStringList{u"Bob"_s} << QStringList{gotchaBob} << u"ESP from Bob: $"_s;
        QTest::newRow("registration before the last marker is not collected")
            << QStringList{u"ESP from Old: $"_s, ann, ann, u"ESP from Bob: $"_s} << QString() << Lists() << u"Ann"_s
            << QStringList{u"Bob"_s} << QStringList{u"Bob"_s} << QStringList{gotchaBob} << u"ESP from Bob: $"_s;
        // With the host Zed known, Ann's marker is a player's line: it cuts nothing away.
        QTest::newRow("a player's start line does not make a host")
            << QStringList{ann, u"ESP from Bob: $"_s} << u"Zed"_s << Lists().on(Roster::Players, {u"Ann"_s}) << u"Zed"_s
            << QStringList{u"Ann"_s, u"Bob"_s} << QStringList{u"Bob"_s} << QStringList{gotchaBob}
            << lines({ann, u"ESP from Bob: $"_s});
        // Only Ann's lines cut here. Mal's marker stays in the log as an ordinary line, so Bob,
        // who registered before it, is still collected.
        QTest::newRow("a player's marker after the host's cuts away no registration")
            << QStringList{ann, ann, u"ESP from Bob: $"_s, u"Mal: "_s + S, u"ESP from Cy: $"_s} << u"Ann"_s << Lists()
            << u"Ann"_s << QStringList{u"Bob"_s, u"Cy"_s} << QStringList{u"Bob"_s, u"Cy"_s}
            << QStringList{gotchaBob, esp(u"Cy"_s, RW::kGotcha)}
            << lines({u"ESP from Bob: $"_s, u"Mal: "_s + S, u"ESP from Cy: $"_s});
        QTest::newRow("a player quoting the host's line is not the host")
            << QStringList{ann, u"ESP from Bob: $"_s, u"Mal: Ann: "_s + S, u"ESP to Mal: "_s + S} << u"Ann"_s
            << Lists() << u"Ann"_s << QStringList{u"Bob"_s} << QStringList{u"Bob"_s} << QStringList{gotchaBob}
            << lines({u"ESP from Bob: $"_s, u"Mal: Ann: "_s + S, u"ESP to Mal: "_s + S});
        // The counterpart to the rows above: without a known host, Mal's marker cuts as well, so
        // Bob's registration is gone, and Mal, named by the last host line, becomes the host.
        QTest::newRow("no host known: any marker counts, as before")
            << QStringList{ann, u"ESP from Bob: $"_s, u"Mal: "_s + S, u"ESP from Cy: $"_s} << QString() << Lists()
            << u"Mal"_s << QStringList{u"Cy"_s} << QStringList{u"Cy"_s} << QStringList{esp(u"Cy"_s, RW::kGotcha)}
            << u"ESP from Cy: $"_s;
        // Both spellings match the listed Bob, so neither is added, and the list keeps the
        // spelling it has.
        QTest::newRow("listed name in another letter case gets no answer")
            << QStringList{ann, u"ESP from BOB: $"_s, u"ESP from bob: $"_s} << QString()
            << Lists().on(Roster::Players, {u"Bob"_s})
            << u"Ann"_s << QStringList{u"Bob"_s} << QStringList{} << QStringList{}
            << lines({u"ESP from BOB: $"_s, u"ESP from bob: $"_s});
        QTest::newRow("drawn or winning already: passed over")
            << QStringList{ann, u"ESP from Cy: $"_s, u"ESP from Dee: $"_s} << QString()
            << Lists().on(Roster::Drawn, {u"Cy"_s}).on(Roster::Winners, {u"Dee"_s}) << u"Ann"_s << QStringList{}
            << QStringList{} << QStringList{}
            << lines({u"ESP from Cy: $"_s, u"ESP from Dee: $"_s});
        // With the next row this shows what the answer depends on. Dee joins the Players list in
        // both but does not newly join the Draw List in either, and no message is sent.
        QTest::newRow("on the Draw List only: Players list, no answer")
            << QStringList{ann, u"ESP from Dee: $"_s} << QString() << Lists().on(Roster::Draw, {u"Dee"_s}) << u"Ann"_s
            << QStringList{u"Dee"_s} << QStringList{u"Dee"_s} << QStringList{} << u"ESP from Dee: $"_s;
        QTest::newRow("a door-prize winner: Players list, no answer")
            << QStringList{ann, u"ESP from Dee: $"_s} << QString() << Lists().on(Roster::DPWinners, {u"Dee"_s}) << u"Ann"_s
            << QStringList{u"Dee"_s} << QStringList{} << QStringList{} << u"ESP from Dee: $"_s;
        QTest::newRow("dollar after other words registers the sender")
            << QStringList{ann, u"ESP from Bob: add me please: $"_s} << QString() << Lists() << u"Ann"_s
            << QStringList{u"Bob"_s} << QStringList{u"Bob"_s} << QStringList{gotchaBob}
            << u"ESP from Bob: add me please: $"_s;
        // The cut does not care about empty lines but the walk does: Cy's line stays in the log
        // and yet registers nobody.
        QTest::newRow("an empty line ends the walk")
            << QStringList{ann, u"ESP from Bob: $"_s, QString(), u"ESP from Cy: $"_s} << QString() << Lists()
            << u"Ann"_s << QStringList{u"Bob"_s} << QStringList{u"Bob"_s} << QStringList{gotchaBob}
            << lines({u"ESP from Bob: $"_s, QString(), u"ESP from Cy: $"_s});
        QTest::newRow("first line empty: nothing found, nothing cut")
            << QStringList{QString(), ann, u"ESP from Bob: $"_s} << QString() << Lists() << QString() << QStringList{}
            << QStringList{} << QStringList{} << lines({QString(), ann, u"ESP from Bob: $"_s});
        // FindHostName cuts the log to nothing; CollectRegs, handed nothing, fetches the log
        // afresh and, with no first line to walk, leaves it uncut.
        QTest::newRow("marker on the last line: nothing to collect")
            << QStringList{u"ESP from Bob: $"_s, ann} << QString() << Lists() << u"Ann"_s << QStringList{}
            << QStringList{} << QStringList{} << lines({u"ESP from Bob: $"_s, ann});
        // Cy's line is the last host line and so names the host; it also holds the last marker, so
        // the cut goes past it. The dollar sent to Bob is the host's own message and registers
        // nobody.
        QTest::newRow("ESP to lines register nobody but can name the host")
            << QStringList{ann, u"ESP to Cy: "_s + S, u"ESP to Bob: $"_s} << QString() << Lists() << u"Cy"_s
            << QStringList{} << QStringList{} << QStringList{} << u"ESP to Bob: $"_s;
        // The bracketed name is refused both as host and as player, so the host stays unknown.
        // With no host known, its marker still cuts.
        QTest::newRow("the chat client's notices are nobody")
            << QStringList{u"<system>: "_s + S, u"ESP from <system>: $"_s, u"Bob: $"_s} << QString() << Lists()
            << QString() << QStringList{} << QStringList{} << QStringList{}
            << lines({u"ESP from <system>: $"_s, u"Bob: $"_s});
        // The chat client names a sender; only what could be a player's name registers.
        const QStringList odd{u"ESP from "_s + QString(PlayerName::kLongest + 1, u'a') + u": $"_s,
                              u"ESP from Bo\tb: $"_s, u"ESP from Bo\u0081b: $"_s,
                              u"ESP from ESP to Cy: $"_s, u"ESP from Bob: $"_s};
        // The four refused senders are a name one character too long, one with a tab, one with a
        // control character above ASCII, and one that itself begins like a private message. Bob
        // comes last to show that the walk goes on past them.
        QTest::newRow("a sender named with more than a name registers nobody")
            << (QStringList{ann} + odd) << QString() << Lists() << u"Ann"_s << QStringList{u"Bob"_s}
            << QStringList{u"Bob"_s} << QStringList{gotchaBob} << lines(odd);
        // Answers follow the log, cy before Bob, while the lists are sorted, Bob before cy. Bob's
        // second line finds him listed and gets no second answer.
        QTest::newRow("several, answered once each in log order, listed sorted")
            << QStringList{ann, u"ESP from cy: $"_s, u"ESP from Bob: $"_s, u"ESP from Bob: $"_s} << QString()
            << Lists() << u"Ann"_s << QStringList{u"Bob"_s, u"cy"_s} << QStringList{u"Bob"_s, u"cy"_s}
            << QStringList{esp(u"cy"_s, RW::kGotcha), gotchaBob}
            << lines({u"ESP from cy: $"_s, u"ESP from Bob: $"_s, u"ESP from Bob: $"_s});
    }
    void getRegs()
    {
        QFETCH(QStringList, log);
        QFETCH(QString, hostBefore);
        QFETCH(Lists, before);
        QFETCH(QString, host);
        QFETCH(QStringList, players);
        QFETCH(QStringList, draw);
        QFETCH(QStringList, sent);
        QFETCH(QString, logLeft);

        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        before.putOn(ui);
        fixture.window->hostName = hostBefore;
        fixture.setChatLog(log);
        ui.Command1->setEnabled(true); // as New Game leaves it
        // A snapshot left by an earlier row would satisfy the check for the file below, so it is
        // removed before the click.
        QFile::remove(recoveryPath());

        // The click returns only when the whole command has ended, its waits for the log included,
        // so the results can be read straight away.
        ConsoleFixture::click(ui.Command1);

        QCOMPARE(fixture.window->hostName, host);
        QCOMPARE(NameList::Names(ui.lstAvatars), players);
        QCOMPARE(NameList::Names(ui.lstDraw), draw);
        QCOMPARE(fixture.transcript(true), sent);
        QCOMPARE(modDAPI::link().ChatLogText, logLeft);
        QVERIFY2(ui.Command1->isEnabled(), "Get Regs is enabled again at its end");
        // Draw Name depends on the Players list alone: a row where nobody is listed must leave it
        // disabled.
        QCOMPARE(ui.Command5->isEnabled(), !players.isEmpty());
        QVERIFY2(QFile::exists(recoveryPath()), "Get Regs rewrites the recovery snapshot");
        // The button's own fetch and one for each of the two walkers.
        QCOMPARE(fixture.chat.count(Op::GetAllText), 3);
    }

    void getDPRegs_data()
    {
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<Lists>("before");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QStringList>("draw");
        QTest::addColumn<QStringList>("sent");

        const QString ann = u"Ann: "_s + S;
        const QString annDP = u"Ann: "_s + DP;
        // Being on the Players list is no bar here; the rows below show that being on the Draw
        // List or among the door-prize winners is.
        QTest::newRow("a game player joins the drawing")
            << QStringList{ann, annDP, u"ESP from Bob: $"_s} << Lists().on(Roster::Players, {u"Bob"_s}) << u"Ann"_s
            << QStringList{u"Bob"_s} << QStringList{esp(u"Bob"_s, RW::kGotcha)};
        QTest::newRow("a door-prize winner is passed over")
            << QStringList{annDP, u"ESP from Bob: $"_s} << Lists().on(Roster::DPWinners, {u"Bob"_s}) << QString()
            << QStringList{} << QStringList{};
        QTest::newRow("already on the Draw List, in another case")
            << QStringList{annDP, u"ESP from bob: $"_s} << Lists().on(Roster::Draw, {u"Bob"_s}) << QString()
            << QStringList{u"Bob"_s} << QStringList{};
        // The system notice comes after the marker and has the form of a registration, but its
        // name is not acceptable, so only Bob joins.
        QTest::newRow("only after the last door-prize marker")
            << QStringList{annDP, u"ESP from Old: $"_s, annDP, u"ESP from Bob: $"_s, u"ESP from <system>: $"_s}
            << Lists() << QString() << QStringList{u"Bob"_s} << QStringList{esp(u"Bob"_s, RW::kGotcha)};
        QTest::newRow("host judged against the Draw List, not the Players list")
            << QStringList{ann, annDP} << Lists().on(Roster::Players, {u"Ann"_s}) << u"Ann"_s << QStringList{} << QStringList{};
        // With the row above this shows which list counts for Get DP Regs: Ann on the Players list
        // can be the host, Ann on the Draw List cannot, and the host stays unknown.
        QTest::newRow("a host on the Draw List is not taken")
            << QStringList{ann, annDP} << Lists().on(Roster::Draw, {u"Ann"_s}) << QString() << QStringList{u"Ann"_s}
            << QStringList{};
    }
    void getDPRegs()
    {
        QFETCH(QStringList, log);
        QFETCH(Lists, before);
        QFETCH(QString, host);
        QFETCH(QStringList, draw);
        QFETCH(QStringList, sent);

        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        before.putOn(ui);
        fixture.setChatLog(log);
        QFile::remove(recoveryPath());
        // Kept for comparison, since this command must add nobody to the game itself.
        const QStringList playersBefore = NameList::Names(ui.lstAvatars);

        ConsoleFixture::click(ui.Command13);

        QCOMPARE(fixture.window->hostName, host);
        QCOMPARE(NameList::Names(ui.lstDraw), draw);
        QCOMPARE(NameList::Names(ui.lstAvatars), playersBefore);
        QCOMPARE(fixture.transcript(true), sent);
        QVERIFY2(ui.Command13->isEnabled(), "Get DP Regs is enabled again at its end");
        // The first row has Bob on the Players list and the button must still be disabled
        // afterwards, so this command does not work it out anew.
        QVERIFY2(!ui.Command5->isEnabled(), "Get DP Regs leaves the game's Draw Name alone");
        QVERIFY2(QFile::exists(recoveryPath()), "Get DP Regs rewrites the recovery snapshot");
    }

    // A player who says the door-prize marker once the host is known cuts away nobody.
    void playersDoorPrizeMarkerCutsNothing()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        // Knowing the host beforehand is what makes the difference: only Ann's marker cuts, so Bob
        // stays although Mal's marker stands after his line.
        fixture.window->hostName = u"Ann"_s;
        fixture.setChatLog({u"Ann: "_s + DP, u"ESP from Bob: $"_s, u"Mal: "_s + DP, u"ESP from Cy: $"_s});
        ConsoleFixture::click(ui.Command13);
        QCOMPARE(fixture.window->hostName, u"Ann"_s);
        QCOMPARE(NameList::Names(ui.lstDraw), (QStringList{u"Bob"_s, u"Cy"_s}));
        QCOMPARE(modDAPI::link().ChatLogText, lines({u"ESP from Bob: $"_s, u"Mal: "_s + DP, u"ESP from Cy: $"_s}));
    }

    void getRegsIsDisabledWhileItWaits()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        fixture.chat.setDeliversLog(false);
        ui.Command1->setEnabled(true);
        // Stays empty if the probe below never runs, so the test cannot pass without having looked
        // at the button during the wait.
        std::optional<bool> enabledDuringWait;
        fixture.chat.setDuringRequest([&](const InProcessChatClient::Request &request) {
            // The request is made before the wait begins. A zero timer fires when events are next
            // handled, which is inside the wait, and that is the moment to look at the button.
            if (request.op == Op::GetAllText)
                QTimer::singleShot(0, [&] { enabledDuringWait = ui.Command1->isEnabled(); });
        });
        ConsoleFixture::click(ui.Command1);
        QCOMPARE(enabledDuringWait, std::optional(false));
        QVERIFY(ui.Command1->isEnabled());
    }

    // The chat client may never send a usable log: Get Regs gives up after its limit, is
    // enabled again and tells the host outside the room; nothing else changes.
    void getRegsGivesUpWaitingForTheLog_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("log never delivered") << 0;
        QTest::newRow("log of line breaks only") << 1;
        QTest::newRow("request refused") << 2;
    }
    void getRegsGivesUpWaitingForTheLog()
    {
        QFETCH(int, how);
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        if (how == 0)
            fixture.chat.setDeliversLog(false);
        // Four line breaks and the closing NUL make 9 bytes: something arrives, but there is no
        // text in it, so the wait must go on to its limit.
        if (how == 1)
            fixture.chat.setDeliveredLog(QByteArray("\r\n\r\n\r\n\r\n\0", 9));
        // The client answers with a failing status and delivers nothing. This must end in the same
        // way as a log that never comes.
        if (how == 2) {
            fixture.chat.setDeliversLog(false);
            fixture.chat.setDefaultStatuses({QByteArrayLiteral("-1")});
        }
        // A name already listed, to show that giving up leaves the lists as they were.
        NameList::AddSorted(ui.lstAvatars, u"Ann"_s);
        ui.Command1->setEnabled(true);
        QFile::remove(recoveryPath());

        const qint64 started = modUtil::ClockMs();
        ConsoleFixture::click(ui.Command1);

        // Only the lower bound is checked: the command must not give up early, but a slow machine
        // may take longer.
        QVERIFY(modUtil::ClockMs() - started >= static_cast<qint64>(kChatLogWaitSeconds * 1000));
        QVERIFY2(ui.Command1->isEnabled(), "Get Regs can be clicked again");
        QCOMPARE(fixture.boxes.count(RecordingMessageBoxes::Kind::Notice), 1);
        QVERIFY(fixture.boxes.shown.constLast().text.contains(u"Get Regs"_s));
        QCOMPARE(fixture.transcript(), QStringList{});
        QCOMPARE(NameList::Names(ui.lstAvatars), QStringList{u"Ann"_s});
        QVERIFY2(!QFile::exists(recoveryPath()), "nothing was collected, so nothing is saved");
        // Just the button's own fetch; a full round makes three, so this shows that neither walker
        // was started.
        QCOMPARE(fixture.chat.count(Op::GetAllText), 1);
    }

    // Checked after New Game, AutoReg runs Get Regs at once and then after every 10-second
    // pause; unchecked during a pause, the loop ends when that pause is over.
    void autoRegRepeatsUntilUnchecked()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        fixture.setChatLog({u"Ann: "_s + S, u"ESP from Bob: $"_s});
        ui.Command1->setEnabled(true);
        QList<qint64> roundStarts;
        // A round fetches the log three times, as getRegs checks, so choosing requests by their
        // count modulo 3 notes one time for each round.
        fixture.chat.setDuringRequest([&](const InProcessChatClient::Request &request) {
            if (request.op == Op::GetAllText && fixture.chat.count(Op::GetAllText) % 3 == 1)
                roundStarts << modUtil::ClockMs();
        });
        // Has to be set up before AutoReg is checked, because that trigger returns only after the
        // loop has ended. Unchecking in the third pause lets three rounds run.
        duringPause(fixture, RegistrationCommands::kAutoRegSeconds, 3, [&] { ConsoleFixture::trigger(ui.mnuAutoReg); });

        ConsoleFixture::trigger(ui.mnuAutoReg);

        QVERIFY(!ui.mnuAutoReg->isChecked());
        // Bob is answered in the first round only; in the later ones he is on the lists already
        // and the rounds add nothing but their pauses.
        const QStringList expected{esp(u"Bob"_s, RW::kGotcha), u"pause 10"_s, u"pause 10"_s, u"pause 10"_s};
        QCOMPARE(fixture.transcript(true), expected);
        QCOMPARE(roundStarts.size(), 3);
        for (qsizetype i = 1; i < roundStarts.size(); ++i)
            QVERIFY2(roundStarts[i] - roundStarts[i - 1] >= 10000, "rounds are 10 seconds apart at least");
        QVERIFY(ui.Command1->isEnabled());
    }

    // Before the first New Game Get Regs is disabled: checking AutoReg starts nothing, and
    // the loop starts at the end of the next New Game.
    void autoRegBeforeNewGameWaitsForIt()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        fixture.setChatLog({u"Ann: "_s + S, u"ESP from Bob: $"_s});

        // This trigger returns at once, since no loop starts while Get Regs is disabled. The box
        // is checked, but no log is asked for and nothing is said.
        ConsoleFixture::trigger(ui.mnuAutoReg);
        QVERIFY(ui.mnuAutoReg->isChecked());
        QCOMPARE(fixture.chat.count(Op::GetAllText), 0);
        QCOMPARE(fixture.transcript(), QStringList{});

        // Unchecks AutoReg in the second pause of the loop that the click below starts; without it
        // the click would not return.
        duringPause(fixture, RegistrationCommands::kAutoRegSeconds, 2, [&] { ConsoleFixture::trigger(ui.mnuAutoReg); });
        ConsoleFixture::click(ui.Command2);

        // What New Game says before this line is cut off, so the comparison starts at its last
        // message and shows that the first round comes only after it.
        const QStringList tail = fixture.transcript(true).mid(fixture.transcript(true).indexOf(
            u"say|Orvick|Please ESP me a $ to get on the list!"_s));
        const QStringList expected{u"say|Orvick|Please ESP me a $ to get on the list!"_s, esp(u"Bob"_s, RW::kGotcha),
                                   u"pause 10"_s, u"pause 10"_s};
        QCOMPARE(tail, expected);
        QCOMPARE(NameList::Names(ui.lstAvatars), QStringList{u"Bob"_s});
    }

    // Unchecking and checking AutoReg inside a loop's pause starts a second loop on top of the
    // first; the first goes on only once the second has ended, and then sees AutoReg off.
    void autoRegLoopStartedInsideAnothersPause()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        fixture.setChatLog({u"Ann: "_s + S, u"ESP from Bob: $"_s});
        ui.Command1->setEnabled(true);
        QStringList events;
        int tenSecondPauses = 0;
        // Takes the observer's place to count the pauses, so it passes each one on to notePause
        // itself to keep the recording complete. The locals it captures by reference live until
        // the outer trigger returns, and no loop outlasts that.
        modUtil::pauseClock().observer = [&](double seconds) {
            fixture.chat.notePause(seconds);
            if (seconds != RegistrationCommands::kAutoRegSeconds)
                return;
            ++tenSecondPauses;
            if (tenSecondPauses == 1) {
                // The timer runs the two triggers from inside the pause, when events are handled.
                // The second trigger does not return until the upper loop is over, so the line
                // after it marks that loop's end.
                QTimer::singleShot(0, [&] {
                    ConsoleFixture::trigger(ui.mnuAutoReg); // off
                    ConsoleFixture::trigger(ui.mnuAutoReg); // on: a loop on top, to its end
                    events << u"upper loop ended"_s;
                });
            } else if (tenSecondPauses == 3) {
                // The third pause belongs to the upper loop. Switching AutoReg off here ends that
                // loop first, and then the lower one as it comes out of its first pause.
                QTimer::singleShot(0, [&] { ConsoleFixture::trigger(ui.mnuAutoReg); });
            }
        };
        fixture.chat.setDuringRequest([&](const InProcessChatClient::Request &request) {
            if (request.op == Op::GetAllText && fixture.chat.count(Op::GetAllText) % 3 == 1)
                events << u"round"_s;
        });

        ConsoleFixture::trigger(ui.mnuAutoReg);
        events << u"lower loop ended"_s;

        // One round comes from the lower loop before its pause and two from the upper loop. The
        // lower loop adds no round after waking, and its end is noted last.
        const QStringList expected{u"round"_s, u"round"_s, u"round"_s, u"upper loop ended"_s, u"lower loop ended"_s};
        QCOMPARE(events, expected);
        QCOMPARE(tenSecondPauses, 3);
        // Without the argument the transcript leaves out the pauses. What remains is a single
        // answer, as the upper loop's rounds find Bob listed.
        QCOMPARE(fixture.transcript(), QStringList{esp(u"Bob"_s, RW::kGotcha)});
    }

    // Under AutoReg a round without a log does not stop the loop: it goes on with its next round.
    void autoRegGoesOnWhenTheLogDoesNotCome()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        fixture.chat.setDeliversLog(false);
        ui.Command1->setEnabled(true);
        duringPause(fixture, RegistrationCommands::kAutoRegSeconds, 2, [&] { ConsoleFixture::trigger(ui.mnuAutoReg); });

        ConsoleFixture::trigger(ui.mnuAutoReg);

        // A round without a log stops after the button's own fetch, so two fetches mean two
        // rounds, and each of them tells the host once.
        QCOMPARE(fixture.chat.count(Op::GetAllText), 2);
        QCOMPARE(fixture.boxes.count(RecordingMessageBoxes::Kind::Notice), 2);
        QVERIFY(fixture.boxes.shown.constLast().text.contains(u"AutoReg"_s));
        QVERIFY(ui.Command1->isEnabled());
    }

    // Closing the window while AutoReg pauses ends the loop rather than letting it spin.
    void closingTheWindowEndsAutoReg()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        fixture.setChatLog({u"Ann: "_s + S});
        ui.Command1->setEnabled(true);
        duringPause(fixture, RegistrationCommands::kAutoRegSeconds, 1, [&] { fixture.window->close(); });

        ConsoleFixture::trigger(ui.mnuAutoReg);

        // The box is still checked, so the loop cannot have ended by being switched off: closing
        // the window ended it. Three fetches are one full round, so no other began.
        QVERIFY(ui.mnuAutoReg->isChecked());
        QCOMPARE(fixture.chat.count(Op::GetAllText), 3);
        QCOMPARE(fixture.boxes.count(RecordingMessageBoxes::Kind::Notice), 0);
    }
};

// Runs the private slots in the order of their declaration, each with the rows of its _data slot
// if it has one, and gives the event loop that the timers above depend on an application to run
// in.
QTEST_MAIN(RegistrationTest)
#include "tst_registration.moc"
