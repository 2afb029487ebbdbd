#pragma once

class QWidget;

// The one primitive of modUtil that needs a window. It lies with the controls, so that the
// chat link builds on Qt Core and the bus alone.
namespace modUtil {

// On: the window joins the topmost band; off: it leaves it. Its place and size stay as they
// are, shown or not.
void SetStayOnTop(QWidget *window, bool on);

} // namespace modUtil
