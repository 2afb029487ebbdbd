/*
 * Builds the help text afresh on each call by joining two fixed runs of lines around a single CR.
 */
#include "doorprize/PrizeHelp.h"

#include <QStringList>

namespace PrizeHelp {

QString Text()
{
    const QString lineEnd = QStringLiteral("\r\n");
    const QStringList before{
        QStringLiteral("- Type in the name of each Door Prize."),
        QStringLiteral("- Use the scroll bar to move between Door Prizes."),
        QStringLiteral("- Click 'Say All' to say a list of all available Prizes."),
        QStringLiteral("- Click the number corresponding to each Door Prize as they are picked."),
        QStringLiteral("- Clicked numbers will turn Red, and that prize will not be listed when the 'Say All' button "
                       "is clicked again."),
    };
    // The first two entries are one sentence broken by hand, so the space that ends the one and
    // the three that start the other are part of the text.
    const QStringList after{
        QStringLiteral("- If you would rather call the Door Prizes in order, NOT letting the players choose, "),
        QStringLiteral("   go to 'Settings' > 'DP Mode' and put a checkmark next to 'In Order'."),
        QStringLiteral("- Prizes will then be called In Order as Players are drawn."),
    };
    QString text;
    for (const QString &line : before)
        text += line + lineEnd;
    // The fifth line has already put its CR LF, so the text reads CR LF CR at this point.
    text += u'\r';
    for (const QString &line : after)
        text += line + lineEnd;
    return text;
}

} // namespace PrizeHelp
