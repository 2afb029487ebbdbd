// File > Game Record... on a record of 500,000 lines (a long day of registrations and rolls),
// through the real window: how long the main window went unanswered at most from the menu
// click to the table filled and checked, against the same window idle as long; the time to
// fill; and the memory it took, against the file's size. Run by hand from a Release build:
//   bench/bench_recordwindow [lines]

#include "BenchSupport.h"

#include "console/GameRecordWindow.h"
#include "files/DataFolder.h"
#include "record/Journal.h"
#include "record/JournalLines.h"
#include "record/RecordEvents.h"
#include "record/RecordHash.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTimer>

#include <cstdio>

namespace {

// Builds the record as a chain: each line is made with the digest of the line before it, the first
// with emptyDigest(). Truncate drops whatever the file held, so the file ends up with exactly
// `lines` lines, the row count main() waits for.
qint64 writeRecord(const QString &path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray previous = JournalLines::emptyDigest();
    // Lines are one millisecond apart from an hour ago, so 500,000 of them span 500 seconds and
    // none is dated in the future.
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (int i = 0; i < lines; ++i) {
        const QDateTime t = start.addMSecs(i);
        RecordFields fields;
        QString event = RecordEvents::kRegistration;
        // One line in five is a roll: 100,000 rolls to 400,000 registrations at the default size.
        // Roll values stay within 1 to 6: i = 4 gives 5, i = 9 gives 4.
        if (i % 5 == 4) {
            event = RecordEvents::kRoll;
            fields.text(QStringLiteral("side"), RecordEvents::kAttack).number(QStringLiteral("value"), 1 + i % 6);
        } else {
            fields.text(QStringLiteral("name"), BenchSupport::playerName(i))
                .names(QStringLiteral("lists"), {QStringLiteral("lstAvatars")})
                .text(QStringLiteral("kind"), RecordEvents::kGameKind);
        }
        const QByteArray line = JournalLines::makeLine(t, event, fields, previous);
        // The digest covers the line without its newline, which is written separately below.
        previous = RecordHash::sha256(line);
        file.write(line);
        file.write("\n");
    }
    return file.size();
}

// Waits in a nested event loop, so the windows go on working while `done` is polled every
// millisecond on this same thread. There is no time limit: a condition that never holds waits
// forever.
void waitUntil(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    loop.exec();
}

// Runs an event loop for the whole time; a plain sleep would block the very thread being measured.
void pauseFor(qint64 milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 500'000;
    BenchSupport::Console console;
    const QString path = Journal(DataFolder::path()).todaysPath();
    QDir().mkpath(QFileInfo(path).path());
    const qint64 size = writeRecord(path, lines);
    std::printf("record: %d lines, %.1f MB\n", lines, static_cast<double>(size) / 1e6);

    // Taken after the record is written, so that the memory used to generate it is not counted as
    // the window's.
    const qint64 before = BenchSupport::resident();
    BenchSupport::resetPeak();
    QElapsedTimer filling;
    qint64 filledMs = 0;
    const double unanswered = BenchSupport::longestUnanswered([&] {
        filling.start();
        console.ui().mnuGameRecord->trigger();
        GameRecordWindow *shown = nullptr;
        waitUntil([&] {
            // Looked up afresh at each poll, since the window may not exist yet; the null test
            // below guards the calls on it.
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *window = qobject_cast<GameRecordWindow *>(widget))
                    shown = window;
            }
            return shown && !shown->isLoading() && shown->tblEvents->model()->rowCount() == lines;
        });
        filledMs = filling.elapsed();
    });
    const qint64 peak = BenchSupport::peakResident();
    // Has to come second, as its length is the fill time just measured; the peak is read before
    // it.
    const double idle = BenchSupport::longestUnanswered([&] { pauseFor(filledMs); });
    std::printf("filled and checked in %lld ms\n", static_cast<long long>(filledMs));
    std::printf("main window unanswered at most: %.1f ms (idle window, as long: %.1f ms)\n", unanswered * 1e3,
                idle * 1e3);
    // Growth of 120 MB over an 80 MB file prints as 1.50x.
    std::printf("memory beyond what it held: %.1f MB (%.2fx the file)\n", static_cast<double>(peak - before) / 1e6,
                static_cast<double>(peak - before) / static_cast<double>(size));
    return 0;
}
