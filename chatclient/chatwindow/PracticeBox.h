#pragma once

#include <QGroupBox>
#include <QTimer>

class PracticeRoom;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The practice players in the chat client's window: how many to add and the seed they are
// drawn from, Add and Remove All, and who is in the room now. Players added elsewhere (the
// command line, the control surface) are shown here too, so Remove All and Add bring the same
// room back.
class PracticeBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit PracticeBox(PracticeRoom &practice, QWidget *parent = nullptr);

    QSpinBox *count = nullptr;          // "practiceCount"
    // Every seed of 32 bits, which an int spin box cannot hold; whole numbers only.
    QDoubleSpinBox *seed = nullptr;     // "practiceSeed"
    QPushButton *addButton = nullptr;   // "practiceAdd"
    QPushButton *removeButton = nullptr; // "practiceRemoveAll"
    QLabel *state = nullptr;            // "practiceState"

private:
    void showCounts();

    PracticeRoom &practice_;
    // Thousands of arrivals come in a few seconds: the counts are shown a few times a second
    // rather than at every one.
    QTimer refresh_;
};
