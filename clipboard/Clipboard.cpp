/*
 * Writes plain text through Qt's application clipboard; each function checks for empty text
 * itself, so each can be called on its own.
 */
#include "Clipboard.h"

#include <QGuiApplication>

namespace clipboard {

void PutOnClipboard(const QString &text)
{
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    PutOnSelection(text);
}

void PutOnSelection(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Without this support the call does nothing, also when it comes from PutOnClipboard.
    if (!text.isEmpty() && clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

void PutOnClipboardOnly(const QString &text)
{
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace clipboard
