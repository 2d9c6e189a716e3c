#include "TrueSizeHints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#ifdef Q_OS_LINUX
#include <dlfcn.h>

#include <cstdint>

namespace {

// xdg_toplevel's requests, as numbered in the xdg-shell protocol.
constexpr std::uint32_t SetMaxSize = 7;
constexpr std::uint32_t SetMinSize = 8;

// libwayland-client's, as loaded by Qt's Wayland platform: the program links no Wayland
// library of its own.
using Marshal = void (*)(void *proxy, std::uint32_t opcode, ...);

Marshal WaylandMarshal()
{
    static const Marshal marshal = [] {
        void *library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        return library ? reinterpret_cast<Marshal>(dlsym(library, "wl_proxy_marshal")) : nullptr;
    }();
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
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        new SizeHints(window);
}

#else

void KeepSizeHintsTrue(QWidget *)
{
}

#endif
