#pragma once

#include <QClipboard>
#include <QString>

namespace clipboard {

// Puts plain text on the system clipboard, and on the X11 primary selection too. An
// empty text leaves both as they are: it would only wipe what the user copied elsewhere.
void PutOnClipboard(const QString &text);

// Offers text as the X11 primary selection, as a selection made with the mouse would;
// nothing where the system has none, or for an empty text.
void PutOnSelection(const QString &text);

// Puts plain text on the system clipboard alone: the X11 primary selection stays what the
// user last selected. An empty text leaves the clipboard as it is.
void PutOnClipboardOnly(const QString &text);

} // namespace clipboard
