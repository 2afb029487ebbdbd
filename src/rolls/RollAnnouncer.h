#pragma once

#include <QObject>

struct BrimlowControls;
class GameRecord;
class QPushButton;
class ThemeQuery;
struct SubsystemContext;

// The Rolls frame: each die button says what its roll means in the selected theme, the two
// prompts are the same in every theme, and the enabled one of the two arrows is the direction
// of play, which an attack roll of 4 and "Change Direction" reverse. Nothing else holds the
// direction, and a roll changes no list.
class RollAnnouncer : public QObject
{
    Q_OBJECT

public:
    RollAnnouncer(const SubsystemContext &context, const ThemeQuery &theme, QObject *parent);

    void Command10_Click(int index);
    void Command16_Click(); // play moves left
    void Command17_Click(); // play moves right
    void mnuDirection_Click();
    void ReverseDirection();

private:
    void sayArrow(QPushButton *arrow, const QString &line);

    BrimlowControls &ui_;
    const ThemeQuery &theme_;
    GameRecord *record_;
};
