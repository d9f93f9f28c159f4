# The three kinds of module that use CorvexWin. Each call makes the target, links the library and
# adds the start-up code of that kind.

# corvexwin_add_program(NAME [CONSOLE] source...)
#
# A program with one static application object. A CONSOLE program supplies its own main() or
# wmain().
#
# Every program starts through the runtime's wide-character entry, which calls wmain(). A windowed
# program gets the library's wWinMain. A console program gets a wmain() that converts the
# arguments and calls main(); as an ordinary archive member it is linked only when the program's
# own code leaves wmain() undefined, so the linker, not a guess at the sources, chooses.
function(corvexwin_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg CONSOLE "" "")
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    _corvexwin_add_startup(${name} program)
    _corvexwin_copy_runtime(${name})
    if(arg_CONSOLE)
        target_link_libraries(${name} PRIVATE CorvexWin::console)
    else()
        _corvexwin_add_startup(${name} main)
        set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
    target_link_options(${name} PRIVATE -municode)
endfunction()

# corvexwin_add_dll(NAME source...)
#
# An ordinary DLL: it has a module state of its own, and any program can load it.
function(corvexwin_add_dll name)
    _corvexwin_add_shared(${name} dll ${ARGN})
endfunction()

# corvexwin_add_extension(NAME source...)
#
# An extension DLL: it runs in the module state of the CorvexWin module that loads it, and offers
# that module its classes and resources.
function(corvexwin_add_extension name)
    _corvexwin_add_shared(${name} extension ${ARGN})
endfunction()

function(_corvexwin_add_shared name kind)
    add_library(${name} SHARED ${ARGN})
    _corvexwin_add_startup(${name} ${kind})
    _corvexwin_copy_runtime(${name})
    set_target_properties(${name} PROPERTIES PREFIX "")
    target_link_options(${name} PRIVATE -Wl,--exclude-all-symbols)
endfunction()

# Nothing refers to the start-up objects, so the linker has to be made to take them.
function(_corvexwin_add_startup name kind)
    target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,CorvexWin::${kind}>")
endfunction()

# A project that uses the installed library builds its modules away from the library's DLLs, so
# each module gets copies of them beside it, where the system's loader looks first.
function(_corvexwin_copy_runtime name)
    get_target_property(imported CorvexWin::CorvexWin IMPORTED)
    if(NOT imported)
        return()
    endif()
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:CorvexWin::CorvexWin>
            $<TARGET_FILE:CorvexWin::Corvex> ${CORVEXWIN_RUNTIME_DLLS} $<TARGET_FILE_DIR:${name}>
        VERBATIM)
endfunction()

# corvexwin_add_type_library(NAME IDL)
#
# Compiles the interface definition with the toolchain's widl into a type library, and binds
# that into the module as its TYPELIB resource 1, where LoadTypeLib finds it.
find_program(CORVEXWIN_WIDL NAMES i686-w64-mingw32-widl widl)
set(CORVEXWIN_WIDL_INCLUDE /usr/include/wine/wine/windows CACHE PATH
    "The folder of the system's .idl files that widl imports")
set(CORVEXWIN_WIDL_LIBRARIES /usr/lib/i386-linux-gnu/wine/i386-windows CACHE PATH
    "The folder of the type libraries that widl imports, such as stdole2.tlb")

function(corvexwin_add_type_library name idl)
    if(NOT CORVEXWIN_WIDL)
        message(FATAL_ERROR "The type library of ${name} needs widl, which was not found.")
    endif()
    cmake_path(ABSOLUTE_PATH idl)
    cmake_path(GET idl STEM stem)
    set(library ${CMAKE_CURRENT_BINARY_DIR}/${stem}.tlb)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${stem}_type_library.rc)
    add_custom_command(OUTPUT ${library}
        COMMAND ${CORVEXWIN_WIDL} -I ${CORVEXWIN_WIDL_INCLUDE} -L ${CORVEXWIN_WIDL_LIBRARIES}
            -t -o ${library} ${idl}
        DEPENDS ${idl} VERBATIM)
    file(WRITE ${script} "1 TYPELIB \"${library}\"\n")
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${library})
    target_sources(${name} PRIVATE ${script})
endfunction()
