/*
 * Turns parsed record lines into rows of display text, and such rows into CSV. Each line becomes
 * one row: its time, a caption for the event, the name it concerns and a sentence of details
 * chosen by the event. The captions and details are worked out from the record's event and field
 * names, and a value with no caption is shown as it stands. Nothing is kept between calls but the
 * constant caption tables and the set of characters the CSV writer looks for.
 */
#include "record/RecordTable.h"

#include "record/RecordEvents.h"
#include "text/ListFile.h"
#include "text/NameListNames.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace RecordTable {

namespace {

// Reads a field as text whatever its type: a number as a whole number, a string as it is. A
// missing field, null, array or object gives an empty text, which the callers take as "not there".
// A number with a fraction does not fit toInteger and reads as 0.
QString text(const QJsonObject &record, const QString &field)
{
    const QJsonValue value = record.value(field);
    if (value.isDouble())
        return QString::number(value.toInteger());
    return value.toString();
}

// "A", "A and B", "A, B and C".
QString spokenList(const QStringList &parts)
{
    // One part is returned as it is and an empty list as an empty text; constLast below needs a
    // list that is not empty.
    if (parts.size() < 2)
        return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + parts.constLast();
}

// A list key of the record as the host knows the list; a text that is no key, as it is.
QString listName(const QString &key)
{
    if (const std::optional<ListFile::List> list = ListFile::listOfKey(key))
        return NameList::ShownName(*list);
    return key;
}

// Follows the order of kAllLists, not that of the object, so the lists stand in the same order in
// every row. A count missing from the object leaves the list's name with nothing after it.
QString perList(const QJsonObject &counts)
{
    QStringList parts;
    for (const ListFile::List list : ListFile::kAllLists)
        parts << QStringLiteral("%1 %2").arg(NameList::ShownName(list), text(counts, ListFile::keyOf(list)));
    return parts.join(QStringLiteral(", "));
}

// A value of the record in the words of the menu or button it came from.
QString captionOf(const QString &value)
{
    using namespace RecordEvents;
    static const QHash<QString, QString> captions{
        {kGameKind, QStringLiteral("for the game")},
        {kDoorPrizeKind, QStringLiteral("for the door prizes")},
        {kInOrder, QStringLiteral("In Order")},
        {kPlayersChoice, QStringLiteral("Player's Choice")},
        {kAttack, QStringLiteral("Attack")},
        {kDefence, QStringLiteral("Defense")},
    };
    return captions.value(value, value);
}

// Builds the details from the fields that go with each event. An event with no branch here, such
// as `host`, `run-start` or one not known, has empty details.
QString detailsOf(const QString &event, const QJsonObject &record)
{
    using namespace RecordEvents;
    if (event == kNewGame || event == kStartDraw)
        return QStringLiteral("theme ") + text(record, QStringLiteral("theme"));
    if (event == kRegistration) {
        QStringList lists;
        for (const QJsonValue &list : record.value(QStringLiteral("lists")).toArray())
            lists << listName(list.toString());
        // Both texts go in with one call of arg, so a "%2" inside the first is not taken for a
        // place to fill.
        return QStringLiteral("%1, on %2").arg(captionOf(text(record, QStringLiteral("kind"))), spokenList(lists));
    }
    // The size of the pool is counted from its names, not read from a field. A door-prize draw
    // with index 3, a pool of 40, mode `players-choice`, slot 2 and prize Mug reads "index 3 of
    // 40, Player's Choice, slot 2: Mug".
    if (event == kDraw || event == kDoorPrizeDraw) {
        QString details = QStringLiteral("index %1 of %2")
                              .arg(text(record, QStringLiteral("index")))
                              .arg(record.value(QStringLiteral("pool")).toArray().size());
        if (event == kDoorPrizeDraw) {
            details += QStringLiteral(", %1").arg(captionOf(text(record, QStringLiteral("mode"))));
            // A slot that is missing or null is left out, rather than shown as an empty number.
            if (record.value(QStringLiteral("slot")).isDouble())
                details += QStringLiteral(", slot ") + text(record, QStringLiteral("slot"));
            details += QStringLiteral(": ") + text(record, QStringLiteral("prize"));
        }
        return details;
    }
    if (event == kReset || event == kClear || event == kRecover || event == kLoadLists)
        return perList(record.value(QStringLiteral("counts")).toObject());
    // changeFields writes an empty key as null, which text gives back as empty, so that side is
    // left out: a change with only `to` reads "to" and the list's name.
    if (event == kMove || event == kRemove || event == kAdd) {
        QStringList parts;
        if (const QString from = text(record, QStringLiteral("from")); !from.isEmpty())
            parts << QStringLiteral("from ") + listName(from);
        if (const QString to = text(record, QStringLiteral("to")); !to.isEmpty())
            parts << QStringLiteral("to ") + listName(to);
        return parts.join(u' ');
    }
    if (event == kRoll)
        return QStringLiteral("%1 %2, theme %3")
            .arg(captionOf(text(record, QStringLiteral("side"))), text(record, QStringLiteral("value")),
                 text(record, QStringLiteral("theme")));
    if (event == kSeal)
        return QStringLiteral("seal ") + text(record, QStringLiteral("seal"));
    if (event == kReveal)
        return QStringLiteral("seed ") + text(record, QStringLiteral("seed"));
    if (event == kBeaconClose)
        return QStringLiteral("draw %1, %2 names, round %3")
            .arg(record.value(QStringLiteral("draw")).toInteger())
            .arg(record.value(QStringLiteral("count")).toInteger())
            .arg(record.value(QStringLiteral("round")).toInteger());
    // The reason is joined on after arg has run, so a percent sign in it stays as written.
    if (event == kBeaconOff)
        return QStringLiteral("draw %1: ").arg(record.value(QStringLiteral("draw")).toInteger()) +
               text(record, QStringLiteral("reason"));
    if (event == kCutLine)
        return QStringLiteral("the line before, cut short by a crash: ") + text(record, QStringLiteral("sha256"));
    return {};
}

// The event as the host knows it: the command that wrote it, or what it did.
QString eventCaption(const QString &event)
{
    using namespace RecordEvents;
    static const QHash<QString, QString> captions{
        {kNewGame, QStringLiteral("New Game")},
        {kStartDraw, QStringLiteral("Start Draw")},
        {kRegistration, QStringLiteral("Registration")},
        {kDraw, QStringLiteral("Draw Name")},
        {kDoorPrizeDraw, QStringLiteral("Door-prize draw")},
        {kReset, QStringLiteral("Reset List")},
        {kClear, QStringLiteral("Clear List")},
        {kRecover, QStringLiteral("Recover Game")},
        {kLoadLists, QStringLiteral("Load Players Lists")},
        {kMove, QStringLiteral("Moved")},
        {kRemove, QStringLiteral("Removed")},
        {kAdd, QStringLiteral("Add Player")},
        {kRoll, QStringLiteral("Roll")},
        {kSeal, QStringLiteral("Draws sealed")},
        {kReveal, QStringLiteral("Seed revealed")},
        {kBeaconClose, QStringLiteral("Pool closed for a beacon round")},
        {kBeaconOff, QStringLiteral("Beacon draw called off")},
        {kHost, QStringLiteral("Host learned")},
        {kCutLine, QStringLiteral("Cut line marked")},
        {kRunStart, QStringLiteral("Brimlow started")},
    };
    // An event without a caption is shown under its own name, so its row still says what was
    // recorded.
    return captions.value(event, event);
}

// Every field is quoted, so commas and line ends inside it do not split the row. A quote is
// doubled: Al "Ace" becomes "Al ""Ace""".
QString csvField(const QString &field)
{
    QString quoted = field;
    quoted.replace(u'"', QStringLiteral("\"\""));
    // A spreadsheet runs a field that begins like a formula: a name is data, never a formula.
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    // The apostrophe goes inside the quotes: =1+1 is written as "'=1+1". A field such as -5 gets
    // one too, since only the first character is looked at.
    if (!quoted.isEmpty() && kFormulaStarts.contains(quoted.front()))
        quoted.prepend(u'\'');
    return u'"' + quoted + u'"';
}

} // namespace

