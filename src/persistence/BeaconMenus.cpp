/*
 * Ties the beacon entries of the menu to the beacon client. Chosen settings pass from the dialog
 * to the client first and then to the file, so they are in force whether or not the write works.
 * The context is held by reference and must outlive this object.
 */
#include "persistence/BeaconMenus.h"

#include "beacon/BeaconClient.h"
#include "persistence/BeaconDialog.h"
#include "window/BrimlowControls.h"
#include "window/MessageBoxes.h"
#include "window/SubsystemContext.h"

#include <QAction>

namespace {

const QString kTitle = QStringLiteral("Beacon");

} // namespace

BeaconMenus::BeaconMenus(const SubsystemContext &context, QString settingsPath, QObject *parent)
    : QObject(parent), context_(context), settingsPath_(std::move(settingsPath))
{
    BrimlowControls &ui = context.ui;
    ui.mnuBeacon->setEnabled(context.beacon != nullptr);
    ui.mnuBeaconSettings->setEnabled(context.beacon != nullptr);
    // Unchecking the other entry fires its own toggled(false), which its handler ignores, so the
    // two cannot call each other in a loop. Both may be off at once.
    connect(ui.mnuSealed, &QAction::toggled, this, [&ui](bool on) {
        if (on)
            ui.mnuBeacon->setChecked(false);
    });
    connect(ui.mnuBeacon, &QAction::toggled, this, [&ui](bool on) {
        if (on)
            ui.mnuSealed->setChecked(false);
    });
    connect(ui.mnuBeaconSettings, &QAction::triggered, this, &BeaconMenus::mnuBeaconSettings_Click);
}

void BeaconMenus::mnuBeaconSettings_Click()
{
    // The slot is public, so it can be called even while its menu entry is disabled.
    if (!context_.beacon)
        return;
    BeaconDialog dialog(context_.beacon->settings(), &context_.window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const BeaconSettings chosen = dialog.settings();
    context_.beacon->setSettings(chosen);
    // save() gives a value only on failure, so a successful save passes silently.
    if (const std::optional<SafeFile::Failure> failure = chosen.save(settingsPath_))
        context_.messageBoxes.notice(&context_.window, kTitle,
                                     QStringLiteral("The beacon settings hold for this run, but could not be kept "
                                                    "(%1).")
                                         .arg(failure->describe()));
}
