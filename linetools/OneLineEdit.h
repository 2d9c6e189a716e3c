#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QList>
#include <QPointer>

class QAction;

namespace linetools {

// Puts plain text on the system clipboard, and on the X11 primary selection too. An
// empty text leaves both as they are: it would only wipe what the user copied elsewhere.
void PutOnClipboard(const QString &text);

// Whether the clipboard announces text. Only the list of formats is asked for, never the
// text itself, which may be huge; X11 asks the owner once for each new content.
bool ClipboardOffersText();

// A script line must stay one line of text: every line break (CR LF counting as one)
// becomes a space, and the other control characters, tab aside, are dropped.
QString OneLine(const QString &text);

// A one-line text box that no paste can break into two lines, whichever way the text
// arrives: keys, the context menu, a middle click or a drop. Nor can typing: a key or
// an input method may carry a line separator too.
class OneLineEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Pastes the clipboard's text over the selection; does nothing when it holds no text.
    void PasteOneLine(QClipboard::Mode mode);
    void Paste() { PasteOneLine(QClipboard::Clipboard); }
    // The selection to the clipboard (and the primary selection); nothing when none.
    void CopySelection();
    void CutSelection();
    // Only the selection goes; with nothing selected nothing happens.
    void DeleteSelection();
    // Replaces the whole text as an edit of the box's own, which Ctrl+Z takes back (setText
    // would wipe the history). An identical text is left alone, caret and selection too.
    void ReplaceText(const QString &text);
    // Selects the whole text and, like a selection made with the mouse or the keys,
    // offers it as the X11 primary selection.
    void SelectAllText();

    // Adds a command of the window's to the end of the box's right-click menu.
    void AddContextAction(QAction *action);

signals:
    // Just before the right-click menu opens, so commands can work out their state.
    void ContextMenuOpening();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    QList<QPointer<QAction>> ContextActions;
};

} // namespace linetools
