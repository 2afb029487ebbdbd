/*
 * Moves the macros between the window's boxes and a file as one flat list: labels at 0 to 9, texts
 * at 10 to 19. items and setItems are the two directions of that layout and itemName turns a place
 * in it into words for the host, so the three must agree on the order. Saving makes its check
 * before a file is asked for; loading makes its checks inside the read callback, and the boxes are
 * changed only once the open has succeeded.
 */
#include "macros/MacroFiles.h"

#include "files/QuotedItemFile.h"
#include "macros/MacroBank.h"
#include "macros/MacroBoxes.h"
#include "text/QuotedItems.h"
#include "window/BrimlowControls.h"
#include "window/MessageBoxes.h"
#include "window/SubsystemContext.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <optional>

namespace {

constexpr qsizetype kMacros = MacroBank::kMacros;

const QString kFilter = QStringLiteral("Macro Files (*.mac)");
const QString kSuffix = QStringLiteral("mac");

const QString kFileKind = QStringLiteral("macro file");

// "the label of macro 3", "the text of macro 3": item i of the file as the host knows it.
QString itemName(qsizetype item)
{
    // Item 2 is the label of macro 3. Item 12 is past the ten labels, and 12 % 10 + 1 gives the
    // text of that same macro 3.
    return (item < kMacros ? QStringLiteral("the label of macro %1") : QStringLiteral("the text of macro %1"))
        .arg(item % kMacros + 1);
}

FileCommand::Kind saveKind()
{
    return {QStringLiteral("Save Macros"), kFilter, kSuffix, MacroFiles::kSaveFailedTitle};
}

FileCommand::Kind loadKind()
{
    return {QStringLiteral("Load Macros"), kFilter, kSuffix, MacroFiles::kLoadFailedTitle};
}

} // namespace

MacroFiles::MacroFiles(const SubsystemContext &context, QObject *parent)
    : QObject(parent), ui_(context.ui), files_(context.window, context.fileDialogs, context.messageBoxes)
{
    connect(ui_.Command27, &QPushButton::clicked, this, &MacroFiles::SaveMacros);
    connect(ui_.mnuMacrosSave, &QAction::triggered, this, &MacroFiles::SaveMacros);
    connect(ui_.Command28, &QPushButton::clicked, this, &MacroFiles::LoadMacros);
    connect(ui_.mnuMacrosLoad, &QAction::triggered, this, &MacroFiles::LoadMacros);
}

void MacroFiles::SaveMacros()
{
    const QStringList texts = items();
    // Asked before the dialog: no file is chosen for a bank that cannot be written whole.
    if (files_.refuseUnkeepable(kSaveFailedTitle, QStringLiteral("the macros"), texts, itemName, kFileKind))
        return;
    files_.saveItems(saveKind(), texts);
}

void MacroFiles::LoadMacros()
{
    // Filled as the last step of read, after every check has passed. The code after open uses it
    // without testing it, so a true result from open must mean that read succeeded.
    std::optional<QStringList> loaded;
    const auto read = [&loaded](const QString &path) -> std::optional<SafeFile::Failure> {
        QuotedItemFile::Loaded file = QuotedItemFile::load(path, kItems);
        if (file.failure)
            return file.failure;
        if (file.items->size() < kItems) {
            return SafeFile::Failure{path, QStringLiteral("the file ends after %1 of the %2 items of a macro file")
                                               .arg(file.items->size())
                                               .arg(kItems)};
        }
        // Tested while a failure can still be returned with the path, and before any box has
        // changed.
        if (const std::optional<qsizetype> found = QuotedItems::firstTooLong(*file.items))
            return SafeFile::Failure{path, FileCommand::tooLongReason(itemName(*found), kFileKind, (*file.items)[*found].size())};
        loaded = std::move(file.items);
        return std::nullopt;
    };
    if (!files_.open(loadKind(), read))
        return;
    setItems(*loaded);
    RefreshMacroTips();
}

void MacroFiles::RefreshMacroTips()
{
    for (qsizetype i = 0; i < kMacros; ++i)
        ui_.cmdCommunicate[static_cast<size_t>(i)]->setToolTip(ui_.txtLabel[static_cast<size_t>(i)]->text());
}

QStringList MacroFiles::items() const
{
    QStringList texts;
    for (const QLineEdit *label : ui_.txtLabel)
        texts.append(label->text());
    for (const QTextEdit *text : ui_.txtText)
        texts.append(MacroBoxes::text(*text));
    return texts;
}

// Needs all kItems entries: the last text is items[19], which the count check in LoadMacros
// ensures.
void MacroFiles::setItems(const QStringList &items)
{
    for (qsizetype i = 0; i < kMacros; ++i) {
        ui_.txtLabel[static_cast<size_t>(i)]->setText(items[i]);
        MacroBoxes::setText(*ui_.txtText[static_cast<size_t>(i)], items[kMacros + i]);
    }
}
