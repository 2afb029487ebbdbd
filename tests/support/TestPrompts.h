#pragma once

#include "window/FileDialogs.h"
#include "window/MessageBoxes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

// Message boxes that record what they were asked to show and answer as scripted.
class RecordingMessageBoxes : public MessageBoxes
{
public:
    // UpdatedNotice: a notice whose open box takes new text without coming to the front.
    enum class Kind { Information, Critical, Question, Notice, UpdatedNotice };
    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
    };

    void information(QWidget *parent, const QString &title, const QString &text) override;
    void critical(QWidget *parent, const QString &title, const QString &text) override;
    bool question(QWidget *parent, const QString &title, const QString &text) override;
    void notice(QWidget *parent, const QString &title, const QString &text) override;
    void updateNotice(QWidget *parent, const QString &title, const QString &text) override;
    // The titles of the notices shown so far, each once, and the last text under a title.
    QStringList noticeTitles() const;
    QString lastText(const QString &title) const;

    // Answers for the coming questions; true is Yes. Unscripted questions are answered No.
    std::deque<bool> answers;
    QList<Shown> shown;
    int count(Kind kind) const;
};

// File dialogs that answer the scripted file names in order; an empty one is a cancel.
class ScriptedFileDialogs : public FileDialogs
{
public:
    QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &defaultSuffix) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &defaultSuffix) override;

    std::deque<QString> answers;
    QStringList titles;
    QStringList filters;
    QStringList suffixes;
};
