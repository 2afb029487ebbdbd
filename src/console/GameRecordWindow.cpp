#include "console/GameRecordWindow.h"

#include "files/SafeFile.h"
#include "record/GameRecord.h"
#include "record/Journal.h"
#include "record/JournalCheck.h"
#include "record/JournalLines.h"
#include "record/RecordTable.h"
#include "window/FileDialogs.h"
#include "window/MessageBoxes.h"
#include "window/WindowLook.h"
#include "window/WindowPlacement.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A day's record that has grown past this is not a record Brimlow wrote.
constexpr qint64 kMaxRecordBytes = qint64{512} * 1024 * 1024;
// The table reads well at this size, and still at the smaller one where the screen is short
// of room beside the console.
constexpr QSize kPreferredSize(760, 460);
constexpr QSize kSmallestSize(480, 300);
} // namespace

GameRecordWindow::GameRecordWindow(GameRecord &record, FileDialogs &fileDialogs, MessageBoxes &messageBoxes,
                                   QWidget *parent)
    : QWidget(parent, Qt::Window), record_(record), fileDialogs_(fileDialogs), messageBoxes_(messageBoxes)
{
    setObjectName(QStringLiteral("frmGameRecord"));
    setWindowTitle(kTitle);
    resize(kPreferredSize);
    setFont(WindowLook::plainFont());
    WindowLook::darken(this);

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

    // In the console's own colours: its dark face, and its yellow buttons.
    WindowLook::fill(tblEvents, WindowLook::kBackground);
    WindowLook::fill(cmdSaveCsv, WindowLook::kButtonFill);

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

void GameRecordWindow::Reload()
{
    const QString path = record_.journal().todaysPath();
    if (!QFile::exists(path)) {
        tblEvents->setRowCount(0);
        lblVerdict->setText(QStringLiteral("Nothing has been recorded today yet (%1).").arg(path));
        return;
    }
    const SafeFile::Contents contents = SafeFile::read(path, kMaxRecordBytes);
    if (!contents.ok()) {
        lblVerdict->setText(QStringLiteral("The record cannot be read: %1").arg(contents.failure->describe()));
        return;
    }
    const JournalCheck::Report report = JournalCheck::check(
        contents.bytes, record_.sealIsOpen() ? JournalCheck::LastSeal::MayBeOpen : JournalCheck::LastSeal::Revealed);
    const QStringList found = report.text();
    lblVerdict->setText(found.constLast() + u'\n' + found.mid(0, found.size() - 1).join(u'\n'));

    const QList<RecordTable::Row> rows = RecordTable::rowsOf(JournalLines::split(contents.bytes));
    tblEvents->setUpdatesEnabled(false);
    tblEvents->setRowCount(static_cast<int>(rows.size()));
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
        if (!recordWindow_) {
            recordWindow_ = new GameRecordWindow(record_, fileDialogs_, messageBoxes_, &window_);
            WindowPlacement::showBesideConsole(*recordWindow_, window_, kPreferredSize, kSmallestSize);
        }
        recordWindow_->show();
        recordWindow_->raise();
        recordWindow_->activateWindow();
    });
}
