#include "record/VerifyCommand.h"

#include "record/JournalCheck.h"
#include "record/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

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

// Feeds the file's lines to the check; the reason when it cannot be read to its end.
std::optional<QString> readLines(const RegularFile &file, JournalCheck::Stream &stream)
{
    QByteArray chunk;
    QByteArray partial;
    qint64 overlong = -1; // the length so far of a line too long to keep, while passing over it
    stream.beginFile();
    for (;;) {
        if (std::optional<QString> failure = file.readNext(kReadBytes, chunk))
            return failure;
        if (chunk.isEmpty())
            break;
        QByteArrayView rest(chunk);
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
    std::vector<RegularFile> files(static_cast<std::size_t>(paths.size()));
    QStringList names;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (const std::optional<QString> failure = RegularFile::open(paths.at(i), files[static_cast<std::size_t>(i)]))
            return cannotRead(errors, *failure);
        names << QFileInfo(paths.at(i)).fileName();
    }
    JournalCheck::Stream stream(names, options);
    for (const RegularFile &file : files) {
        if (const std::optional<QString> failure = readLines(file, stream))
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
