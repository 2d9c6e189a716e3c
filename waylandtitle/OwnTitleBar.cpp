#include "OwnTitleBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void PreferOwnTitleBar()
{
    if (qstrcmp(qVersion(), QT_VERSION_STR) != 0)
        return;
    // QCoreApplication, which would know the program's folder, does not exist yet.
    const QDir programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()
                                   .section(QLatin1Char('/'), 0, -2);
    // Beside the program in the build tree; under the library directory once installed.
    for (const QString &root : {programFolder.path(),
                                programFolder.filePath(QStringLiteral(SCENARNIK_TITLE_INSTALLED_ROOT))}) {
        if (!QFileInfo::exists(root + QStringLiteral("/wayland-decoration-client/" SCENARNIK_TITLE_PLUGIN)))
            continue;
        QCoreApplication::addLibraryPath(root);
        if (!qEnvironmentVariableIsSet("QT_WAYLAND_DECORATION"))
            qputenv("QT_WAYLAND_DECORATION", "scenarnik");
        return;
    }
}
