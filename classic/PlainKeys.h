#pragma once

#include <QKeyEvent>

// A key pressed with no modifier but the keypad's, which a classic control takes as the
// plain key.
inline bool IsPlainKey(const QKeyEvent *event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Return, or Enter on the keypad, pressed plain.
inline bool IsPlainEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && IsPlainKey(event);
}
