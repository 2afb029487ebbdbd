/*
 * Puts up the program's message boxes: three kinds hold the caller until they are answered, while
 * notices stay open beside the other windows, one box per title.
 */
#include "console/MessageBoxes.h"

#include <QMessageBox>
#include <QPointer>

WidgetMessageBoxes::~WidgetMessageBoxes()
{
    for (auto &[title, box] : notices_)
        delete box;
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

void WidgetMessageBoxes::notice(QWidget *parent, const QString &title, const QString &text)
{
    // A title not seen before gives a null pointer here; assigning through the reference files the
    // new box under that title for later notices.
    QMessageBox *&box = notices_[title];
    if (!box) {
        // Parentless, so it lives until the program ends even if its window goes first;
        // the destructor above frees it.
        box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
        box->setWindowModality(Qt::NonModal);
        if (parent)
            box->setWindowFlag(Qt::WindowStaysOnTopHint, parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    // A repeated title replaces the text of its box, whether that is still open or was dismissed.
    box->setText(text);
    box->show();
    box->raise();
}
