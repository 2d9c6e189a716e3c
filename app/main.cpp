#include "BuildInfo.h"
#include "ClassicLook.h"
#include "CommandLine.h"
#include "ConsoleArguments.h"
#include "OwnTitleBar.h"
#include "MainWindow.h"
#include "TrueSizeHints.h"
#include "WindowSystemStart.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    // --help, --version, --list, --find and usage errors are answered before
    // QApplication exists, so that they work with no display at all.
    const QStringList arguments = TypedArguments(argc, argv);
    if (const auto early = HandleCommandLine(arguments)) {
        const ParentConsole console;
        return WriteAnswer(*early);
    }

    const std::optional<WindowGeometry> geometry = GeometryArgument(arguments);
    std::vector<char *> qtArguments = WithoutGeometry(argc, argv);
    int qtArgumentCount = static_cast<int>(qtArguments.size()) - 1;

    PreferOwnTitleBar();
    WindowSystemStart windowSystem(arguments);
    QApplication application(qtArgumentCount, qtArguments.data());
    windowSystem.Opened();
    QApplication::setApplicationName(QStringLiteral(SCENARNIK_COMMAND));
    QApplication::setApplicationVersion(QStringLiteral(SCENARNIK_VERSION));
    // Lets desktops match the window to its installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(SCENARNIK_APP_ID));
    // Qt lays out a control's text in the application's font before the control takes
    // its own (a box's empty line, a frame's caption), and nothing in the window shows
    // that font: the classic one spares loading it before the first frame. Menus and tool
    // tips keep the desktop's. QGuiApplication's setFont, unlike QApplication's, leaves
    // the desktop's fonts for particular kinds of controls as they are.
    const QFont menus = QApplication::font("QMenu");
    const QFont tips = QApplication::font("QTipLabel");
    QGuiApplication::setFont(ClassicFont(11));
    QApplication::setFont(menus, "QMenu");
    QApplication::setFont(tips, "QTipLabel");

    MainWindow window;
    // What a task bar shows for the program. Set as the window's icon text rather than
    // the application's display name, which Qt would append to the window's caption.
    window.setWindowIconText(QStringLiteral(SCENARNIK_DISPLAY_NAME " " SCENARNIK_VERSION));
    // Before it shows, the window's size is its outer size, and a move places its frame.
    if (geometry && geometry->Place)
        window.move(PlaceFromEdges(window.screen()->virtualGeometry(), window.size(), *geometry->Place));
    ExitAtCloseOnWayland(&window);
    window.show();

    const int status = QApplication::exec();
    ExitBeforeWaylandTeardown(status);
    return status;
}
