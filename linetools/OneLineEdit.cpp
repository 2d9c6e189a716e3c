#include "OneLineEdit.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace linetools {

namespace {

void PutOnSelection(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!text.isEmpty() && clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

QString ClipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

} // namespace

void PutOnClipboard(const QString &text)
{
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    PutOnSelection(text);
}

bool ClipboardOffersText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

QString OneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\r':
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            line += u' ';
            break;
        case u'\n':
        case u'\v':
        case u'\f':
        case 0x85:
        case 0x2028:
        case 0x2029:
            line += u' ';
            break;
        case u'\t':
            line += c;
            break;
        default:
            // NUL, escape, DEL and the C1 codes mean nothing in a script line and would
            // be copied back out unseen.
            if (c.category() != QChar::Other_Control)
                line += c;
        }
    }
    return line;
}

void OneLineEdit::PasteOneLine(QClipboard::Mode mode)
{
    const QString text = ClipboardText(mode);
    if (text.isEmpty() || isReadOnly())
        return;
    insert(OneLine(text));
}

void OneLineEdit::CopySelection()
{
    if (hasSelectedText())
        PutOnClipboard(selectedText());
}

void OneLineEdit::CutSelection()
{
    if (!hasSelectedText() || isReadOnly())
        return;
    PutOnClipboard(selectedText());
    del();
}

void OneLineEdit::ReplaceText(const QString &text)
{
    if (text == this->text())
        return;
    selectAll();
    insert(text);
}

void OneLineEdit::DeleteSelection()
{
    if (hasSelectedText() && !isReadOnly())
        del();
}

void OneLineEdit::SelectAllText()
{
    selectAll();
    PutOnSelection(selectedText());
}

void OneLineEdit::AddContextAction(QAction *action)
{
    ContextActions.append(action);
}

void OneLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    // QLineEdit types whatever a key carries after a first character it accepts, so a
    // layout or a tool typing U+2028, or several characters at once, would break the
    // line. A key it refuses, such as Return, starts with a control character.
    const QString text = event->text();
    if (!text.isEmpty() && text.front().category() != QChar::Other_Control) {
        if (const QString line = OneLine(text); line != text) {
            QKeyEvent oneLine(event->type(), event->key(), event->modifiers(),
                              event->nativeScanCode(), event->nativeVirtualKey(),
                              event->nativeModifiers(), line, event->isAutoRepeat(),
                              static_cast<quint16>(event->count()), event->device());
            QLineEdit::keyPressEvent(&oneLine);
            event->setAccepted(oneLine.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void OneLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString line = OneLine(event->commitString());
    if (line == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent oneLine(event->preeditString(), event->attributes());
    oneLine.setCommitString(line, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&oneLine);
    event->setAccepted(oneLine.isAccepted());
}

void OneLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        PasteOneLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// Qt's own menu would paste line breaks as they come, and speaks English.
void OneLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    emit ContextMenuOpening();
    const bool writable = !isReadOnly();
    const bool selected = hasSelectedText();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("EditContextMenu"));
    menu.addAction(QStringLiteral("Отменить"), this, &QLineEdit::undo)
        ->setEnabled(writable && isUndoAvailable());
    menu.addAction(QStringLiteral("Повторить"), this, &QLineEdit::redo)
        ->setEnabled(writable && isRedoAvailable());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Вырезать"), this, &OneLineEdit::CutSelection)
        ->setEnabled(writable && selected);
    menu.addAction(QStringLiteral("Копировать"), this, &OneLineEdit::CopySelection)
        ->setEnabled(selected);
    QAction *paste = menu.addAction(QStringLiteral("Вставить"), this, &OneLineEdit::Paste);
    const auto offerPaste = [paste, writable] { paste->setEnabled(writable && ClipboardOffersText()); };
    offerPaste();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &menu, offerPaste);
    menu.addAction(QStringLiteral("Удалить"), this, &OneLineEdit::DeleteSelection)
        ->setEnabled(writable && selected);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Выделить всё"), this, &OneLineEdit::SelectAllText)
        ->setEnabled(!text().isEmpty());
    if (!ContextActions.isEmpty()) {
        menu.addSeparator();
        for (QAction *action : std::as_const(ContextActions)) {
            if (action)
                menu.addAction(action);
        }
    }
    menu.exec(event->globalPos());
}

void OneLineEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData oneLine;
    oneLine.setText(OneLine(data->text()));
    QDropEvent copy(event->position(), event->possibleActions(), &oneLine, event->buttons(),
                    event->modifiers());
    QLineEdit::dropEvent(&copy);
    event->setDropAction(copy.dropAction());
    event->setAccepted(copy.isAccepted());
}

} // namespace linetools
