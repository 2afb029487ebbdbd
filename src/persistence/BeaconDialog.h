#pragma once

#include "beacon/BeaconSettings.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Settings > "Beacon...": the bases tried in turn, one a line, and the chain. OK keeps the
// dialog open and says why while what is typed cannot be used.
class BeaconDialog : public QDialog
{
    Q_OBJECT

public:
    BeaconDialog(const BeaconSettings &settings, QWidget *parent);

    // The settings as typed; the margin and the limit as they were.
    BeaconSettings settings() const;

    void accept() override;

private:
    BeaconSettings given_;
    QPlainTextEdit *bases_ = nullptr;
    QLineEdit *chain_ = nullptr;
    QLabel *problem_ = nullptr;
};
