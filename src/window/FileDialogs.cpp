#include "window/FileDialogs.h"

#include <QFileDialog>

namespace {

QString runDialog(QWidget *parent, const QString &title, const QString &filter, const QString &defaultSuffix,
                  QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString WidgetFileDialogs::openFileName(QWidget *parent, const QString &title, const QString &filter,
                                        const QString &defaultSuffix)
{
    return runDialog(parent, title, filter, defaultSuffix, QFileDialog::AcceptOpen);
}

QString WidgetFileDialogs::saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                        const QString &defaultSuffix)
{
    return runDialog(parent, title, filter, defaultSuffix, QFileDialog::AcceptSave);
}
