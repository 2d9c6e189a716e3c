/*
 * Answers from the name of Qt's platform plugin, which is empty before QGuiApplication exists.
 */
#include "Platform.h"

#include <QGuiApplication>

namespace windowsystem {

bool IsWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool IsX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace windowsystem
