#pragma once

#include "PlainKeys.h"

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
        if (IsPlainEnter(event)) {
            click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};
