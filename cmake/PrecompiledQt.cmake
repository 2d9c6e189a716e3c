# Most of what each of our files compiles is Qt's headers, and nearly every file reads the
# same few: the targets that see the same Qt modules share one precompiled copy of them,
# made once per build by a host library of their own.
#
# scenarnik_precompile_qt(TARGET [WIDGETS] [TEST]): TARGET, which links Qt's Core (and
# Widgets, and Test, as said), compiles with the shared headers. QtTest's headers read the
# test's folders (QT_TESTCASE_BUILDDIR), so the hosts for tests are one per folder.
#
# GCC uses a precompiled header only where the compiler's options and the macros it reads
# agree; -Winvalid-pch (in the top CMakeLists.txt) says so where one is passed over.

set(SCENARNIK_QT_CORE_HEADERS
    <QByteArray> <QCoreApplication> <QHash> <QList> <QObject> <QRegularExpression>
    <QString> <QStringList> <QStringView>
    <algorithm> <array> <functional> <optional> <string> <string_view> <vector>)
set(SCENARNIK_QT_WIDGETS_HEADERS
    <QAccessible> <QAction> <QApplication> <QClipboard> <QKeyEvent> <QLabel> <QLineEdit>
    <QListWidget> <QMenu> <QMimeData> <QMouseEvent> <QPainter> <QPushButton> <QScreen>
    <QStyle> <QWidget> <QWindow>)
set(SCENARNIK_QT_TEST_HEADERS <QSignalSpy> <QTest>)

function(scenarnik_precompile_qt target)
    cmake_parse_arguments(ARG "WIDGETS;TEST" "" "" ${ARGN})
    set(modules Qt6::Core)
    set(headers ${SCENARNIK_QT_CORE_HEADERS})
    set(host qt_headers_core)
    if(ARG_WIDGETS)
        list(APPEND modules Qt6::Widgets)
        list(APPEND headers ${SCENARNIK_QT_WIDGETS_HEADERS})
        set(host qt_headers_widgets)
    endif()
    if(ARG_TEST)
        list(APPEND modules Qt6::Test)
        list(APPEND headers ${SCENARNIK_QT_TEST_HEADERS})
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
        string(MAKE_C_IDENTIFIER "${host}_test_${folder}" host)
    endif()
    if(NOT TARGET ${host})
        # A host needs a source of its own; CMake adds the header's.
        file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${host}.cpp CONTENT "")
        add_library(${host} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${host}.cpp)
        set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_link_libraries(${host} PRIVATE ${modules})
        target_precompile_headers(${host} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
