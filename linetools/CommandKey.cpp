#include "CommandKey.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace linetools {

QKeySequence PressedKey(const QKeyEvent &event)
{
    return QKeySequence(event.keyCombination().key() | (event.modifiers() & ~Qt::KeypadModifier));
}

CommandKey::CommandKey(QAction *command, QWidget *window, const QList<QWidget *> &keyTakers)
    : QObject(command)
    , Command(command)
    , Window(window)
{
    window->installEventFilter(this);
    for (QWidget *control : keyTakers)
        control->installEventFilter(this);
}

// Before a key acts as a shortcut, the focused control and then each of its parents up to
// the window are asked whether they want it (ShortcutOverride). Left unaccepted, the
// question reaches the window, and the shortcut runs if its command is enabled by then.
bool CommandKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    if (PressedKey(*static_cast<QKeyEvent *>(event)) != Command->shortcut())
        return false;
    if (watched == Window)
        emit Pressing();
    return true;
}

} // namespace linetools
