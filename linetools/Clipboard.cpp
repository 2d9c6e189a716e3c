/*
 * Writes text to the clipboard and the mouse selection and reads it back; empty text is never
 * written, so what they held stays.
 */
#include "Clipboard.h"

#include <QGuiApplication>
#include <QMimeData>

namespace linetools {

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
    if (!text.isEmpty() && clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

bool ClipboardOffersText()
{
    // The pointer can be null; hasText looks at the offered formats, not the text itself.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

QString ClipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

// Leaves the mouse selection as it was, unlike PutOnClipboard.
void PutOnClipboardOnly(const QString &text)
{
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace linetools
