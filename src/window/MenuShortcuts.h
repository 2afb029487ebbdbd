#pragma once

#include <QObject>

class QWidget;

// The shortcuts of the window's menu entries win wherever the focus is in the window. A text
// box otherwise keeps some of them for its own editing keys (Ctrl+E moves to the end of the
// line on this platform), so "Edit Macros" would not open while the caret is in a label or
// prize box. Other keys still reach the text box as before.
class MenuShortcuts : public QObject
{
    Q_OBJECT

public:
    // Watches the keys of the window's controls from now on; Qt-owned by parent.
    MenuShortcuts(QWidget &window, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isMenuShortcut(const QKeySequence &keys) const;

    QWidget &window_;
};
