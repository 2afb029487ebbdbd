#pragma once

#include "record/RecordTable.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QSet>

#include <utility>

class RecordLoader;

// The rows of the record as the table shows them, read from the loader's lines only when they
// are shown: a table of half a million lines holds no text of its own, and a screenful is
// read at a time.
class RecordTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Time, Event, Name, Details, Columns };

    RecordTableModel(const RecordLoader &loader, QObject *parent = nullptr);

    // The loader has read more lines: they are shown, and the line that was still being
    // written, if any, is read again.
    void grew();
    // The loader started anew.
    void restart();
    // The lines (file, number from 1) changed by hand after a seal.
    void setChangedByHand(QSet<std::pair<int, int>> lines);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A row as the table and the CSV give it.
    RecordTable::Row rowAt(int row) const;

private:
    const RecordLoader &loader_;
    int rows_ = 0;
    QSet<std::pair<int, int>> byHand_;
    mutable QCache<int, RecordTable::Row> shown_;
};
