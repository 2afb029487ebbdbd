/*
 * Feeds a Qt view with the record's rows, building a row's text from the loader's bytes when a
 * cell is asked for and keeping recent rows in a small cache. rows_ is the count the views were
 * last told, so cells and row headings answer from it even when the loader already holds more.
 * Whoever drives the loader calls grew() after new lines and restart() after a fresh start; both
 * bring rows_ level again. Cached text includes the changed-by-hand note, so whatever alters a
 * line or that set must drop the cached row too.
 */
#include "record/RecordTableModel.h"

#include "record/JournalLines.h"
#include "record/RecordLoader.h"

namespace {
// Rows kept read: a few screenfuls.
constexpr int kRowsKept = 512;
} // namespace

RecordTableModel::RecordTableModel(const RecordLoader &loader, QObject *parent)
    : QAbstractTableModel(parent), loader_(loader), shown_(kRowsKept)
{
}

void RecordTableModel::grew()
{
    // With 10 rows told and 12 now read, row 9 is refreshed and rows 10 to 11 are inserted; with
    // fewer than 10, the whole model is reset.
    const int now = static_cast<int>(loader_.rows());
    // The last row may have been a line still being written: only it is read again.
    if (rows_ > 0) {
        shown_.remove(rows_ - 1);
        emit dataChanged(index(rows_ - 1, 0), index(rows_ - 1, Columns - 1));
    }
    if (now > rows_) {
        beginInsertRows({}, rows_, now - 1);
        rows_ = now;
        endInsertRows();
    } else if (now < rows_) {
        restart();
    }
}

void RecordTableModel::restart()
{
    beginResetModel();
    shown_.clear();
    byHand_.clear();
    rows_ = static_cast<int>(loader_.rows());
    endResetModel();
}

void RecordTableModel::setChangedByHand(QSet<std::pair<int, int>> lines)
{
    if (lines == byHand_)
        return;
    byHand_ = std::move(lines);
    // The cached rows carry the old notes in their details; left in place, they would give the
    // views the same text again.
    shown_.clear();
    if (rows_ > 0)
        emit dataChanged(index(0, Details), index(rows_ - 1, Details));
}

int RecordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int RecordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

RecordTable::Row RecordTableModel::rowAt(int row) const
{
    // Returned as a copy, because the cache owns its rows and a later insert may delete this one.
    if (const RecordTable::Row *kept = shown_.object(row))
        return *kept;
    const RecordLoader::Row line = loader_.row(row);
    RecordTable::Row cells = RecordTable::rowOf(JournalLines::lineOf(line.number, line.bytes.toByteArray()));
    if (byHand_.contains({line.file, line.number}))
        cells.details += QStringLiteral(" (%1)").arg(RecordTable::kChangedByHand);
    shown_.insert(row, new RecordTable::Row(cells));
    return cells;
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const RecordTable::Row cells = rowAt(index.row());
    switch (index.column()) {
    case Time: return cells.time;
    case Event: return cells.event;
    case Name: return cells.name;
    case Details: return cells.details;
    default: return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        static const QStringList titles{QStringLiteral("Time"), QStringLiteral("Event"), QStringLiteral("Name"),
                                        QStringLiteral("Details")};
        return section >= 0 && section < titles.size() ? QVariant(titles.at(section)) : QVariant();
    }
    if (section < 0 || section >= rows_)
        return {};
    // The rows are numbered as the verdict names the lines: with two days, by day too.
    const RecordLoader::Row line = loader_.row(section);
    const QString number = QString::number(line.number);
    const QStringList names = loader_.names();
    return names.size() > 1 ? names.value(line.file).left(10) + u' ' + number : number;
}
