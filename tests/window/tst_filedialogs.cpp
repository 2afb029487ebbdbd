// The toolkit's file dialogs as the program opens them: a save over an existing file replaces it
// with no question, and each kind of file opens in the folder last used for that kind, in the
// home folder the first time.

#include "support/TestFiles.h"
#include "window/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Answers the next file dialog as a host would, noting the folder it opened in, and notes (and
// answers Yes to) any question box that comes up while the dialog is being answered.
class DialogHand
{
public:
    QString openedIn;
    QStringList questions;

    // `file` empty: the host cancels.
    QString answer(WidgetFileDialogs &dialogs, bool save, const QString &suffix, const QString &file)
    {
        openedIn.clear();
        answered_ = false;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [this, file] { look(file); });
        watch.start();
        const QString filter = u"Files (*."_s + suffix + u')';
        return save ? dialogs.saveFileName(nullptr, u"Save"_s, filter, suffix)
                    : dialogs.openFileName(nullptr, u"Open"_s, filter, suffix);
    }

private:
    void look(const QString &file)
    {
        if (auto *box = shown<QMessageBox>()) {
            questions << box->text();
            box->reject();
            return;
        }
        auto *dialog = shown<QFileDialog>();
        if (!dialog)
            return;
        if (answered_) {
            // Still open after its answer: a question stopped it, and the host gives up.
            dialog->reject();
            return;
        }
        answered_ = true;
        openedIn = dialog->directory().absolutePath();
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the name box, as the host would.
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        if (!name)
            qFatal("the file dialog has no name box");
        name->setText(file);
        // Queued: a question the dialog asks runs its own loop, and this timer must answer it.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }

    // The window of that kind on the screen, shown as the host would see it.
    template <typename Window>
    static Window *shown()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (auto *found = qobject_cast<Window *>(window); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    bool answered_ = false;
};

QString madeFolder(const QString &name)
{
    const QString folder = QDir::homePath() + u'/' + name;
    QDir().mkpath(folder);
    return folder;
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void saveOverAnExistingFileAsksNothing();
    void eachKindOpensWhereItWasLastChosen();
};

void TestFileDialogs::saveOverAnExistingFileAsksNothing()
{
    WidgetFileDialogs dialogs;
    DialogHand hand;
    const QString existing = madeFolder(u"themes"_s) + u"/old.thm"_s;
    writeBytes(existing, "\"Theme Name\"\r\n\"Old\"\r\n");
    QCOMPARE(hand.answer(dialogs, true, u"thm"_s, existing), existing);
    QVERIFY2(hand.questions.isEmpty(), qPrintable(hand.questions.join(u'\n')));
}

void TestFileDialogs::eachKindOpensWhereItWasLastChosen()
{
    WidgetFileDialogs dialogs;
    DialogHand hand;
    const QString home = QDir(QDir::homePath()).absolutePath();
    QVERIFY2(QDir::currentPath() != home, "the test runs from a folder that is not home");
    const QString themes = madeFolder(u"themes"_s);
    const QString macros = madeFolder(u"macros"_s);
    writeBytes(themes + u"/a.thm"_s, "\"\"\r\n");

    // Step by step: what the host does, the folder the dialog must open in, the file chosen.
    const struct
    {
        bool save;
        QString suffix;
        QString opensIn;
        QString chooses;
    } steps[] = {
        {false, u"thm"_s, home, themes + u"/a.thm"_s},
        {true, u"thm"_s, themes, QString()},            // open and save of a kind share the folder
        {true, u"mac"_s, home, QString()},              // another kind starts at home
        {true, u"mac"_s, home, macros + u"/bank.mac"_s}, // a cancel left it there
        {false, u"mac"_s, macros, QString()},
        {true, u"thm"_s, themes, QString()},            // the other kind kept its own
    };
    for (const auto &step : steps) {
        const QString chosen = hand.answer(dialogs, step.save, step.suffix, step.chooses);
        QCOMPARE(hand.openedIn, step.opensIn);
        QCOMPARE(chosen, step.chooses);
    }
    QCOMPARE(hand.questions, QStringList());
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
