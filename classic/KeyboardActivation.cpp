#include "KeyboardActivation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

class KeyboardActivation : public QObject {
public:
    explicit KeyboardActivation(QWidget *window)
        : QObject(window), Window(window)
    {
        // Filters installed later are asked first: installed once the window's own are,
        // this sees a key before any of them can take it.
        qApp->installEventFilter(this);
    }

protected:
    // Every key press offers itself to the focused control as a ShortcutOverride before
    // shortcuts are matched.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        if (static_cast<QWidget *>(watched)->window() != Window)
            return false;
        QWindow *handle = Window->windowHandle();
        if (!handle || handle == QGuiApplication::focusWindow() || QApplication::activePopupWidget()
            || QApplication::activeModalWidget())
            return false;
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            handle, Qt::ActiveWindowFocusReason);
        return false;
    }

private:
    QWidget *Window;
};

} // namespace

void ActivateOnKeys(QWidget *window)
{
    new KeyboardActivation(window);
}
