#pragma once

#include <QPointer>
#include <QString>

#include <map>

class QMessageBox;
class QWidget;

// Every message box of the program goes through here, so a test can answer them.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;

    // A modal box with an information icon and OK (help texts, credits).
    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    // A modal box with an error icon and OK (the start-up failure).
    virtual void critical(QWidget *parent, const QString &title, const QString &text) = 0;
    // A modal Yes/No question; true for Yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text) = 0;
    // Tells the host that something went wrong outside the room (a file, a chat client that
    // stays busy). It does not block the handler that reports it: one box per title stays
    // open, and a new report under the same title replaces its text. The box belongs to the
    // parent window and closes with it.
    virtual void notice(QWidget *parent, const QString &title, const QString &text) = 0;
    // As notice, for a report that grows while the host works (lines the room did not hear):
    // a box already open takes the new text where it stands, without coming to the front.
    virtual void updateNotice(QWidget *parent, const QString &title, const QString &text) = 0;
};

class WidgetMessageBoxes : public MessageBoxes
{
public:
    ~WidgetMessageBoxes() override;
    void information(QWidget *parent, const QString &title, const QString &text) override;
    void critical(QWidget *parent, const QString &title, const QString &text) override;
    bool question(QWidget *parent, const QString &title, const QString &text) override;
    void notice(QWidget *parent, const QString &title, const QString &text) override;
    void updateNotice(QWidget *parent, const QString &title, const QString &text) override;

private:
    QMessageBox *noticeBox(QWidget *parent, const QString &title, const QString &text);
    std::map<QString, QPointer<QMessageBox>> notices_;
};
