#pragma once

#include "files/SafeFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class FileDialogs;
class MessageBoxes;
class QWidget;

// The steps every file command of the menus shares: the open or save dialog, then the read or
// the write, then the host told of a failure, outside the room, with the file's name and the
// system's reason. A cancelled dialog ends the command with nothing read, written or changed.
class FileCommand
{
public:
    // What the dialog shows and the title a failure is told under.
    struct Kind
    {
        QString dialogTitle;
        QString filter;          // e.g. "Theme Files (*.thm)"
        QString defaultSuffix;   // e.g. "thm"
        QString failureTitle;    // e.g. "Theme not saved"
    };

    // Writes or reads the chosen file; nothing when it worked.
    using Step = std::function<std::optional<SafeFile::Failure>(const QString &path)>;

    FileCommand(QWidget &window, FileDialogs &fileDialogs, MessageBoxes &messageBoxes);

    // The save dialog, then the write. The path written, or nothing on cancel or failure.
    std::optional<QString> save(const Kind &kind, const Step &write);
    // The open dialog, then the read. The path read, or nothing on cancel or failure.
    std::optional<QString> open(const Kind &kind, const Step &read);

    // The same for a quoted-item file: the texts written, or the items read (at most maxItems).
    std::optional<QString> saveItems(const Kind &kind, const QStringList &texts);
    std::optional<QStringList> openItems(const Kind &kind, std::optional<qsizetype> maxItems = std::nullopt);

    // Tells the host that a file could not be written or read, and what was left as it was
    // (e.g. "The file is as it was before.").
    // "Brimlow could not <doing> <fileName>.", the failure, then leftAsItWas.
    void tell(const QString &title, const QString &doing, const QString &fileName, const SafeFile::Failure &failure,
              const QString &leftAsItWas);

    // Before any dialog: when one of the texts cannot be kept by a `fileKind` (e.g. "macro
    // file"), as refuseUnwritable and refuseTooLong say, tells the host which (`nameOf` gives
    // a text's name from its place, e.g. "the label of macro 3") and answers true: nothing is
    // to be saved. False when every text can be kept.
    [[nodiscard]] bool refuseUnkeepable(const QString &title, const QString &what, const QStringList &texts,
                                        const std::function<QString(qsizetype)> &nameOf, const QString &fileKind);

    // Tells the host, before any dialog, that `what` (e.g. "the macros") was not saved because
    // `field` (e.g. "the label of macro 3") holds characters a `fileKind` (e.g. "macro file")
    // cannot keep; no file has been written.
    void refuseUnwritable(const QString &title, const QString &what, const QString &field, const QString &fileKind,
                          const QString &characters);

    // Tells the host, before any dialog, that `what` was not saved because `field` holds
    // `length` characters, more than a `fileKind` keeps in one text (QuotedItems::kMaxTextLength).
    void refuseTooLong(const QString &title, const QString &what, const QString &field, const QString &fileKind,
                       qsizetype length);
    // Why a file with such a text is not read, as the failure's reason.
    [[nodiscard]] static QString tooLongReason(const QString &field, const QString &fileKind, qsizetype length);

private:
    QWidget &window_;
    FileDialogs &fileDialogs_;
    MessageBoxes &messageBoxes_;
};
