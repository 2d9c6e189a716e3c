#include "ActionList.h"

#include "ClipboardWatch.h"
#include "OneLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenuBar>

namespace linetools {

QKeySequence PressedKey(const QKeyEvent &event)
{
    return QKeySequence(event.keyCombination().key() | (event.modifiers() & ~Qt::KeypadModifier));
}

ActionList::ActionList(QWidget *window)
    : QObject(window)
    , Window(window)
{
    setObjectName(QStringLiteral("EditActions"));

    const auto make = [this, window](const char *name, const QString &text) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(false);
        window->addAction(action);
        return action;
    };
    Undo = make("Undo", QStringLiteral("&Undo"));
    SelectAll = make("SelectAll", QStringLiteral("Select &All"));
    Copy = make("Copy", QStringLiteral("&Copy"));
    Paste = make("Paste", QStringLiteral("&Paste"));
    Cut = make("Cut", QStringLiteral("Cu&t"));
    Delete = make("Delete", QStringLiteral("&Delete"));
    Copy->setToolTip(QStringLiteral("Copy"));
    Cut->setToolTip(QStringLiteral("Cut"));
    Paste->setToolTip(QStringLiteral("Paste"));

    Undo->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    AddCommandKey(Undo->shortcut());

    RunOnTarget(Undo, &OneLineEdit::undo);
    RunOnTarget(SelectAll, &OneLineEdit::SelectAllText);
    RunOnTarget(Copy, &OneLineEdit::CopySelection);
    RunOnTarget(Paste, &OneLineEdit::Paste);
    RunOnTarget(Cut, &OneLineEdit::CutSelection);
    // With nothing selected the menu item is greyed and Del reaches the box, which
    // deletes the character after the caret.
    RunOnTarget(Delete, &OneLineEdit::DeleteSelection);

    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { Follow(now); });
    connect(clipboard::ClipboardWatch::Of(QClipboard::Clipboard), &clipboard::ClipboardWatch::Changed,
            this, &ActionList::ClipboardKnown);
    Follow(QApplication::focusWidget());
}

void ActionList::Link(QAction *item, QAction *command)
{
    item->setEnabled(command->isEnabled());
    connect(command, &QAction::changed, item, [item, command] { item->setEnabled(command->isEnabled()); });
    connect(item, &QAction::triggered, command, &QAction::trigger);
    AddCommandKey(item->shortcut());
}

void ActionList::AddWindowCommand(QAction *command)
{
    WindowCommands.append(command);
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

bool ActionList::InWindow(const QObject *object) const
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget && (widget == Window || Window->isAncestorOf(widget));
}

// Keyboard navigation of the menu bar takes the focus for a while, as an opened menu
// does; the commands keep working on the box that had it before.
void ActionList::Follow(QWidget *now)
{
    if (now && InWindow(now) && !qobject_cast<QMenuBar *>(now) && now != Current) {
        for (const QMetaObject::Connection &connection : std::as_const(CurrentWatch))
            disconnect(connection);
        CurrentWatch.clear();
        Current = now;
        if (OneLineEdit *box = Target()) {
            CurrentWatch = {
                connect(box, &QLineEdit::textChanged, this, &ActionList::ShowAvailability),
                connect(box, &QLineEdit::selectionChanged, this, &ActionList::ShowAvailability),
            };
        }
    }
    ShowAvailability();
}

OneLineEdit *ActionList::Target() const
{
    return qobject_cast<OneLineEdit *>(Current.data());
}

// Even the list of formats is a question to the program that owns the clipboard. So it is
// asked only when the menu opens, where the answer shows; a Paste run without it finds
// out itself and pastes nothing when there is no text.
void ActionList::UpdateAvailability()
{
    clipboard::ClipboardWatch::Of(QClipboard::Clipboard)->Ask();
    ShowAvailability();
}

void ActionList::ClipboardKnown()
{
    clipboard::ClipboardWatch::Of(QClipboard::Clipboard)->AskWhileMenuShows();
    ShowAvailability();
}

void ActionList::ShowAvailability()
{
    const OneLineEdit *box = Target();
    const bool text = clipboard::ClipboardWatch::Of(QClipboard::Clipboard)->MayOfferText();
    const EditAvailability available = box ? box->AvailableEdits(text) : EditAvailability{};
    Undo->setEnabled(available.Undo);
    SelectAll->setEnabled(available.SelectAll);
    Copy->setEnabled(available.Copy);
    Paste->setEnabled(available.Paste);
    Cut->setEnabled(available.Cut);
    Delete->setEnabled(available.Delete);
}

bool ActionList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    if (!InWindow(watched))
        return false;
    const QKeySequence pressed = PressedKey(*static_cast<QKeyEvent *>(event));

    for (QAction *command : std::as_const(WindowCommands)) {
        if (pressed != command->shortcut())
            continue;
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        // The offer travels up from the focused control; it reaches the window last,
        // once for each press.
        if (watched == Window)
            emit Pressing(command);
        return true;
    }

    if (!CommandKeys.contains(pressed))
        return false;
    // Left unaccepted, so the shortcut goes to the commands rather than the control.
    if (event->type() == QEvent::ShortcutOverride)
        return true;
    // A key press arrives only when its command could not run.
    if (qobject_cast<OneLineEdit *>(watched))
        return pressed == Undo->shortcut();
    return true;
}

} // namespace linetools