Row rowOf(const JournalLines::Line &line)
{
    // A line that gave no record still gets a row, with its raw bytes as the details and no time
    // or name.
    if (!line.record)
        return {{}, kCutLine, {}, QString::fromUtf8(line.bytes)};
    const QJsonObject &record = *line.record;
    const QString event = text(record, QStringLiteral("event"));
    const QDateTime when = QDateTime::fromString(text(record, QStringLiteral("t")), Qt::ISODateWithMs);
    // The first of `name`, `winner` and `host` that is not empty is shown; a null counts as empty.
    QString name = text(record, QStringLiteral("name"));
    if (name.isEmpty())
        name = text(record, QStringLiteral("winner"));
    if (name.isEmpty())
        name = text(record, QStringLiteral("host"));
    // The time is shown in the computer's own time zone and without the date, so rows after
    // midnight start again from 00. A `t` that cannot be read leaves the time empty.
    return {when.isValid() ? when.toLocalTime().toString(QStringLiteral("HH:mm:ss")) : QString(), eventCaption(event),
            name, detailsOf(event, record)};
}

QList<Row> rowsOf(const QList<JournalLines::Line> &lines)
{
    QList<Row> rows;
    rows.reserve(lines.size());
    for (const JournalLines::Line &line : lines)
        rows.append(rowOf(line));
    return rows;
}

// Writes a heading line and then the rows in their order, each closed by CR LF, as UTF-8. With no
// rows, the heading is still written.
QByteArray toCsv(const QList<Row> &rows)
{
    QString out = QStringLiteral("\"time\",\"event\",\"name\",\"details\"\r\n");
    for (const Row &row : rows) {
        out += QStringList{csvField(row.time), csvField(row.event), csvField(row.name), csvField(row.details)}.join(u',');
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

} // namespace RecordTable
