// `brimlow --verify` on a generated record of an evening (by default about 300 MB: 20,000
// registrations, then draws from the whole list until the size is reached), against
// `sha256sum` of the same file in the same run: wall time as a ratio, and the check's peak
// memory against the file's size. Run by hand from a Release build:
//   bench/bench_verify [megabytes] [folder]

#include "record/JournalLines.h"
#include "record/RecordEvents.h"
#include "record/RecordHash.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPlayers = 20'000;

QString playerName(int n)
{
    return QStringLiteral("Player %1").arg(n, 5, 10, QChar(u'0'));
}

// Writes the record; its size in bytes.
qint64 writeRecord(const QString &path, qint64 wantedBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray previous = JournalLines::emptyDigest();
    QDateTime t = QDateTime(QDate(2026, 12, 25), QTime(19, 0), Qt::UTC);
    const auto write = [&](const QString &event, const RecordFields &fields) {
        const QByteArray line = JournalLines::makeLine(t, event, fields, previous);
        file.write(line);
        file.write("\n");
        previous = RecordHash::sha256(line);
        t = t.addMSecs(10);
    };
    write(RecordEvents::kNewGame, RecordFields().text(QStringLiteral("host"), QStringLiteral("Orvick")));
    QStringList players;
    for (int i = 0; i < kPlayers; ++i) {
        players << playerName(i);
        write(RecordEvents::kRegistration, RecordFields()
                                               .text(QStringLiteral("name"), players.constLast())
                                               .names(QStringLiteral("lists"), {QStringLiteral("lstAvatars")})
                                               .text(QStringLiteral("kind"), QStringLiteral("game")));
    }
    while (file.size() < wantedBytes && players.size() > 1) {
        const int index = static_cast<int>(players.size() / 2);
        write(RecordEvents::kDraw, RecordFields()
                                       .names(QStringLiteral("pool"), players)
                                       .number(QStringLiteral("index"), index)
                                       .text(QStringLiteral("winner"), players.at(index)));
        players.removeAt(index);
    }
    return file.size();
}

struct Run
{
    double seconds = 0;
    long peakKilobytes = 0;
    int status = -1;
};

// Runs the command with its output thrown away: its wall time and peak memory.
Run timed(const QStringList &command)
{
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::vector<QByteArray> bytes;
        for (const QString &word : command)
            bytes.push_back(QFile::encodeName(word));
        std::vector<char *> argv;
        for (QByteArray &word : bytes)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 300;
    QTemporaryDir scratch(argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("verify-XXXXXX"))
                                   : QDir::temp().filePath(QStringLiteral("verify-XXXXXX")));
    const QString path = scratch.filePath(QStringLiteral("2026-12-25.jsonl"));
    const qint64 size = writeRecord(path, megabytes * 1024 * 1024);
    std::printf("record: %.1f MB\n", static_cast<double>(size) / 1e6);
    const QString brimlow = QCoreApplication::applicationDirPath() + QStringLiteral("/../brimlow");
    // The page cache holds the file for both: each is run once before it is timed.
    timed({QStringLiteral("sha256sum"), path});
    const Run baseline = timed({QStringLiteral("sha256sum"), path});
    const Run check = timed({brimlow, QStringLiteral("--verify"), path});
    std::printf("sha256sum:        %.2f s, peak %ld kB\n", baseline.seconds, baseline.peakKilobytes);
    std::printf("brimlow --verify: %.2f s (%.2fx sha256sum), peak %ld kB (%.3fx the file), exit %d\n", check.seconds,
                check.seconds / baseline.seconds, check.peakKilobytes,
                static_cast<double>(check.peakKilobytes) * 1024.0 / static_cast<double>(size), check.status);
    return check.status == 0 ? 0 : 1;
}
