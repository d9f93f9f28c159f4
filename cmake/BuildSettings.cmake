# The one configuration of this project: optimised, with warnings as errors.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")

# Response files would hide the include paths from ccache's path rewriting.
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)

add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-O2;-Wall;-Wextra;-Werror>")

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# With paths relative to the source folder, all work trees share one cache.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
endif()

# The system's headers take longer to compile than most of our files.
set(CORVEXWIN_PRECOMPILED_HEADERS
    <windows.h> <commctrl.h> <olectl.h> <algorithm> <array> <functional> <memory> <optional>
    <span> <string> <string_view> <utility> <vector>)

# A DLL whose sections begin on pages of its file is mapped as it lies; the loader copies any other
# whole into memory, at every start of every program that loads it.
set(CORVEXWIN_PAGE_BYTES 4096)

# Exceptions cross DLLs only through the shared GCC runtime, so it lies beside the programs.
foreach(runtime IN ITEMS libgcc_s_dw2-1.dll libstdc++-6.dll)
    set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${runtime})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE original OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_custom_command(OUTPUT ${copy} DEPENDS ${original}
        COMMAND ${CMAKE_OBJCOPY} --strip-all --file-alignment ${CORVEXWIN_PAGE_BYTES}
            ${original} ${copy}
        VERBATIM)
    list(APPEND CORVEXWIN_RUNTIME_DLLS ${copy})
endforeach()
add_custom_target(gcc_runtime ALL DEPENDS ${CORVEXWIN_RUNTIME_DLLS})
