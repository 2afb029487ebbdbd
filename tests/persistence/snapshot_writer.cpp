// Keeps changing the lists on the window's controls and rewriting the recovery snapshot after
// each change, as the subsystems' commands do as their last step, for tst_crash to kill at
// random instants: a name drawn, the drawn names put back, a drawn name moved to the winners,
// a late name added. Just before each rewrite (the window is disabled for it) it writes the
// lists being saved to its standard output as one line, so the killer knows which states the
// snapshot may hold. Usage: snapshot_writer <application name> <seed>
#include "support/ListSetup.h"
#include "support/PersistenceFixture.h"
#include "support/SnapshotKills.h"
#include "window/NameList.h"

#include <QApplication>
#include <QListWidget>

#include <random>

using SnapshotKills::randomRow;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));

    PersistenceFixture f;
    BrimlowControls &ui = f.ui();
    for (QListWidget *list : {ui.lstAvatars, ui.lstDraw})
        putNames(list, SnapshotKills::writerNames());
    SnapshotKills::SaveWatcher watcher(f);
    f.window->installEventFilter(&watcher);
    SnapshotKills::say("ready");

    for (int step = 0;; ++step) {
        switch (random() % 5) {
        case 0:
        case 1:
            if (ui.lstAvatars->count() > 0)
                NameList::MoveAt(ui.lstAvatars, randomRow(random, ui.lstAvatars), ui.lstDrawn);
            break;
        case 2:
            NameList::MoveAll(ui.lstDrawn, ui.lstAvatars);
            break;
        case 3:
            if (ui.lstDrawn->count() > 0)
                NameList::MoveAt(ui.lstDrawn, randomRow(random, ui.lstDrawn), ui.lstWinners);
            break;
        default:
            NameList::AddSorted(ui.lstAvatars, QStringLiteral("Late %1").arg(step));
            break;
        }
        f.context.saveRecovery();
    }
}
