#pragma once

#include <QObject>
#include <QString>

class BeaconClient;
struct SubsystemContext;

// Settings > "Beacon Draws" and "Beacon...". Beacon Draws and Sealed Draws are two ways of
// drawing: checking one unchecks the other. Without a beacon (a window that keeps no record)
// neither beacon entry is offered.
class BeaconMenus : public QObject
{
    Q_OBJECT

public:
    // The settings chosen in the dialog are kept in the file at `settingsPath`.
    BeaconMenus(const SubsystemContext &context, QString settingsPath, QObject *parent);

    void mnuBeaconSettings_Click();

private:
    const SubsystemContext &context_;
    QString settingsPath_;
};
