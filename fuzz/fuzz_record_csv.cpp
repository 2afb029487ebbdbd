// The game record's table as CSV, from any bytes taken as a record: every field comes back
// whole from an RFC 4180 reader but for the guard, and no field begins like a formula.
#include "FuzzCheck.h"
#include "record/JournalLines.h"
#include "record/RecordTable.h"

#include <cstddef>
#include <cstdint>

namespace {

// The fields of CSV whose every field is quoted; nothing when it is not such CSV.
std::optional<QList<QStringList>> readCsv(const QString &csv)
{
    QList<QStringList> rows;
    QStringList row;
    qsizetype at = 0;
    while (at < csv.size()) {
        if (csv.at(at) != u'"')
            return std::nullopt;
        QString field;
        for (++at;; ++at) {
            if (at >= csv.size())
                return std::nullopt;
            if (csv.at(at) == u'"') {
                if (at + 1 < csv.size() && csv.at(at + 1) == u'"') {
                    field += u'"';
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
            field += csv.at(at);
        }
        row << field;
        if (csv.mid(at, 1) == u",") {
            ++at;
        } else if (csv.mid(at, 2) == u"\r\n") {
            at += 2;
            rows << row;
            row.clear();
        } else {
            return std::nullopt;
        }
    }
    return row.isEmpty() ? std::optional(rows) : std::nullopt;
}

bool beginsLikeAFormula(const QString &field)
{
    return !field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<RecordTable::Row> rows = RecordTable::rowsOf(JournalLines::split(bytes));
    const std::optional<QList<QStringList>> read = readCsv(QString::fromUtf8(RecordTable::toCsv(rows)));
    fuzzCheck(read.has_value(), "the CSV is quoted fields and CR LF rows");
    fuzzCheck(read->size() == rows.size() + 1, "a heading and one row a line");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RecordTable::Row &row = rows.at(i);
        const QStringList fields{row.time, row.event, row.name, row.details};
        fuzzCheck(read->at(i + 1).size() == 4, "four fields a row");
        for (int column = 0; column < 4; ++column) {
            const QString &written = read->at(i + 1).at(column);
            fuzzCheck(!beginsLikeAFormula(written), "no field begins like a formula");
            const QString shown = beginsLikeAFormula(fields.at(column)) ? u'\'' + fields.at(column) : fields.at(column);
            // Text that is not valid UTF-16 does not come back from UTF-8 as it was.
            if (QString::fromUtf8(fields.at(column).toUtf8()) == fields.at(column))
                fuzzCheck(written == shown, "a field comes back whole, but for the guard");
        }
    }
    return 0;
}
