# How the subsystems' folders become CorvexWin.dll.

function(corvexwin_begin_library)
    add_library(corvexwin_objects OBJECT)
    target_compile_definitions(corvexwin_objects PRIVATE YEX_BUILDING_LIBRARY)
    target_compile_options(corvexwin_objects PRIVATE -fno-keep-inline-dllexport)
    target_include_directories(corvexwin_objects PRIVATE include ${PROJECT_SOURCE_DIR})
    target_precompile_headers(corvexwin_objects PRIVATE ${CORVEXWIN_PRECOMPILED_HEADERS})
    target_link_libraries(corvexwin_objects PRIVATE Corvex)

    add_library(CorvexWin SHARED $<TARGET_OBJECTS:corvexwin_objects>)
    add_library(CorvexWin::CorvexWin ALIAS CorvexWin)
    target_include_directories(CorvexWin PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
    target_link_libraries(CorvexWin PUBLIC Corvex)
    # Our entry point wraps the C runtime's; see core/startup/library_entry.cpp.
    target_link_options(CorvexWin PRIVATE -Wl,--entry=_YexDllEntry@12)
endfunction()

# corvexwin_subsystem([IMPORTS library...])
#
# Adds every source and resource script below the current folder to the library. IMPORTS names
# the system libraries that they call.
function(corvexwin_subsystem)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" IMPORTS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    file(GLOB_RECURSE scripts CONFIGURE_DEPENDS *.rc)
    file(GLOB_RECURSE pictures CONFIGURE_DEPENDS *.bmp *.cur *.ico)
    target_sources(corvexwin_objects PRIVATE ${sources})
    target_link_libraries(CorvexWin PUBLIC ${arg_IMPORTS})
    set_property(TARGET CorvexWin APPEND PROPERTY RESOURCE_SCRIPTS ${scripts})
    set_property(TARGET CorvexWin APPEND PROPERTY RESOURCE_PICTURES ${pictures})
endfunction()

function(corvexwin_finish_library)
    _corvexwin_join_resources()
    _corvexwin_generate_exports()
endfunction()

# Strings are stored in blocks of sixteen, so all scripts have to be compiled as one.
function(_corvexwin_join_resources)
    get_target_property(scripts CorvexWin RESOURCE_SCRIPTS)
    get_target_property(pictures CorvexWin RESOURCE_PICTURES)
    list(TRANSFORM scripts REPLACE "(.+)" "#include \"\\1\"\n" OUTPUT_VARIABLE lines)
    list(JOIN lines "" content)
    set(joined ${PROJECT_BINARY_DIR}/CorvexWin.rc)
    file(CONFIGURE OUTPUT ${joined} CONTENT "${content}")

    # Scripts name their pictures from the root of the source tree. The resource compiler
    # reports no dependencies, so the joined script is rebuilt when any script or picture changes.
    set_source_files_properties(${joined} PROPERTIES INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}
        OBJECT_DEPENDS "${scripts};${pictures}")
    target_sources(CorvexWin PRIVATE ${joined})
endfunction()

function(_corvexwin_generate_exports)
    set(generator ${PROJECT_SOURCE_DIR}/tools/make_exports.py)
    set(ordinals ${PROJECT_SOURCE_DIR}/cmake/ordinals.txt)
    set(objects ${PROJECT_BINARY_DIR}/CorvexWin.objects)
    set(definition ${PROJECT_BINARY_DIR}/CorvexWin.def)

    file(GENERATE OUTPUT ${objects} CONTENT "$<JOIN:$<TARGET_OBJECTS:corvexwin_objects>,\n>\n")
    add_custom_command(OUTPUT ${definition}
        COMMAND Python3::Interpreter ${generator} ${objects} ${ordinals} ${definition}
        DEPENDS ${generator} ${ordinals} ${objects} $<TARGET_OBJECTS:corvexwin_objects>
        VERBATIM)
    target_sources(CorvexWin PRIVATE ${definition})
endfunction()
