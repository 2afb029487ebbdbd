// Writes game-record lines into the data folder given, as fast as it can, until it is killed:
// each a draw from a pool of a thousand names, so that a line takes many pages to write, and
// the winner put back by hand. With "sealed" after the folder, the draws are sealed: the seal
// an earlier run left open is taken up, or a new one opened.

#include "record/GameRecord.h"
#include "record/RecordEvents.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const bool sealed = argc > 2 && qstrcmp(argv[2], "sealed") == 0;
    GameRecord record(QString::fromLocal8Bit(argv[1]));
    if (sealed) {
        if (record.takeUpOpenSeal())
            return 3;
        if (!record.sealIsOpen())
            record.openSeal();
    }
    QStringList pool;
    for (int i = 0; i < 1000; ++i)
        pool << QStringLiteral("A player with a long name %1").arg(i, 4, 10, QChar(u'0'));
    // The players are loaded as a run of Brimlow loads them, so that its draws follow from its
    // lists.
    ListFile::Lists lists;
    lists[ListFile::List::Players] = pool;
    record.write(RecordEvents::kLoadLists, RecordEvents::listsWithNames(lists));
    for (int draw = 0;; ++draw) {
        const int index = sealed ? *record.sealedIndex(pool) : draw % 1000;
        record.write(RecordEvents::kDraw, RecordFields()
                                              .names(QStringLiteral("pool"), pool)
                                              .number(QStringLiteral("index"), index)
                                              .text(QStringLiteral("winner"), pool.at(index)));
        // The winner goes back among the players, so that every draw is from the same names.
        record.write(RecordEvents::kAdd, RecordEvents::changeFields(pool.at(index), {}, QStringLiteral("lstAvatars")));
        if (draw == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
