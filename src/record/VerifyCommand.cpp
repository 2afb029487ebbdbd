#include "record/VerifyCommand.h"

#include "record/JournalCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace VerifyCommand {

namespace {

int cannotRead(QTextStream &errors, const QString &why)
{
    errors << why << '\n';
    errors.flush();
    return kCannotRead;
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

    QList<JournalCheck::File> files;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return cannotRead(errors, path + QStringLiteral(": ") + file.errorString());
        QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return cannotRead(errors, path + QStringLiteral(": ") + file.errorString());
        files.append({QFileInfo(path).fileName(), std::move(content)});
    }
    const JournalCheck::Report report = JournalCheck::check(files, options);
    for (const QString &path : paths)
        out << path << '\n';
    for (const QString &line : report.text())
        out << line << '\n';
    out.flush();
    return report.holds() ? kHolds : kDoesNotHold;
}

} // namespace VerifyCommand
