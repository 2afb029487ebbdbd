// Keeps a game going on the real window and the in-process chat client, for tst_commandcrash to kill
// at random instants: Draw Name, Reset List, pop-up moves and removals and manual adds, each of
// which rewrites the recovery snapshot. Just before each rewrite (the window is disabled for
// it) it writes the lists being saved to its standard output as one line, so the killer knows
// which states the snapshot may hold. Usage: command_snapshot_writer <application name> <seed>
#include "console/frmAdd.h"
#include "support/ConsoleFixture.h"
#include "support/ListSetup.h"
#include "support/SnapshotKills.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <random>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));

    ConsoleFixture f;
    for (QListWidget *list : {f.ui().lstAvatars, f.ui().lstDraw})
        putNames(list, SnapshotKills::writerNames());
    SnapshotKills::SaveWatcher watcher(f);
    f.window->installEventFilter(&watcher);
    auto *addDialog = f.window->findChild<frmAdd *>();
    SnapshotKills::say("ready");

    for (int step = 0;; ++step) {
        switch (random() % 5) {
        case 0:
        case 1:
            if (f.ui().lstAvatars->count() > 0) {
                f.ui().Command5->setEnabled(true);
                ConsoleFixture::click(f.ui().Command5); // Draw Name
            }
            break;
        case 2:
            f.ui().Command6->setEnabled(true);
            ConsoleFixture::click(f.ui().Command6); // Reset List
            break;
        case 3:
            if (f.ui().lstDrawn->count() > 0) {
                f.ui().lstDrawn->setCurrentRow(SnapshotKills::randomRow(random, f.ui().lstDrawn));
                ConsoleFixture::trigger(f.ui().mnulstdrawnMoveWinners);
            }
            break;
        default:
            ConsoleFixture::trigger(f.ui().mnuAdd);
            addDialog->Player->setText(QStringLiteral("Late %1").arg(step));
            ConsoleFixture::click(addDialog->AddPlayer);
            break;
        }
    }
}
