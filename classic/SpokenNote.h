#pragma once

#include <QWidget>

class QAccessibleInterface;

// Tells screen readers a short text without moving the focus: a notification that shows,
// unseen and empty-sized, in `near`'s window with the text as its name. Screen readers
// speak a notification as it shows, so each call is heard once.
void Announce(QWidget *near, const QString &text);

// A short note for `control` at the screen point `at`: a tool tip for the eyes (gone after
// `msecs`, or when the user moves on if -1), announced for the ears. Qt tells screen
// readers of a tool tip only by a name change, which they ignore.
void ShowNote(QWidget *control, QPoint at, const QString &text, int msecs = -1);

// What Announce shows, one to a window, named by the text it announces last.
class SpokenNote : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNote(QWidget *window);
};

// The note as screen readers get it: a notification, named by its text.
QAccessibleInterface *NewSpokenNoteAccessible(SpokenNote *note);
