/*
 * Reads a record file whole, has JournalCheck judge its bytes, prints the report and returns the
 * outcome as a number. Reading trouble goes to errors alone, with nothing written to out.
 */
#include "record/VerifyCommand.h"

#include "record/JournalCheck.h"

#include <QFile>
#include <QTextStream>

namespace VerifyCommand {

int run(const QString &path, QTextStream &out, QTextStream &errors)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors << path << ": " << file.errorString() << '\n';
        errors.flush();
        return kCannotRead;
    }
    const QByteArray content = file.readAll();
    // readAll has no failure result of its own, so this keeps a partly read file from being judged
    // as a whole one.
    if (file.error() != QFileDevice::NoError) {
        errors << path << ": " << file.errorString() << '\n';
        errors.flush();
        return kCannotRead;
    }
    const JournalCheck::Report report = JournalCheck::check(content);
    out << path << '\n';
    for (const QString &line : report.text())
        out << line << '\n';
    out.flush();
    return report.holds() ? kHolds : kDoesNotHold;
}

} // namespace VerifyCommand
