#pragma once

// How a key becomes a command in the main window.
//
// Before a key press acts as a shortcut, Qt offers it (ShortcutOverride) to the focused
// control and then to each of its parents up to the window; a control that accepts the
// offer keeps the key for itself, as a text box keeps Ctrl+C for its own copy. ActionList
// watches the whole application and, for every control inside its window, refuses that
// offer for the keys of the window's commands: the menu's edit commands, and the window
// commands added with AddWindowCommand. Whatever control has the focus, the shortcut of
// the command then runs: an edit command on the text box that has the focus (or had it
// before a menu took it), a window command on the window. A command that cannot run
// has its shortcut switched off, and Qt hands the key press itself to the control;
// ActionList swallows it there, so that a list or a button never does with an edit key
// what the command would not. A text box does get such a key (Ctrl+C with nothing
// selected), except Alt+Backspace, which it would take for Backspace. Dialogs are windows
// of their own and keep Qt's keys. Since the routing asks only "is this control inside
// the window", a control added later gets the same keys without being listed anywhere.

#include <QKeySequence>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QWidget;

namespace linetools {

class OneLineEdit;

// The key as a shortcut names it: by key and modifiers, whatever it would type, and the
// same from the keypad as from the main keys.
QKeySequence PressedKey(const QKeyEvent &event);

// The six standard edit commands for whichever of the window's text boxes has the focus,
// and the keys of the window's own commands, routed as told above.
class ActionList : public QObject {
    Q_OBJECT

public:
    explicit ActionList(QWidget *window);

    QAction *Undo;
    QAction *SelectAll;
    QAction *Copy;
    QAction *Paste;
    QAction *Cut;
    QAction *Delete;

    // Greys the commands that cannot run now, and starts asking the clipboard whether it
    // holds text; Paste settles when the answer comes. For the moment a menu that shows
    // them opens.
    void UpdateAvailability();

    // Lets a menu item stand for a command: the item runs it, is greyed with it, and its
    // key becomes one of the command keys.
    void Link(QAction *item, QAction *command);

    // Gives a command of the window its key from every control of the window, and says
    // when that key is about to act (Pressing), so that a command whose availability is
    // costly to know (it reads the clipboard) works it out then and not in the background.
    void AddWindowCommand(QAction *command);

signals:
    // The key of `command` is pressed; the command runs right after if it is then enabled.
    void Pressing(QAction *command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OneLineEdit *Target() const;
    bool InWindow(const QObject *object) const;
    void Follow(QWidget *now);
    void ShowAvailability();
    void ClipboardKnown();
    void AddCommandKey(const QKeySequence &key);
    void RunOnTarget(QAction *command, void (OneLineEdit::*run)());

    QWidget *Window;
    QPointer<QWidget> Current;
    QList<QMetaObject::Connection> CurrentWatch;
    QList<QKeySequence> CommandKeys;
    QList<QAction *> WindowCommands;
};

} // namespace linetools
