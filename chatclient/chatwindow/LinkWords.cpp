/*
 * Puts the connected programs, and any trouble in the last answer, into words for the window's
 * status bar. describe() names the programs first and adds a second sentence only for a busy,
 * register-again or refused status.
 */
#include "chatwindow/LinkWords.h"

#include "text/BusInterface.h"

namespace LinkWords {

QString programName(const QString &app)
{
    if (app.isEmpty())
        return app;
    return app.left(1).toUpper() + app.mid(1);
}

QString describe(const QStringList &programs, const QString &app, const QStringList &statuses)
{
    if (programs.isEmpty())
        return QStringLiteral("No program is connected");
    QStringList names;
    for (const QString &program : programs)
        names << programName(program);
    // Three names give "A, B and C are connected"; two give "A and B are connected".
    QString text = names.size() == 1
                       ? names.constFirst() + QStringLiteral(" is connected")
                       : names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
                             names.constLast() + QStringLiteral(" are connected");
    // An answer to a program that has since disconnected is left out.
    if (!programs.contains(app) || statuses.isEmpty())
        return text;
    const QString who = programName(app);
    // Only the last status counts; earlier ones in the list are passed over.
    const QString status = statuses.constLast();
    if (status == BusInterface::kBusy)
        text += QStringLiteral(". The room was busy: %1 asks again").arg(who);
    else if (status == BusInterface::kRegisterAgain)
        text += QStringLiteral(". The room cannot take lines now: %1 is asked to register again").arg(who);
    else if (status == BusInterface::kRefused)
        text += QStringLiteral(". %1's last request was refused").arg(who);
    return text;
}

} // namespace LinkWords
