#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs one step of start-up once, as soon as the window has painted itself for the first
// time, so that work the host cannot see yet does not hold back the window's appearance.
// Any mouse, key or wheel input anywhere in the program before then runs the step first,
// before the input is delivered, so whatever the host reaches for already exists. A window
// that never paints (it starts minimised, say) still gets the step after a short while.
class AfterFirstPaint : public QObject
{
public:
    static constexpr int kLatestMs = 300;

    AfterFirstPaint(QWidget &window, std::function<void()> step);
    ~AfterFirstPaint() override;

    // Runs the step now if it has not run yet.
    void runNow();
    bool hasRun() const { return !step_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isWithinWindow(QObject *object) const;

    QWidget &window_;
    std::function<void()> step_;
    bool scheduled_ = false;
};
