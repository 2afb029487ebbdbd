/*
 * Offers a count and a seed for adding players to a PracticeRoom and shows the room's counts in
 * words. The buttons call the room and refresh the box at once, whereas changes the room reports
 * itself go through a short timer that gathers bursts. Both ways end in showCounts(), which reads
 * the room and sets the label, the buttons and whether the box is enabled. The room is held by
 * reference and must outlive the box.
 */
#include "chatwindow/PracticeBox.h"

#include "chatwindow/FieldCaption.h"
#include "practice/PracticeRoom.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace {

constexpr int kStartingCount = 30;
constexpr int kStartingSeed = 1;
constexpr int kRefreshMs = 250;

// Names the players in the room even when there are none, and the other groups only when they have
// someone: 28 present and 2 coming gives "28 in the room, 2 coming in".
QString describe(const PracticeRoom::Counts &counts)
{
    if (counts.total() == 0)
        return QStringLiteral("No practice players");
    QStringList parts{QStringLiteral("%1 in the room").arg(counts.present)};
    if (counts.coming > 0)
        parts << QStringLiteral("%1 coming in").arg(counts.coming);
    if (counts.outside > 0)
        parts << QStringLiteral("%1 coming after the first Get Regs").arg(counts.outside);
    if (counts.gone > 0)
        parts << QStringLiteral("%1 left").arg(counts.gone);
    return parts.join(QStringLiteral(", "));
}

} // namespace

PracticeBox::PracticeBox(PracticeRoom &practice, QWidget *parent)
    : QGroupBox(QStringLiteral("Practice players"), parent), practice_(practice)
{
    count = new QSpinBox(this);
    count->setObjectName(QStringLiteral("practiceCount"));
    count->setRange(0, PracticeRoom::kMostPlayers);
    count->setValue(kStartingCount);
    count->setAccessibleName(QStringLiteral("Practice players to add"));
    seed = new QDoubleSpinBox(this);
    seed->setObjectName(QStringLiteral("practiceSeed"));
    // A double holds every whole number of 32 bits exactly, so with no decimals the value shown is
    // the seed itself, up to 4294967295.
    seed->setDecimals(0);
    seed->setRange(0, std::numeric_limits<quint32>::max());
    seed->setValue(kStartingSeed);
    seed->setToolTip(QStringLiteral("The same seed brings the same players, who do the same things"));
    seed->setAccessibleName(QStringLiteral("Practice players' seed"));
    addButton = new QPushButton(QStringLiteral("Add"), this);
    addButton->setObjectName(QStringLiteral("practiceAdd"));
    removeButton = new QPushButton(QStringLiteral("Remove All"), this);
    removeButton->setObjectName(QStringLiteral("practiceRemoveAll"));
    state = new QLabel(this);
    state->setObjectName(QStringLiteral("practiceState"));
    state->setAccessibleName(QStringLiteral("Practice players in the room"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(fieldCaption(QStringLiteral("Players:"), count, this), 0, 0);
    layout->addWidget(count, 0, 1);
    layout->addWidget(fieldCaption(QStringLiteral("Seed:"), seed, this), 0, 2);
    layout->addWidget(seed, 0, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(addButton);
    buttons->addWidget(removeButton);
    layout->addLayout(buttons, 0, 4);
    layout->addWidget(state, 1, 0, 1, 5);
    layout->setColumnStretch(4, 1);

    refresh_.setSingleShot(true);
    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &PracticeBox::showCounts);
    connect(&practice_, &PracticeRoom::countsChanged, this, [this] {
        // Closed or opened, the box follows at once; counts a little later.
        if (isEnabled() == practice_.closed())
            showCounts();
        else if (!refresh_.isActive())
            refresh_.start();
    });
    // Takes over the numbers of any addition, so the fields describe the last one wherever it was
    // made.
    connect(&practice_, &PracticeRoom::added, this, [this](int added, quint32 from) {
        count->setValue(added);
        seed->setValue(from);
    });
    connect(addButton, &QPushButton::clicked, this, [this] {
        // The cast loses nothing, as the spin box's range is that of quint32.
        practice_.add(count->value(), static_cast<quint32>(seed->value()));
        showCounts();
    });
    connect(removeButton, &QPushButton::clicked, this, [this] {
        practice_.removeAll();
        showCounts();
    });
    showCounts();
}

void PracticeBox::showCounts()
{
    // The counts are read now, so an update still pending would only repeat this one.
    refresh_.stop();
    const PracticeRoom::Counts counts = practice_.counts();
    // Disabling the group box disables its children as well, which is why the closed case can
    // return without touching the buttons. Their own states are set again at the first call after
    // the room opens.
    setEnabled(!practice_.closed());
    if (practice_.closed()) {
        state->setText(QStringLiteral("Practice players stay out of a network channel"));
        return;
    }
    state->setText(describe(counts));
    removeButton->setEnabled(counts.total() > 0);
    // Add goes out once the room's total reaches kMostPlayers.
    addButton->setEnabled(counts.total() < PracticeRoom::kMostPlayers);
}
