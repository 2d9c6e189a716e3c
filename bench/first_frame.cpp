// Preloaded by scripts/bench into the program it times (LD_PRELOAD), and nowhere else:
// ends the process the moment the first top-level window's first frame has been painted
// and has reached the X server, and before that writes to the file named by
// FIRST_FRAME_REPORT when that was, in seconds since the epoch, the process's CPU time
// in milliseconds and its resident memory in KiB. Under callgrind, _exit still writes
// the instruction counts, which then stop at the same moment.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

long ResidentKiB()
{
    long kib = 0;
    if (std::FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, "VmRSS: %ld", &kib) == 1)
                break;
        }
        std::fclose(status);
    }
    return kib;
}

[[noreturn]] void Report()
{
    timespec now{};
    timespec cpu{};
    clock_gettime(CLOCK_REALTIME, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    if (const char *path = std::getenv("FIRST_FRAME_REPORT")) {
        if (std::FILE *report = std::fopen(path, "w")) {
            std::fprintf(report, "%lld.%06ld %.1f %ld\n", static_cast<long long>(now.tv_sec),
                         now.tv_nsec / 1000, cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6, ResidentKiB());
            std::fclose(report);
        }
    }
    _exit(0);
}

// The frame is on the screen once the X server has answered a request sent after it;
// ending the process sooner could lose the image still on its way.
void AwaitServer()
{
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t *connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

// Qt widgets paint a window and flush it to the window system within the handling of
// its expose or update request: once such an event has been handled and the window is
// exposed, the first frame is out.
class FirstFrame : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest)
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window || !window->isTopLevel())
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        static_cast<QObject *>(window)->event(event);
        if (window->isExposed()) {
            AwaitServer();
            Report();
        }
        QCoreApplication::instance()->installEventFilter(this);
        return true;
    }
};

void Watch()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrame);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)
