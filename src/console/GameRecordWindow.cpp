#include "console/GameRecordWindow.h"

#include "files/SafeFile.h"
#include "record/GameRecord.h"
#include "record/Journal.h"
#include "record/JournalCheck.h"
#include "record/JournalLines.h"
#include "record/RecordEvening.h"
#include "record/RecordTable.h"
#include "record/RecordTableModel.h"
#include "record/RegularFile.h"
#include "window/FileDialogs.h"
#include "window/MessageBoxes.h"
#include "window/WindowLook.h"
#include "window/WindowPlacement.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// A step of reading the record holds the window no longer than this.
constexpr std::chrono::milliseconds kStepTime{15};
// How much of the end of the day before's file is read for its last line.
constexpr qint64 kYesterdaysEnd = RecordEvening::kYesterdaysEndBytes;

// The file of the day before the day of a day's file.
QString dayBefore(const QString &daysPath)
{
    const QFileInfo day(daysPath);
    const QDate date = QDate::fromString(day.completeBaseName(), QStringLiteral("yyyy-MM-dd"));
    return day.dir().filePath(Journal::fileNameFor(date.addDays(-1)));
}

// The last bytes of a file; none when it cannot be read.
QByteArray endOfFile(const QString &path)
{
    RegularFile file;
    if (!QFile::exists(path) || RegularFile::open(path, file))
        return {};
    const qint64 size = file.size();
    QByteArray end;
    const qint64 from = std::max<qint64>(0, size - kYesterdaysEnd);
    if (file.readAt(from, size - from, end))
        return {};
    return end;
}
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

    model_ = new RecordTableModel(loader_, this);
    tblEvents = new QTableView(this);
    tblEvents->setObjectName(QStringLiteral("tblEvents"));
    tblEvents->setModel(model_);
    tblEvents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblEvents->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The row numbers (the vertical header) are the record's line numbers, which the verdict
    // refers to.
    // One line a row: a long seal or prize line is cut short, and shown whole on pointing at it.
    tblEvents->setWordWrap(false);
    // Every row is one line high: the table never measures rows it does not show.
    tblEvents->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblEvents->verticalHeader()->setDefaultSectionSize(tblEvents->fontMetrics().height() + 6);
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

    steps_.setInterval(0);
    connect(&steps_, &QTimer::timeout, this, &GameRecordWindow::step);
    reloadSoon_.setSingleShot(true);
    reloadSoon_.setInterval(0);
    connect(&reloadSoon_, &QTimer::timeout, this, &GameRecordWindow::Reload);
    connect(&record_.journal(), &Journal::appended, this, [this] { reloadSoon_.start(); });
    connect(&record_, &GameRecord::sealChanged, this, [this] { reloadSoon_.start(); });
    connect(cmdSaveCsv, &QPushButton::clicked, this, &GameRecordWindow::SaveCsv_Click);
    Reload();
}

GameRecordWindow::~GameRecordWindow() = default;

void GameRecordWindow::Reload()
{
    // Reading on where the last reading stopped, when the files are those it read.
    if (!paths_.isEmpty() && !eveningToDecide_ && loader_.resume(paths_)) {
        steps_.start();
        return;
    }
    const QString todaysPath = record_.journal().todaysPath();
    if (QFile::exists(todaysPath)) {
        startReading({todaysPath}, true);
        return;
    }
    // After midnight, before anything is written today: the evening may be yesterday's.
    const QString yesterdaysPath = dayBefore(todaysPath);
    if (RecordEvening::includesYesterday(endOfFile(yesterdaysPath), {}, record_.journal().now())) {
        startReading({yesterdaysPath}, false);
        return;
    }
    paths_.clear();
    steps_.stop();
    loader_.start({});
    model_->restart();
    lblVerdict->setText(QStringLiteral("Nothing has been recorded today yet (%1).").arg(todaysPath));
}

void GameRecordWindow::startReading(const QStringList &paths, bool decideEvening)
{
    paths_ = paths;
    eveningToDecide_ = decideEvening;
    loader_.start(paths_);
    model_->restart();
    lblVerdict->setText(kReading);
    steps_.start();
}

void GameRecordWindow::step()
{
    const bool done = loader_.step(kStepTime);
    model_->grew();
    if (!done)
        return;
    steps_.stop();
    if (eveningToDecide_ && !loader_.failure()) {
        eveningToDecide_ = false;
        const QString todaysPath = paths_.constLast();
        const QString yesterdaysPath = dayBefore(todaysPath);
        if (RecordEvening::includesYesterday(endOfFile(yesterdaysPath), loader_.bytesOf(0),
                                             record_.journal().now())) {
            startReading({yesterdaysPath, todaysPath}, false);
            return;
        }
    }
    eveningToDecide_ = false;
    showVerdict();
    tblEvents->scrollToBottom();
}

void GameRecordWindow::showVerdict()
{
    if (const std::optional<QString> &failure = loader_.failure()) {
        lblVerdict->setText(QStringLiteral("The record cannot be read: %1").arg(*failure));
        return;
    }
    const JournalCheck::Report report = loader_.report(record_.sealIsOpen() ? JournalCheck::LastSeal::MayBeOpen
                                                                            : JournalCheck::LastSeal::Revealed);
    const QStringList found = report.text();
    lblVerdict->setText(found.constLast() + u'\n' + found.mid(0, found.size() - 1).join(u'\n'));
    // The lines changed by hand after a seal say so in their row too.
    QSet<std::pair<int, int>> byHand;
    for (const JournalCheck::Finding &finding : report.findings) {
        if (finding.byHand)
            byHand.insert({finding.place.file, finding.place.line});
    }
    model_->setChangedByHand(std::move(byHand));
}

void GameRecordWindow::SaveCsv_Click()
{
    const QString path =
        fileDialogs_.saveFileName(this, QStringLiteral("Save Game Record As CSV"),
                                  QStringLiteral("Comma-separated values (*.csv);;All Files (*)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    QList<RecordTable::Row> rows;
    rows.reserve(model_->rowCount());
    for (int row = 0; row < model_->rowCount(); ++row)
        rows.append(model_->rowAt(row));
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
