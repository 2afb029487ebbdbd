#include "record/VerifyCommand.h"

#include "record/JournalCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace VerifyCommand {

namespace {

// Read a part at a time: the memory of the check never holds the file.
constexpr qsizetype kReadBytes = 1024 * 1024;

int cannotRead(QTextStream &errors, const QString &why)
{
    errors << why << '\n';
    errors.flush();
    return kCannotRead;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("not a regular file");
}

class OpenFile
{
public:
    OpenFile() = default;
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(OpenFile &&other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    OpenFile &operator=(OpenFile &&) = delete;
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Opens without waiting (a FIFO with no writer would hold the command for ever) and takes only
// a regular file; the reason otherwise.
std::optional<QString> openRecord(const QString &path, std::vector<OpenFile> &files)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return QStringLiteral("%1: %2").arg(path, systemReason(errno));
    OpenFile file(fd);
    struct stat status{};
    if (::fstat(fd, &status) != 0)
        return QStringLiteral("%1: %2").arg(path, systemReason(errno));
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("%1: %2, not the file of a game record").arg(path, kindOf(status.st_mode));
    files.push_back(std::move(file));
    return std::nullopt;
}

// Feeds the file's lines to the check; the reason when it cannot be read to its end.
std::optional<QString> readLines(int fd, const QString &path, JournalCheck::Stream &stream)
{
    QByteArray chunk(kReadBytes, Qt::Uninitialized);
    QByteArray partial;
    qint64 overlong = -1; // the length so far of a line too long to keep, while passing over it
    stream.beginFile();
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), static_cast<size_t>(chunk.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return QStringLiteral("%1: %2").arg(path, systemReason(errno));
        if (got == 0)
            break;
        QByteArrayView rest(chunk.constData(), got);
        while (!rest.isEmpty()) {
            const qsizetype end = rest.indexOf('\n');
            const QByteArrayView piece = end < 0 ? rest : rest.first(end);
            if (overlong >= 0) {
                overlong += piece.size();
            } else if (partial.size() + piece.size() > JournalCheck::kMaxLineBytes) {
                overlong = partial.size() + piece.size();
                partial.clear();
                partial.squeeze();
            } else {
                partial.append(piece);
            }
            if (end < 0)
                break;
            if (overlong >= 0)
                stream.overlongLine(overlong);
            else
                stream.line(partial);
            overlong = -1;
            partial.clear();
            rest = rest.sliced(end + 1);
        }
    }
    if (overlong >= 0)
        stream.overlongLine(overlong);
    else if (!partial.isEmpty())
        stream.line(partial);
    stream.endFile();
    return std::nullopt;
}

} // namespace

int run(const QStringList &arguments, QTextStream &out, QTextStream &errors)
{
    QStringList paths;
    JournalCheck::Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == u"--head") {
            if (i + 1 >= arguments.size())
                return cannotRead(errors, QStringLiteral("brimlow: --head needs the head said in the room"));
            options.heads << arguments.at(++i);
        } else {
            paths << arguments.at(i);
        }
    }
    if (paths.isEmpty())
        return cannotRead(errors, QStringLiteral("brimlow: --verify needs the file of a game record"));

    // Every file is opened before any is read, so that one that cannot be leaves no half report.
    std::vector<OpenFile> files;
    QStringList names;
    for (const QString &path : paths) {
        if (const std::optional<QString> failure = openRecord(path, files))
            return cannotRead(errors, *failure);
        names << QFileInfo(path).fileName();
    }
    JournalCheck::Stream stream(names, options);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (const std::optional<QString> failure = readLines(files[i].fd(), paths.at(static_cast<qsizetype>(i)), stream))
            return cannotRead(errors, *failure);
    }
    const JournalCheck::Report report = stream.finish();
    for (const QString &path : paths)
        out << path << '\n';
    for (const QString &line : report.text())
        out << line << '\n';
    out.flush();
    return report.holds() ? kHolds : kDoesNotHold;
}

} // namespace VerifyCommand
