/*
 * Answers prompts without opening a window. Each call is noted in public lists for the test to
 * check, and a question or file dialog takes its answer from the front of a queue filled
 * beforehand. An empty queue gives No or an empty file name, so a test never blocks on a prompt.
 */
#include "support/TestPrompts.h"

void RecordingMessageBoxes::information(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::Information, title, text});
}

void RecordingMessageBoxes::critical(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::Critical, title, text});
}

bool RecordingMessageBoxes::question(QWidget *, const QString &title, const QString &text)
{
    // Recorded before the queue is checked, so an unscripted question shows up too.
    shown.append({Kind::Question, title, text});
    if (answers.empty())
        return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

void RecordingMessageBoxes::notice(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::Notice, title, text});
}

void RecordingMessageBoxes::updateNotice(QWidget *, const QString &title, const QString &text)
{
    shown.append({Kind::UpdatedNotice, title, text});
}

QStringList RecordingMessageBoxes::noticeTitles() const
{
    QStringList titles;
    for (const Shown &box : shown) {
        // Titles keep the order of their first showing: A, B, A gives A, B.
        if ((box.kind == Kind::Notice || box.kind == Kind::UpdatedNotice) && !titles.contains(box.title))
            titles << box.title;
    }
    return titles;
}

QString RecordingMessageBoxes::lastText(const QString &title) const
{
    // Searches from the newest box back, whatever its kind; an unknown title gives an empty
    // string.
    for (auto box = shown.crbegin(); box != shown.crend(); ++box) {
        if (box->title == title)
            return box->text;
    }
    return {};
}

int RecordingMessageBoxes::count(Kind kind) const
{
    int n = 0;
    for (const Shown &box : shown)
        n += box.kind == kind ? 1 : 0;
    return n;
}

namespace {
QString nextAnswer(std::deque<QString> &answers)
{
    if (answers.empty())
        return {};
    QString name = answers.front();
    answers.pop_front();
    return name;
}
} // namespace

QString ScriptedFileDialogs::openFileName(QWidget *, const QString &title, const QString &filter,
                                          const QString &defaultSuffix)
{
    // The three lists grow together, so one index describes one dialog. Open and save dialogs
    // share them and the answers, which must be scripted in the order the dialogs appear.
    titles << title;
    filters << filter;
    suffixes << defaultSuffix;
    return nextAnswer(answers);
}

QString ScriptedFileDialogs::saveFileName(QWidget *, const QString &title, const QString &filter,
                                          const QString &defaultSuffix)
{
    titles << title;
    filters << filter;
    suffixes << defaultSuffix;
    return nextAnswer(answers);
}
