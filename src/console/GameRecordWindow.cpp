#include "console/GameRecordWindow.h"

#include "files/SafeFile.h"
#include "record/GameRecord.h"
#include "record/Journal.h"
#include "record/JournalCheck.h"
#include "record/JournalLines.h"
#include "record/RecordEvening.h"
#include "record/RecordTable.h"
#include "window/FileDialogs.h"
#include "window/MessageBoxes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A day's record that has grown past this is not a record Brimlow wrote.
constexpr qint64 kMaxRecordBytes = qint64{512} * 1024 * 1024;
} // namespace

GameRecordWindow::GameRecordWindow(GameRecord &record, FileDialogs &fileDialogs, MessageBoxes &messageBoxes,
                                   QWidget *parent)
    : QWidget(parent, Qt::Window), record_(record), fileDialogs_(fileDialogs), messageBoxes_(messageBoxes)
{
    setObjectName(QStringLiteral("frmGameRecord"));
    setWindowTitle(kTitle);
    resize(760, 460);

    lblVerdict = new QLabel(this);
    lblVerdict->setObjectName(QStringLiteral("lblVerdict"));
    lblVerdict->setWordWrap(true);
    lblVerdict->setTextInteractionFlags(Qt::TextSelectableByMouse);

    tblEvents = new QTableWidget(0, 4, this);
    tblEvents->setObjectName(QStringLiteral("tblEvents"));
    tblEvents->setHorizontalHeaderLabels(
        {QStringLiteral("Time"), QStringLiteral("Event"), QStringLiteral("Name"), QStringLiteral("Details")});
    tblEvents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblEvents->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The row numbers (the vertical header) are the record's line numbers, which the verdict
    // refers to.
    // One line a row: a long seal or prize line is cut short, and shown whole on pointing at it.
    tblEvents->setWordWrap(false);
    // The columns are sized once, by the longest time and event there are, not by measuring
    // every row of a day of thousands of registrations.
    const QFontMetrics metrics = tblEvents->fontMetrics();
    const int padding = metrics.averageCharWidth() * 2;
    tblEvents->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("00:00:00")) + padding);
    tblEvents->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("Load Players Lists")) + padding);
    tblEvents->setColumnWidth(2, metrics.averageCharWidth() * 18);
    tblEvents->horizontalHeader()->setStretchLastSection(true);
    tblEvents->setAccessibleName(QStringLiteral("Events of the day"));

    cmdSaveCsv = new QPushButton(QStringLiteral("Save As CSV..."), this);
    cmdSaveCsv->setObjectName(QStringLiteral("cmdSaveCsv"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblVerdict);
    layout->addWidget(tblEvents, 1);
    layout->addWidget(cmdSaveCsv, 0, Qt::AlignRight);

    reloadSoon_.setSingleShot(true);
    reloadSoon_.setInterval(0);
    connect(&reloadSoon_, &QTimer::timeout, this, &GameRecordWindow::Reload);
    connect(&record_.journal(), &Journal::appended, this, [this] { reloadSoon_.start(); });
    connect(&record_, &GameRecord::sealChanged, this, [this] { reloadSoon_.start(); });
    connect(cmdSaveCsv, &QPushButton::clicked, this, &GameRecordWindow::SaveCsv_Click);
    Reload();
}

namespace {

// The day's file as the evening reads it: nothing when it does not exist or cannot be read,
// and the reason in `failure` when it cannot.
RecordEvening::DayFile dayFile(const QString &path, QString &failure)
{
    if (!QFile::exists(path))
        return {path, {}};
    SafeFile::Contents contents = SafeFile::read(path, kMaxRecordBytes);
    if (!contents.ok()) {
        failure = contents.failure->describe();
        return {path, {}};
    }
    return {path, std::move(contents.bytes)};
}

} // namespace

