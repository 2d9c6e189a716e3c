#pragma once

class QAccessibleInterface;
class QLineEdit;

namespace linetools {

// A one-line box as assistive tools (AT-SPI on Linux, UI Automation on Windows) see it:
// it answers every text query at once, at the end of its text too, and every edit they
// make is an edit of the box's own, which Ctrl+Z takes back, and stays on one line.
QAccessibleInterface *NewLineBoxAccessible(QLineEdit *box);

} // namespace linetools
