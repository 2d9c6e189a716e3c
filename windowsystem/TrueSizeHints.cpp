#include "TrueSizeHints.h"

#include "Platform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#ifdef Q_OS_LINUX
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>

namespace {

// xdg_toplevel's requests, as numbered in the xdg-shell protocol.
constexpr std::uint32_t SetMaxSize = 7;
constexpr std::uint32_t SetMinSize = 8;

// libwayland-client's, as loaded by Qt's Wayland platform: the program links no Wayland
// library of its own.
template <typename Function>
Function WaylandFunction(const char *name)
{
    void *library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

using Marshal = void (*)(void *proxy, std::uint32_t opcode, ...);

Marshal WaylandMarshal()
{
    static const Marshal marshal = WaylandFunction<Marshal>("wl_proxy_marshal");
    return marshal;
}

class SizeHints : public QObject {
public:
    explicit SizeHints(QWidget *window)
        : QObject(window), Window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == Window && event->type() == QEvent::Show && !Watching) {
            Watching = Window->windowHandle();
            if (Watching)
                Watching->installEventFilter(this);
        }
        // Qt tells its hints as a surface is made, which the first exposure follows before
        // anything is drawn and committed, and as the fixed size changes, which a resize
        // follows: a frame drawn anew carries these after Qt's.
        if (watched == Watching && event->type() == QEvent::Expose)
            Tell();
        if (watched == Window && event->type() == QEvent::Resize) {
            Tell();
            Window->update();
        }
        return false;
    }

private:
    void Tell()
    {
        QWindow *handle = Window->windowHandle();
        QPlatformWindow *platform = handle ? handle->handle() : nullptr;
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        if (!platform || !native || Window->minimumSize() != Window->maximumSize())
            return;
        void *toplevel = native->nativeResourceForWindow("xdg_toplevel", handle);
        const Marshal marshal = WaylandMarshal();
        if (!toplevel || !marshal)
            return;
        const QSize size = platform->geometry().size().grownBy(platform->frameMargins());
        marshal(toplevel, SetMaxSize, size.width(), size.height());
        marshal(toplevel, SetMinSize, size.width(), size.height());
    }

    QWidget *Window;
    QWindow *Watching = nullptr;
};

} // namespace

void KeepSizeHintsTrue(QWidget *window)
{
    if (windowsystem::IsWayland())
        new SizeHints(window);
}

void ExitBeforeWaylandTeardown(int status)
{
    if (!windowsystem::IsWayland())
        return;
    // A copy or the window's closing may still wait in the connection's buffer, which Qt
    // would have sent on its way down.
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    void *display = native ? native->nativeResourceForIntegration("wl_display") : nullptr;
    const auto flush = WaylandFunction<int (*)(void *)>("wl_display_flush");
    if (display && flush)
        flush(display);
    std::_Exit(status);
}

void ExitAtCloseOnWayland(QWidget *window)
{
    class ExitAtClose : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Close)
                ExitBeforeWaylandTeardown(0);
            return false;
        }
    };
    if (windowsystem::IsWayland())
        window->installEventFilter(new ExitAtClose(window));
}

#else

void KeepSizeHintsTrue(QWidget *)
{
}

void ExitBeforeWaylandTeardown(int)
{
}

void ExitAtCloseOnWayland(QWidget *)
{
}

#endif
