#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QGroupBox;
class QScrollBar;
class QWidget;

// A scroll bar that shows one of several controls in the same place (HScroll1 to HScroll4):
// value i shows view i, hides the others and puts the view's caption on the frame. A value
// with no view changes nothing.
class ViewSwitch : public QObject
{
    Q_OBJECT

public:
    struct View
    {
        QWidget *control;
        QString caption; // for the frame; unused when there is no frame
    };

    // Follows the bar's value from now on; the bar is Qt-owned elsewhere. frame may be null.
    ViewSwitch(QScrollBar *bar, QGroupBox *frame, std::vector<View> views, QObject *parent);

    void show(int value);

private:
    QGroupBox *frame_;
    std::vector<View> views_;
};
