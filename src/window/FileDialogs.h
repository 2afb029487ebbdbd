#pragma once

#include <QHash>
#include <QString>

class QWidget;

// Every open and save dialog of the program goes through here, so a test can answer them.
// An empty result means the host cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                                 const QString &defaultSuffix) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                 const QString &defaultSuffix) = 0;
};

// The toolkit's dialogs. Each kind of file (told by its extension) opens in the folder where
// the host last chose a file of that kind, and in the home folder the first time: never in the
// folder the program happened to be started from. A save over an existing file replaces it
// without a question; the host chose that name.
class WidgetFileDialogs : public FileDialogs
{
public:
    QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &defaultSuffix) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &defaultSuffix) override;

private:
    QString run(QWidget *parent, const QString &title, const QString &filter, const QString &defaultSuffix,
                bool save);

    QHash<QString, QString> lastFolder_; // by extension, for this run only
};
