/*
 * Turns the command's arguments into file paths and heads, opens every file, then feeds their
 * lines in the order given through one check stream. Nothing reaches the output until the last
 * file has been read, so a read failure yields only an error line and its own result code.
 */
#include "record/VerifyCommand.h"

#include "record/JournalCheck.h"
#include "record/RecordFileLines.h"
#include "record/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <vector>

namespace VerifyCommand {

namespace {

int cannotRead(QTextStream &errors, const QString &why)
{
    errors << why << '\n';
    errors.flush();
    return kCannotRead;
}

} // namespace

int run(const QStringList &arguments, QTextStream &out, QTextStream &errors, const After &after)
{
    QStringList paths;
    JournalCheck::Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == u"--head") {
            if (i + 1 >= arguments.size())
                return cannotRead(errors, QStringLiteral("brimlow: --head needs the head said in the room"));
            // Stepping past the value here keeps it from being taken as a path: `--head ab x`
            // gives head `ab` and path `x`. Whatever follows is taken as the head, even another
            // `--head`.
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
        if (const std::optional<SafeFile::Failure> failure = RegularFile::open(paths.at(i), files[static_cast<std::size_t>(i)]))
            return cannotRead(errors, failure->describe());
        names << QFileInfo(paths.at(i)).fileName();
    }
    // Read a part at a time: the memory of the check never holds the file.
    JournalCheck::Stream stream(names, options);
    for (const RegularFile &file : files) {
        stream.beginFile();
        const std::optional<SafeFile::Failure> failure = RecordFileLines::forEach(
            file, JournalCheck::kMaxLineBytes, [&stream](const QByteArray &line) { stream.line(line); },
            [&stream](qint64 length) { stream.overlongLine(length); });
        // Leaves before finish(), so files already streamed are not reported on.
        if (failure)
            return cannotRead(errors, failure->describe());
        stream.endFile();
    }
    const JournalCheck::Report report = stream.finish();
    for (const QString &path : paths)
        out << path << '\n';
    for (const QString &line : report.text())
        out << line << '\n';
    // Called on its own line, not inside the && below, so it runs and can print even when the
    // record itself does not hold. Without a callback the record alone decides.
    const bool outsideAgrees = !after || after(report, out);
    out.flush();
    return report.holds() && outsideAgrees ? kHolds : kDoesNotHold;
}

} // namespace VerifyCommand
