/*
 * Speaks a text to screen readers by hiding, renaming and showing again one zero-sized child
 * widget of the window, made on the first call and found later by its type.
 */
#include "SpokenNote.h"

#include <QAccessibleWidget>
#include <QToolTip>

SpokenNote::SpokenNote(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("SpokenNote"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

QAccessibleInterface *NewSpokenNoteAccessible(SpokenNote *note)
{
    return new QAccessibleWidget(note, QAccessible::Notification);
}

void Announce(QWidget *near, const QString &text)
{
    QWidget *window = near->window();
    auto *note = window->findChild<SpokenNote *>(QString(), Qt::FindDirectChildrenOnly);
    if (!note)
        note = new SpokenNote(window);
    // Hidden first: the same text again is a new showing, heard again.
    note->hide();
    // Named while hidden, so that the showing that follows already carries the new text.
    note->setAccessibleName(text);
    note->show();
}

void ShowNote(QWidget *control, QPoint at, const QString &text, int msecs)
{
    QToolTip::showText(at, text, control, {}, msecs);
    Announce(control, text);
}
