#pragma once

#include <QGroupBox>
#include <QTimer>

class PracticeRoom;
class QLabel;
class QPushButton;
class QSpinBox;

// The practice players in the chat client's window: how many to add and the seed they are
// drawn from, Add and Remove All, and who is in the room now.
class PracticeBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit PracticeBox(PracticeRoom &practice, QWidget *parent = nullptr);

    QSpinBox *count = nullptr;          // "practiceCount"
    QSpinBox *seed = nullptr;           // "practiceSeed"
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
