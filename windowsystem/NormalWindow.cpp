#include "NormalWindow.h"

#include "Platform.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

namespace {

constexpr Qt::WindowStates Unwanted = Qt::WindowMaximized | Qt::WindowFullScreen;

class NormalState : public QObject {
public:
    explicit NormalState(QWidget *window)
        : QObject(window), Window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != Window)
            return false;
        if (event->type() == QEvent::Paint && !(Window->windowState() & Unwanted))
            DrawnNormal = true;
        if (event->type() != QEvent::WindowStateChange || !(Window->windowState() & Unwanted))
            return false;
        if (!windowsystem::IsWayland()) {
            Window->setWindowState(Window->windowState() & ~Unwanted);
            // Back from full screen, Qt's Windows platform holds a fixed-size window to
            // limits worked out for the full-screen frame, smaller than the normal one:
            // it would come back short by the difference.
            const QSize fixed = Window->minimumSize();
            if (fixed == Window->maximumSize() && Window->size() != fixed)
                Window->resize(fixed);
            return false;
        }
        // A compositor that maps every window maximized (a phone's) keeps it so.
        if (!DrawnNormal || Remapping)
            return false;
        // Qt has already agreed to the state with the compositor, which from then on
        // takes any frame of another size as a protocol error and closes the connection,
        // the program with it; and asked to undo the state before such a frame, weston
        // answers nothing. So no frame is drawn for the state, and the window gets a new
        // surface in the normal one.
        Window->setUpdatesEnabled(false);
        Remapping = true;
        QMetaObject::invokeMethod(this, &NormalState::Remap, Qt::QueuedConnection);
        return false;
    }

private:
    void Remap()
    {
        Remapping = false;
        DrawnNormal = false;
        Window->setWindowState(Window->windowState() & ~Unwanted);
        if (QWindow *handle = Window->windowHandle(); handle && handle->handle()) {
            handle->handle()->setVisible(false);
            handle->handle()->setVisible(true);
        }
        Window->setUpdatesEnabled(true);
    }

    QWidget *Window;
    bool DrawnNormal = false;
    bool Remapping = false;
};

} // namespace

void KeepNormalState(QWidget *window)
{
    new NormalState(window);
}
