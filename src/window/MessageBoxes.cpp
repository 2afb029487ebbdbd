/*
 * Puts the program's messages on screen through QMessageBox. The modal kinds hold the caller until
 * answered, while notices stay open and are remembered by title in notices_, where notice() and
 * updateNotice() find the same box again through noticeBox().
 */
#include "window/MessageBoxes.h"

#include <QMessageBox>

WidgetMessageBoxes::~WidgetMessageBoxes()
{
    // A box its parent has already destroyed reads as null here, and deleting null does nothing.
    for (auto &[title, box] : notices_)
        delete box.data();
}

void WidgetMessageBoxes::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}

void WidgetMessageBoxes::critical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text);
}

bool WidgetMessageBoxes::question(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QMessageBox *WidgetMessageBoxes::noticeBox(QWidget *parent, const QString &title, const QString &text)
{
    // The first use of a title adds a null entry, and a box destroyed with its parent is null
    // again; either way a new one is made. The parent counts only at that moment.
    QPointer<QMessageBox> &box = notices_[title];
    if (!box) {
        // A child window of the console: closing the console closes it, so an open notice
        // never keeps the program running.
        box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
        box->setWindowModality(Qt::NonModal);
    }
    box->setText(text);
    return box;
}

void WidgetMessageBoxes::notice(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox *box = noticeBox(parent, title, text);
    box->show();
    box->raise();
}

void WidgetMessageBoxes::updateNotice(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox *box = noticeBox(parent, title, text);
    // A box the host has dismissed is only hidden, so new text brings it back.
    if (!box->isVisible()) {
        box->show();
        box->raise();
    }
}
