# What every Windows program of the project shares.

# With a static Qt, one self-contained .exe: the compiler's runtime linked in as well.
# A shared Qt (Qt's installer) brings its own runtime DLLs, which windeployqt copies.
get_target_property(scenarnik_qt_type Qt6::Core TYPE)
if(MINGW AND scenarnik_qt_type STREQUAL "STATIC_LIBRARY")
    add_link_options(-static $<$<CONFIG:Release>:-s>)
endif()

# scenarnik_native_style(TARGET): links in Qt's native Windows style. A static Qt links
# only its default plugins, the platform one, and the native style is not among them.
function(scenarnik_native_style target)
    qt_import_plugins(${target} INCLUDE Qt6::QWindowsVistaStylePlugin)
endfunction()
