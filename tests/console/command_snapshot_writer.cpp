// Keeps a game going on the real window and the in-process chat client, for tst_commandcrash to kill
// at random instants: Draw Name, Reset List, pop-up moves and removals and manual adds, each of
// which rewrites the recovery snapshot. Just before each rewrite (the window is disabled for
// it) it writes the lists being saved to its standard output as one line, so the killer knows
// which states the snapshot may hold. Usage: command_snapshot_writer <application name> <seed>
#include "console/frmAdd.h"
#include "support/ConsoleFixture.h"
#include "support/ListSetup.h"
#include "window/NameList.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <unistd.h>

#include <random>

namespace {

void say(const QByteArray &line)
{
    // Unbuffered: a kill must not lose a line that was written.
    const QByteArray whole = line + '\n';
    qsizetype done = 0;
    while (done < whole.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, whole.constData() + done, static_cast<size_t>(whole.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

class SaveWatcher : public QObject
{
public:
    explicit SaveWatcher(ConsoleFixture &f) : f_(f) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange && watched == f_.window.get() && !f_.window->isEnabled())
            say("W " + shownLists(f_.ui()).join(u'\t').toUtf8());
        return false;
    }

private:
    ConsoleFixture &f_;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));

    ConsoleFixture f;
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("Player %1, \"the %2\"").arg(i, 3, 10, QChar(u'0')).arg(i % 7);
    for (QListWidget *list : {f.ui().lstAvatars, f.ui().lstDraw}) {
        for (const QString &name : names)
            NameList::AddSorted(list, name);
    }
    SaveWatcher watcher(f);
    f.window->installEventFilter(&watcher);
    auto *addDialog = f.window->findChild<frmAdd *>();
    say("ready");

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
                f.ui().lstDrawn->setCurrentRow(static_cast<int>(random() % static_cast<unsigned>(f.ui().lstDrawn->count())));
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
