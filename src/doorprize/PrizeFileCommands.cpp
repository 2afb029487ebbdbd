/*
 * Moves the prize names between the catalogue's slots and a prize file. Saving gathers the names,
 * has them checked and only then hands them to files_. Loading reads into a local list through a
 * callback and touches the slots only once the whole file has been accepted, so a refused file
 * changes nothing. A name's position in the file is its slot number, which is why empty names are
 * saved too.
 */
#include "doorprize/PrizeFileCommands.h"

#include "doorprize/PrizeSlots.h"
#include "files/QuotedItemFile.h"
#include "text/QuotedItems.h"
#include "window/BrimlowControls.h"
#include "window/MessageBoxes.h"
#include "window/SubsystemContext.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>

namespace {

const FileCommand::Kind kSaveKind{QStringLiteral("Save Door Prizes"), QStringLiteral("Door Prizes (*.dps)"),
                                  QStringLiteral("dps"), PrizeFileCommands::kSaveFailedTitle};
const FileCommand::Kind kLoadKind{QStringLiteral("Load Door Prizes"), QStringLiteral("Door Prizes (*.dps)"),
                                  QStringLiteral("dps"), PrizeFileCommands::kLoadFailedTitle};

const QString kFileKind = QStringLiteral("prize file");

// "the name of Door Prize #3": slot i as the host knows it.
QString prizeName(qsizetype slot)
{
    return QStringLiteral("the name of ") + PrizeSlots::caption(static_cast<int>(slot));
}

// Keeps the clicked button disabled while the command runs.
class ButtonHeld
{
public:
    // A null button is allowed: the menu entries have none to hold, and the command runs the same
    // without it.
    explicit ButtonHeld(QPushButton *button) : button_(button)
    {
        if (button_)
            button_->setEnabled(false);
    }
    // Runs on every return from the command, early ones included, so no path has to turn the
    // button back on itself.
    ~ButtonHeld()
    {
        if (button_)
            button_->setEnabled(true);
    }
    // A copy would turn the button on when it died, while the command was still running.
    ButtonHeld(const ButtonHeld &) = delete;
    ButtonHeld &operator=(const ButtonHeld &) = delete;

private:
    QPushButton *button_;
};

} // namespace

PrizeFileCommands::PrizeFileCommands(const SubsystemContext &context, QObject *parent)
    : QObject(parent), ui_(context.ui), messageBoxes_(context.messageBoxes), window_(context.window),
      files_(context.window, context.fileDialogs, context.messageBoxes)
{
    connect(ui_.Command20, &QPushButton::clicked, this, [this] { Save(ui_.Command20); });
    connect(ui_.Command19, &QPushButton::clicked, this, [this] { Load(ui_.Command19); });
    connect(ui_.mnuDPSave, &QAction::triggered, this, [this] { Save(nullptr); });
    connect(ui_.mnuDPLoad, &QAction::triggered, this, [this] { Load(nullptr); });
}

void PrizeFileCommands::Save(QPushButton *clicked)
{
    const ButtonHeld held(clicked);
    QStringList names;
    for (int slot = 0; slot < PrizeSlots::kCount; ++slot)
        names.append(PrizeSlots::name(ui_, slot));
    // Checked before saveItems, so names the file could not keep never reach the writing.
    // prizeName lets the message point at the slot concerned.
    if (files_.refuseUnkeepable(kSaveFailedTitle, QStringLiteral("the door prizes"), names, prizeName, kFileKind))
        return;
    (void)files_.saveItems(kSaveKind, names);
}

void PrizeFileCommands::Load(QPushButton *clicked)
{
    const ButtonHeld held(clicked);
    QStringList names;
    // Called with the path to read; an empty result means the file was accepted. The failure is
    // tested before items is used, and names is filled last, so a rejected file leaves it empty.
    const auto read = [&names](const QString &path) -> std::optional<SafeFile::Failure> {
        QuotedItemFile::Loaded loaded = QuotedItemFile::load(path, PrizeSlots::kCount);
        if (loaded.failure)
            return loaded.failure;
        if (loaded.items->isEmpty())
            return SafeFile::Failure{path, QStringLiteral("it holds no door prizes")};
        // The value found is an index into the items, which is also the slot, so index 2 is
        // reported as Door Prize #3.
        if (const std::optional<qsizetype> found = QuotedItems::firstTooLong(*loaded.items))
            return SafeFile::Failure{path, FileCommand::tooLongReason(prizeName(*found), kFileKind,
                                                                      (*loaded.items)[*found].size())};
        names = std::move(*loaded.items);
        return std::nullopt;
    };
    const std::optional<QString> path = files_.open(kLoadKind, read);
    if (!path)
        return;
    apply(names);
    if (names.size() < PrizeSlots::kCount) {
        // The number of names is also the index of the first slot left over: three names leave
        // index 3, which the host knows as #4. When that is the last slot the text uses "is",
        // otherwise it gives a range with "are".
        const int first = static_cast<int>(names.size());
        const QString left = first == PrizeSlots::kCount - 1
                                 ? PrizeSlots::caption(first) + QStringLiteral(" is")
                                 : PrizeSlots::caption(first) + QStringLiteral(" to #") + QString::number(PrizeSlots::kCount) +
                                       QStringLiteral(" are");
        messageBoxes_.notice(&window_, kShortFileTitle,
                             QStringLiteral("%1 holds %2 of the %3 door prizes.\n\n%4 now empty and marked given.")
                                 .arg(QFileInfo(*path).fileName(), QString::number(names.size()),
                                      QString::number(PrizeSlots::kCount), left));
    }
}

// Goes through every slot and not just the names given, so prizes from an earlier file do not
// linger. With two names, slots 0 and 1 take them and the rest are emptied and marked given, as is
// a slot whose name in the file is empty.
void PrizeFileCommands::apply(const QStringList &names)
{
    for (int slot = 0; slot < PrizeSlots::kCount; ++slot) {
        const QString name = slot < names.size() ? names.at(slot) : QString();
        PrizeSlots::setName(ui_, slot, name);
        // Only an empty name marks its slot; a given prize stays given whatever it is called.
        if (name.isEmpty())
            PrizeSlots::markGiven(ui_, slot);
    }
    PrizeSlots::RefreshPrizeTips(ui_);
}