void GameRecordWindow::Reload()
{
    const QString todaysPath = record_.journal().todaysPath();
    const QDate today = QDate::fromString(QFileInfo(todaysPath).completeBaseName(), QStringLiteral("yyyy-MM-dd"));
    const QString yesterdaysPath = QDir(record_.journal().folder()).filePath(Journal::fileNameFor(today.addDays(-1)));
    QString failure;
    const RecordEvening::DayFile todays = dayFile(todaysPath, failure);
    const RecordEvening::DayFile yesterdays = dayFile(yesterdaysPath, failure);
    if (!failure.isEmpty()) {
        lblVerdict->setText(QStringLiteral("The record cannot be read: %1").arg(failure));
        return;
    }
    const QList<RecordEvening::DayFile> files =
        RecordEvening::evening(yesterdays, todays, QDateTime::currentDateTimeUtc());
    if (files.isEmpty()) {
        tblEvents->setRowCount(0);
        lblVerdict->setText(QStringLiteral("Nothing has been recorded today yet (%1).").arg(todaysPath));
        return;
    }

    QList<JournalCheck::File> checked;
    for (const RecordEvening::DayFile &file : files)
        checked.append({QFileInfo(file.path).fileName(), file.content});
    const JournalCheck::Report report = JournalCheck::check(
        checked, {record_.sealIsOpen() ? JournalCheck::LastSeal::MayBeOpen : JournalCheck::LastSeal::Revealed, {}});
    const QStringList found = report.text();
    lblVerdict->setText(found.constLast() + u'\n' + found.mid(0, found.size() - 1).join(u'\n'));

    // The lines changed by hand after a seal say so in their row too.
    QSet<std::pair<int, int>> byHand;
    for (const JournalCheck::Finding &finding : report.findings) {
        if (finding.byHand)
            byHand.insert({finding.place.file, finding.place.line});
    }
    QList<RecordTable::Row> rows;
    QStringList rowNames;
    for (int file = 0; file < files.size(); ++file) {
        const QList<JournalLines::Line> lines = JournalLines::split(files.at(file).content);
        for (const JournalLines::Line &line : lines) {
            RecordTable::Row row = RecordTable::rowOf(line);
            if (byHand.contains({file, line.number}))
                row.details += QStringLiteral(" (%1)").arg(kChangedByHand);
            rows.append(std::move(row));
            // The rows are numbered as the verdict names the lines: with two days, by day too.
            const QString number = QString::number(line.number);
            rowNames << (files.size() > 1 ? checked.at(file).name.left(10) + u' ' + number : number);
        }
    }
    tblEvents->setUpdatesEnabled(false);
    tblEvents->setRowCount(static_cast<int>(rows.size()));
    tblEvents->setVerticalHeaderLabels(rowNames);
    for (int row = 0; row < rows.size(); ++row) {
        const RecordTable::Row &cells = rows.at(row);
        const QStringList texts{cells.time, cells.event, cells.name, cells.details};
        for (int column = 0; column < texts.size(); ++column) {
            QTableWidgetItem *item = tblEvents->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                tblEvents->setItem(row, column, item);
            }
            item->setText(texts.at(column));
            item->setToolTip(texts.at(column));
        }
    }
    tblEvents->setUpdatesEnabled(true);
    tblEvents->scrollToBottom();
}

void GameRecordWindow::SaveCsv_Click()
{
    const QString path =
        fileDialogs_.saveFileName(this, QStringLiteral("Save Game Record As CSV"),
                                  QStringLiteral("Comma-separated values (*.csv);;All Files (*)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    QList<RecordTable::Row> rows;
    for (int row = 0; row < tblEvents->rowCount(); ++row) {
        const auto cell = [&](int column) { return tblEvents->item(row, column)->text(); };
        rows.append({cell(0), cell(1), cell(2), cell(3)});
    }
    if (const std::optional<SafeFile::Failure> failure = SafeFile::write(path, RecordTable::toCsv(rows)))
        messageBoxes_.notice(this, kSaveFailedTitle,
                             QStringLiteral("The table was not saved: %1").arg(failure->describe()));
}

GameRecordMenu::GameRecordMenu(QWidget &window, QAction *entry, GameRecord &record, FileDialogs &fileDialogs,
                               MessageBoxes &messageBoxes)
    : QObject(&window), window_(window), record_(record), fileDialogs_(fileDialogs), messageBoxes_(messageBoxes)
{
    connect(entry, &QAction::triggered, this, [this] {
        if (!recordWindow_)
            recordWindow_ = new GameRecordWindow(record_, fileDialogs_, messageBoxes_, &window_);
        recordWindow_->show();
        recordWindow_->raise();
        recordWindow_->activateWindow();
    });
}
