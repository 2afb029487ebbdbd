/*
 * Runs both dialogs through one routine that differs only in its save flag, and remembers the
 * folder of each successful choice under the default suffix.
 */
#include "window/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString WidgetFileDialogs::openFileName(QWidget *parent, const QString &title, const QString &filter,
                                        const QString &defaultSuffix)
{
    return run(parent, title, filter, defaultSuffix, false);
}

QString WidgetFileDialogs::saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                        const QString &defaultSuffix)
{
    return run(parent, title, filter, defaultSuffix, true);
}

QString WidgetFileDialogs::run(QWidget *parent, const QString &title, const QString &filter,
                               const QString &defaultSuffix, bool save)
{
    // Opening and saving share the entry for a suffix, so a file saved in one folder makes the
    // next open dialog of that kind start there.
    const QString folder = lastFolder_.value(defaultSuffix, QDir::homePath());
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Returning here leaves the remembered folder as it was, so browsing elsewhere and then
    // cancelling has no effect on the next dialog.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    lastFolder_.insert(defaultSuffix, QFileInfo(chosen).absolutePath());
    return chosen;
}
