#include "text/SaidLines.h"

#include "text/LineTokenizer.h"

QStringList SaidLines(const QString &text)
{
    QStringList lines;
    LineTokenizer walk;
    QString line = walk.GetToken(text);
    while (!line.isEmpty()) {
        lines.append(line);
        line = walk.GetToken({});
        // The end of the text reads as an empty line too, so a last line with or without its
        // line break ends the same way.
        if (line.isEmpty())
            line = walk.GetToken({});
    }
    return lines;
}
