#include "ActionList.h"

#include "CommandKey.h"
#include "OneLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace linetools {

ActionList::ActionList(QWidget *window, const QList<OneLineEdit *> &targets, const QList<QWidget *> &others)
    : QObject(window)
{
    setObjectName(QStringLiteral("ActionList1"));

    const auto make = [this, window](const char *name, const QString &text) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(false);
        window->addAction(action);
        return action;
    };
    EditUndo1 = make("EditUndo1", QStringLiteral("&Undo"));
    EditSelectAll1 = make("EditSelectAll1", QStringLiteral("Select &All"));
    EditCopy1 = make("EditCopy1", QStringLiteral("&Copy"));
    EditPaste1 = make("EditPaste1", QStringLiteral("&Paste"));
    EditCut1 = make("EditCut1", QStringLiteral("Cu&t"));
    EditDelete1 = make("EditDelete1", QStringLiteral("&Delete"));
    EditCopy1->setToolTip(QStringLiteral("Copy"));
    EditCut1->setToolTip(QStringLiteral("Cut"));
    EditPaste1->setToolTip(QStringLiteral("Paste"));

    EditUndo1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    AddCommandKey(EditUndo1->shortcut());

    RunOnTarget(EditUndo1, &OneLineEdit::undo);
    RunOnTarget(EditSelectAll1, &OneLineEdit::SelectAllText);
    RunOnTarget(EditCopy1, &OneLineEdit::CopySelection);
    RunOnTarget(EditPaste1, &OneLineEdit::Paste);
    RunOnTarget(EditCut1, &OneLineEdit::CutSelection);
    // With nothing selected the menu item is greyed and Del reaches the box, which
    // deletes the character after the caret.
    RunOnTarget(EditDelete1, &OneLineEdit::DeleteSelection);

    for (OneLineEdit *box : targets) {
        Controls.append(box);
        connect(box, &QLineEdit::textChanged, this, &ActionList::ShowAvailability);
        connect(box, &QLineEdit::selectionChanged, this, &ActionList::ShowAvailability);
    }
    Controls.append(others);
    for (QWidget *control : std::as_const(Controls))
        control->installEventFilter(this);

    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { Follow(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &ActionList::ClipboardChanged);
    Follow(QApplication::focusWidget());
}

void ActionList::Link(QAction *item, QAction *command)
{
    item->setEnabled(command->isEnabled());
    connect(command, &QAction::changed, item, [item, command] { item->setEnabled(command->isEnabled()); });
    connect(item, &QAction::triggered, command, &QAction::trigger);
    AddCommandKey(item->shortcut());
}

void ActionList::RunOnTarget(QAction *command, void (OneLineEdit::*run)())
{
    connect(command, &QAction::triggered, this, [this, run] {
        if (OneLineEdit *box = Target())
            (box->*run)();
    });
}

void ActionList::AddCommandKey(const QKeySequence &key)
{
    if (!key.isEmpty() && !CommandKeys.contains(key))
        CommandKeys.append(key);
}

// A menu opened from the menu bar takes the focus for a while; the commands keep
// working on the box that had it before.
void ActionList::Follow(QWidget *now)
{
    if (now && Controls.contains(now))
        Current = now;
    ShowAvailability();
}

OneLineEdit *ActionList::Target() const
{
    return qobject_cast<OneLineEdit *>(Current.data());
}

// Even the list of formats is a round trip to the program that owns the clipboard, and
// one that has stopped answering holds the window for seconds. So the clipboard is asked
// only when the menu opens, where the answer shows; a Paste run without it reads the
// text itself and pastes nothing when there is none.
void ActionList::UpdateAvailability()
{
    TextOnClipboard = ClipboardOffersText();
    ShowAvailability();
}

// A new owner is not asked what it holds unless a menu is open to show the answer;
// until the next one opens, Paste counts as possible.
void ActionList::ClipboardChanged()
{
    if (QApplication::activePopupWidget()) {
        UpdateAvailability();
        return;
    }
    TextOnClipboard = true;
    ShowAvailability();
}

void ActionList::ShowAvailability()
{
    const OneLineEdit *box = Target();
    const bool selected = box && box->hasSelectedText();
    const bool writable = box && !box->isReadOnly();
    EditUndo1->setEnabled(writable && box->isUndoAvailable());
    EditSelectAll1->setEnabled(box && !box->text().isEmpty());
    EditCopy1->setEnabled(selected);
    EditPaste1->setEnabled(writable && TextOnClipboard);
    EditCut1->setEnabled(selected && writable);
    EditDelete1->setEnabled(selected && writable);
}

bool ActionList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const QKeySequence pressed = PressedKey(*static_cast<QKeyEvent *>(event));
    if (!CommandKeys.contains(pressed))
        return false;

    // Left unaccepted, so the shortcut goes to the commands rather than the control.
    if (event->type() == QEvent::ShortcutOverride)
        return true;
    // A key press arrives only when its command could not run. A text box then does
    // with it what text boxes do, except Alt+Backspace: QLineEdit takes it for a plain
    // Backspace, where it is the box's undo and has nothing to undo. Anything else must
    // not act on it.
    if (qobject_cast<OneLineEdit *>(watched))
        return pressed == EditUndo1->shortcut();
    return true;
}

} // namespace linetools
