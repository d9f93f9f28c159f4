# What `cmake --install` gives: the two DLLs and the runtime DLLs beside them, the import and
# start-up libraries, the public headers, and a package that find_package(CorvexWin) reads.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CORVEXWIN_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/CorvexWin)

function(corvexwin_install)
    _corvexwin_install_targets()
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/corvexwin
        ${PROJECT_SOURCE_DIR}/corvex/include/corvex
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(FILES ${CORVEXWIN_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})
    _corvexwin_install_package()
endfunction()

# The start-up libraries keep the names that CorvexWinClient.cmake links: CorvexWin::program.
function(_corvexwin_install_targets)
    set(startups)
    foreach(kind IN ITEMS program main console dll extension)
        set_target_properties(corvexwin_${kind} PROPERTIES EXPORT_NAME ${kind})
        list(APPEND startups corvexwin_${kind})
    endforeach()
    install(TARGETS Corvex CorvexWin ${startups} EXPORT CorvexWinTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(EXPORT CorvexWinTargets NAMESPACE CorvexWin:: DESTINATION ${CORVEXWIN_PACKAGE_DIR})
endfunction()

function(_corvexwin_install_package)
    set(runtime_names)
    foreach(runtime IN LISTS CORVEXWIN_RUNTIME_DLLS)
        cmake_path(GET runtime FILENAME name)
        list(APPEND runtime_names ${name})
    endforeach()
    set(config ${PROJECT_BINARY_DIR}/CorvexWinConfig.cmake)
    set(version ${PROJECT_BINARY_DIR}/CorvexWinConfigVersion.cmake)
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/CorvexWinConfig.cmake.in ${config}
        INSTALL_DESTINATION ${CORVEXWIN_PACKAGE_DIR}
        PATH_VARS CMAKE_INSTALL_BINDIR)
    # Programs import the framework by ordinal. A row of the ordinal table never changes, so any
    # later version of the same major version serves a program built against an earlier one.
    write_basic_package_version_file(${version} COMPATIBILITY SameMajorVersion)
    install(FILES ${config} ${version} ${PROJECT_SOURCE_DIR}/cmake/CorvexWinClient.cmake
        ${PROJECT_SOURCE_DIR}/cmake/i686-w64-mingw32.cmake
        DESTINATION ${CORVEXWIN_PACKAGE_DIR})
endfunction()
