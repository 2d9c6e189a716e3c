#pragma once

#include <QList>
#include <QObject>

class QAction;
class QKeyEvent;
class QKeySequence;
class QWidget;

namespace linetools {

// The key as a shortcut names it: by key and modifiers, whatever it would type, and the
// same from the keypad as from the main keys.
QKeySequence PressedKey(const QKeyEvent &event);

// Gives a window command its key whichever of the window's controls has the focus, and
// says when the key is about to act, so that a command whose availability is costly to
// know (it reads the clipboard) works it out then and not in the background.
class CommandKey : public QObject {
    Q_OBJECT

public:
    // `keyTakers` are controls that might claim the key for themselves, as a text box may
    // when the platform binds it to one of its edits; they never see it.
    CommandKey(QAction *command, QWidget *window, const QList<QWidget *> &keyTakers);

signals:
    // The key is pressed; the command runs right after if it is then enabled.
    void Pressing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *Command;
    QWidget *Window;
};

} // namespace linetools
