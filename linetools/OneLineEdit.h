#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QList>
#include <QPointer>

#include <functional>

class QAction;
class QWidgetLineControl;

namespace linetools {

// Which edit commands can act on a box at this moment: the window's "правка" menu and the
// box's own right-click menu offer the same ones.
struct EditAvailability {
    bool Undo = false;
    bool Redo = false;
    bool SelectAll = false;
    bool Copy = false;
    bool Paste = false;
    bool Cut = false;
    bool Delete = false;
};

// A one-line text box that no paste can break into two lines, whichever way the text
// arrives: keys, the context menu, a middle click or a drop. Nor can typing: a key or
// an input method may carry a line separator too. It holds any length it is given; a
// paste or a drop that would take it past LongestText is refused whole, with a note.
// A long text keeps its caret lit rather than blinking.
class OneLineEdit : public QLineEdit {
    Q_OBJECT

public:
    // Past this, every redraw of the box (Qt lays the whole text out anew each time)
    // would keep the window from answering promptly.
    static constexpr qsizetype LongestText = 1'000'000;

    explicit OneLineEdit(QWidget *parent = nullptr);

    // `clipboardOffersText` is what the clipboard last said of itself: asking it again
    // here could hold the window on a slow owner.
    EditAvailability AvailableEdits(bool clipboardOffersText) const;

    // Pastes the clipboard's text over the selection; does nothing when it holds no text.
    void Paste();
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

    // Offers every dropped text to `take` before the box inserts it; a text it takes
    // (answering true) is not inserted.
    void TakeDropsWith(std::function<bool(const QString &)> take);

signals:
    // Just before the right-click menu opens, so commands can work out their state.
    void ContextMenuOpening();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void PasteOneLine(QClipboard::Mode mode);
    bool Fits(const QString &text);
    void InsertPasted(const QString &text);
    QWidgetLineControl *Control() const;
    void FitCaretBlink();

    QList<QPointer<QAction>> ContextActions;
    std::function<bool(const QString &)> DropTaker;
};

} // namespace linetools
