// Writes game-record lines into the data folder given, as fast as it can, until it is killed:
// each a draw from a pool of a thousand names, so that a line takes many pages to write.

#include "record/GameRecord.h"
#include "record/RecordEvents.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    GameRecord record(QString::fromLocal8Bit(argv[1]));
    QStringList pool;
    for (int i = 0; i < 1000; ++i)
        pool << QStringLiteral("A player with a long name %1").arg(i);
    for (int draw = 0;; ++draw) {
        record.write(RecordEvents::kDraw, RecordFields()
                                              .names(QStringLiteral("pool"), pool)
                                              .number(QStringLiteral("index"), draw % 1000)
                                              .text(QStringLiteral("winner"), pool.at(draw % 1000)));
        if (draw == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
