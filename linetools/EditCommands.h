#pragma once

#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace linetools {

// Puts plain text on the system clipboard, and on the X11 primary selection too.
void PutOnClipboard(const QString &text);

// A script line must stay one line: every line break (CR LF counting as one) becomes a space.
QString OneLine(const QString &text);

// A one-line text box that no paste can break into two lines, whichever way the text
// arrives: keys, the context menu, a middle click or a drop. Nor can typing: a key or
// an input method may carry a line separator too.
class OneLineEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Pastes the clipboard's text over the selection; does nothing when it holds no text.
    void PasteOneLine(QClipboard::Mode mode = QClipboard::Clipboard);
    // The selection to the clipboard (and the primary selection); nothing when none.
    void CopySelection();
    void CutSelection();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};

// The six standard edit commands for whichever of the window's text boxes has the focus.
// Their keys are taken before the focused control sees them, so a command that has no
// target (a list or a button has the focus) swallows its key instead of letting, say,
// a list copy its item.
class ActionList : public QObject {
    Q_OBJECT

public:
    ActionList(QWidget *window, QList<OneLineEdit *> targets, QList<QWidget *> others);

    QAction *EditUndo1;
    QAction *EditSelectAll1;
    QAction *EditCopy1;
    QAction *EditPaste1;
    QAction *EditCut1;
    QAction *EditDelete1;

    // The text box the commands work on, or nothing when the focus is elsewhere.
    OneLineEdit *Target() const;
    // Greys the commands that cannot run now, the clipboard read afresh.
    void UpdateAvailability();

    // Keys that command the actions; the menu items linked to them carry most of these.
    void AddCommandKey(const QKeySequence &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Follow(QWidget *now);
    void ShowAvailability();

    QList<OneLineEdit *> Targets;
    QList<QWidget *> Controls;
    QPointer<QWidget> Current;
    QList<QKeySequence> CommandKeys;
    bool ClipboardHasText = false;
};

} // namespace linetools
