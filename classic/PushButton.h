#pragma once

#include <QKeyEvent>
#include <QPushButton>

// A push button that Enter presses as Space does, as buttons do on Windows. Qt gives
// Enter only to a dialog's default buttons, and would draw these as such.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};
