/*
 * Runs a file command from dialog to result: ask for a path, hand it to the caller's step, and
 * turn a failure into one notice. The quoted-item commands are the same two flows with a
 * ready-made step. The refusal methods stand apart from these flows: a caller runs
 * refuseUnkeepable on its texts first and goes on to save only when it answers false.
 */
#include "persistence/FileCommand.h"

#include "files/QuotedItemFile.h"
#include "text/QuotedItems.h"
#include "window/FileDialogs.h"
#include "window/MessageBoxes.h"

#include <QFileInfo>

FileCommand::FileCommand(QWidget &window, FileDialogs &fileDialogs, MessageBoxes &messageBoxes)
    : window_(window), fileDialogs_(fileDialogs), messageBoxes_(messageBoxes)
{
}

std::optional<QString> FileCommand::save(const Kind &kind, const Step &write)
{
    const QString path = fileDialogs_.saveFileName(&window_, kind.dialogTitle, kind.filter, kind.defaultSuffix);
    // An empty path means the dialog was cancelled, so the step never runs and no notice is shown.
    if (path.isEmpty())
        return std::nullopt;
    // A value here is the failure, not a success. The notice names the bare file name, since the
    // failure's own description already carries a path.
    if (const std::optional<SafeFile::Failure> failure = write(path)) {
        tell(kind.failureTitle, QStringLiteral("write"), QFileInfo(path).fileName(), *failure, QStringLiteral("The file is as it was before."));
        return std::nullopt;
    }
    return path;
}

std::optional<QString> FileCommand::open(const Kind &kind, const Step &read)
{
    const QString path = fileDialogs_.openFileName(&window_, kind.dialogTitle, kind.filter, kind.defaultSuffix);
    if (path.isEmpty())
        return std::nullopt;
    if (const std::optional<SafeFile::Failure> failure = read(path)) {
        tell(kind.failureTitle, QStringLiteral("read"), QFileInfo(path).fileName(), *failure, QStringLiteral("Nothing has been changed."));
        return std::nullopt;
    }
    return path;
}

std::optional<QString> FileCommand::saveItems(const Kind &kind, const QStringList &texts)
{
    // Capturing the texts by reference is enough because save runs the step before it returns and
    // keeps no copy of it.
    return save(kind, [&texts](const QString &path) { return QuotedItemFile::save(path, texts); });
}

std::optional<QStringList> FileCommand::openItems(const Kind &kind, std::optional<qsizetype> maxItems)
{
    // Filled from inside the step, because a step can only return a failure. It stays empty when
    // the dialog is cancelled.
    std::optional<QStringList> items;
    const auto read = [&items, maxItems](const QString &path) {
        QuotedItemFile::Loaded loaded = QuotedItemFile::load(path, maxItems);
        // Taken over even when the load failed. That does no harm: open then answers nothing, and
        // openItems returns before it looks at the items.
        items = std::move(loaded.items);
        return loaded.failure;
    };
    if (!open(kind, read))
        return std::nullopt;
    return items;
}

// Stops at the first text found, so the host gets one notice per attempt. Characters are checked
// over all texts before lengths: if text 0 is too long and text 4 holds a double quote, text 4 is
// the one named. The position given to nameOf counts from zero.
bool FileCommand::refuseUnkeepable(const QString &title, const QString &what, const QStringList &texts,
                                   const std::function<QString(qsizetype)> &nameOf, const QString &fileKind)
{
    // A double quote would cut the text short, a character beyond the 8-bit text would come
    // back as another, and a text over the bound would not be read back at all.
    if (const std::optional<QuotedItems::Unwritable> found = QuotedItems::firstUnwritable(texts)) {
        refuseUnwritable(title, what, nameOf(found->item), fileKind, found->characters);
        return true;
    }
    if (const std::optional<qsizetype> found = QuotedItems::firstTooLong(texts)) {
        refuseTooLong(title, what, nameOf(*found), fileKind, texts[*found].size());
        return true;
    }
    return false;
}

void FileCommand::refuseUnwritable(const QString &title, const QString &what, const QString &field,
                                   const QString &fileKind, const QString &characters)
{
    // The count below is of code points, not of QString units, so an emoji stored as a surrogate
    // pair still counts as one character.
    const QString quote = QStringLiteral("\"");
    // One character, told of as one: "Take it out", not "Take them out".
    const bool one = characters.toUcs4().size() == 1;
    // The order of the tests matters: a lone quote also contains a quote, so it has to be matched
    // first. A quote alone gives "a double quote", a quote with a euro sign gives "a double quote
    // and other characters", and a euro sign alone gives "a character".
    const QString holds = characters == quote          ? QStringLiteral("a double quote")
                          : characters.contains(quote) ? QStringLiteral("a double quote and other characters")
                          : one                        ? QStringLiteral("a character")
                                                       : QStringLiteral("characters");
    const QString mend = one ? QStringLiteral("Take it out of %1, or put another character in its place")
                             : QStringLiteral("Take them out of %1, or put other characters in their place");
    // The field name goes into the advice first, and the finished advice then fills %6. Passing
    // all six texts in one arg call replaces them in a single pass, so a percent sign with a digit
    // among the refused characters is not taken for a placeholder.
    messageBoxes_.notice(&window_, title,
                         QStringLiteral("Brimlow did not save %1: %2 holds %3 that a %4 cannot keep: %5\n\n"
                                        "%6, and save again. No file has been written.")
                             .arg(what, field, holds, fileKind, characters, mend.arg(field)));
}

QString FileCommand::tooLongReason(const QString &field, const QString &fileKind, qsizetype length)
{
    // The length is the QString size, in UTF-16 units, the same measure refuseUnkeepable passes
    // on.
    return QStringLiteral("%1 holds %2 characters, and a %3 keeps at most %4 in one text.")
        .arg(field, QString::number(length), fileKind, QString::number(QuotedItems::kMaxTextLength));
}

void FileCommand::refuseTooLong(const QString &title, const QString &what, const QString &field,
                                const QString &fileKind, qsizetype length)
{
    messageBoxes_.notice(&window_, title,
                         QStringLiteral("Brimlow did not save %1: %2\n\nShorten it and save again. No file has been "
                                        "written.")
                             .arg(what, tooLongReason(field, fileKind, length)));
}

void FileCommand::tell(const QString &title, const QString &doing, const QString &fileName,
                       const SafeFile::Failure &failure, const QString &leftAsItWas)
{
    // One arg call fills all four places at once, so a file name such as "a%3.txt" is shown as it
    // stands instead of swallowing the failure text.
    messageBoxes_.notice(&window_, title,
                         QStringLiteral("Brimlow could not %1 %2.\n\n%3\n\n%4")
                             .arg(doing, fileName, failure.describe(), leftAsItWas));
}
