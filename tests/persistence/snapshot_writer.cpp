// Keeps changing the lists on the window's controls and rewriting the recovery snapshot after
// each change, as the subsystems' commands do as their last step, for tst_crash to kill at
// random instants: a name drawn, the drawn names put back, a drawn name moved to the winners,
// a late name added. Just before each rewrite (the window is disabled for it) it writes the
// lists being saved to its standard output as one line, so the killer knows which states the
// snapshot may hold. Usage: snapshot_writer <application name> <seed>
#include "support/ListSetup.h"
#include "support/PersistenceFixture.h"
#include "window/NameList.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>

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
    explicit SaveWatcher(PersistenceFixture &f) : f_(f) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange && watched == f_.window.get() && !f_.window->isEnabled())
            say("W " + shownLists(f_.ui()).join(u'\t').toUtf8());
        return false;
    }

private:
    PersistenceFixture &f_;
};

int randomRow(std::mt19937 &random, const QListWidget *list)
{
    return static_cast<int>(random() % static_cast<unsigned>(list->count()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));

    PersistenceFixture f;
    BrimlowControls &ui = f.ui();
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("Player %1, \"the %2\"").arg(i, 3, 10, QChar(u'0')).arg(i % 7);
    for (QListWidget *list : {ui.lstAvatars, ui.lstDraw})
        putNames(list, names);
    SaveWatcher watcher(f);
    f.window->installEventFilter(&watcher);
    say("ready");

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
