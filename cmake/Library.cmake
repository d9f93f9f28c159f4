# How the subsystems' folders become CorvexWin.dll.

# The system DLLs that most programs never call. The library loads each on its first call into it,
# so that starting a program does not load them all. The common controls are not among them: the
# window classes that the library registers there last only while that DLL stays loaded.
set(CORVEXWIN_DELAYED_IMPORTS comdlg32 winspool oledlg urlmon wininet wsock32 odbc32 shell32)
set(CORVEXWIN_DELAYED_FOLDER ${PROJECT_BINARY_DIR}/lib/delayed)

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
    target_link_options(CorvexWin PRIVATE -Wl,--file-alignment,${CORVEXWIN_PAGE_BYTES})
    _corvexwin_make_delayed_imports()
endfunction()

function(_corvexwin_make_delayed_imports)
    set(tool ${PROJECT_SOURCE_DIR}/tools/make_delay_library.py)
    set(libraries)
    foreach(name IN LISTS CORVEXWIN_DELAYED_IMPORTS)
        list(APPEND libraries ${CORVEXWIN_DELAYED_FOLDER}/lib${name}.a)
        find_library(CORVEXWIN_IMPORTS_${name} NAMES lib${name}.a REQUIRED)
        add_custom_command(
            OUTPUT ${CORVEXWIN_DELAYED_FOLDER}/lib${name}.a ${CORVEXWIN_DELAYED_FOLDER}/lib${name}.def
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVEXWIN_DELAYED_FOLDER}
            COMMAND Python3::Interpreter ${tool} ${CMAKE_NM} ${CMAKE_DLLTOOL}
                ${CORVEXWIN_IMPORTS_${name}} ${CORVEXWIN_DELAYED_FOLDER}/lib${name}.a
            DEPENDS ${tool} ${CORVEXWIN_IMPORTS_${name}}
            VERBATIM)
    endforeach()
    add_custom_target(corvexwin_delayed_imports DEPENDS ${libraries})
    add_dependencies(CorvexWin corvexwin_delayed_imports)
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
    foreach(import IN LISTS arg_IMPORTS)
        _corvexwin_import(${import})
    endforeach()
    set_property(TARGET CorvexWin APPEND PROPERTY RESOURCE_SCRIPTS ${scripts})
    set_property(TARGET CorvexWin APPEND PROPERTY RESOURCE_PICTURES ${pictures})
endfunction()

# Programs link to the system library as usual; the library itself to its delay-import form.
function(_corvexwin_import name)
    if(name IN_LIST CORVEXWIN_DELAYED_IMPORTS)
        target_link_libraries(CorvexWin PRIVATE ${CORVEXWIN_DELAYED_FOLDER}/lib${name}.a
            INTERFACE ${name})
    else()
        target_link_libraries(CorvexWin PUBLIC ${name})
    endif()
endfunction()

function(corvexwin_finish_library)
    _corvexwin_join_resources()
    _corvexwin_generate_exports()
    _corvexwin_keep_delayed_thunks()
    # The helper that loads a delayed DLL, after the libraries that call it.
    target_link_libraries(CorvexWin PRIVATE delayimp)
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

# The exports take their ordinals from cmake/ordinals.txt; tools/make_exports.py says how.
function(_corvexwin_generate_exports)
    find_program(CORVEXWIN_DEMANGLER NAMES i686-w64-mingw32-c++filt c++filt REQUIRED)
    set(generator ${PROJECT_SOURCE_DIR}/tools/make_exports.py)
    set(table_code ${PROJECT_SOURCE_DIR}/tools/ordinal_table.py)
    set(ordinals ${PROJECT_SOURCE_DIR}/cmake/ordinals.txt)
    set(objects ${PROJECT_BINARY_DIR}/CorvexWin.objects)
    set(definition ${PROJECT_BINARY_DIR}/CorvexWin.def)
    # Missing while the table lacks exports, so that each build numbers them anew and warns.
    set(complete ${PROJECT_BINARY_DIR}/CorvexWin.ordinals-complete)
    set(headers ${PROJECT_SOURCE_DIR}/include/corvexwin ${PROJECT_SOURCE_DIR}/corvex/include/corvex)
    set(arguments ${objects} ${ordinals} --demangler ${CORVEXWIN_DEMANGLER} --headers ${headers})

    file(GENERATE OUTPUT ${objects} CONTENT "$<JOIN:$<TARGET_OBJECTS:corvexwin_objects>,\n>\n")
    add_custom_command(OUTPUT ${definition} ${complete}
        COMMAND Python3::Interpreter ${generator} definition ${arguments}
            --output ${definition} --complete ${complete}
        DEPENDS ${generator} ${table_code} ${ordinals} ${objects}
            $<TARGET_OBJECTS:corvexwin_objects>
        VERBATIM)
    target_sources(CorvexWin PRIVATE ${definition})

    # ./dev ordinals
    add_custom_target(corvexwin_append_ordinals
        COMMAND Python3::Interpreter ${generator} append ${arguments}
        COMMENT "Appending the new exports of CorvexWin.dll to cmake/ordinals.txt"
        DEPENDS ${generator} ${table_code}
        VERBATIM)
    add_dependencies(corvexwin_append_ordinals corvexwin_objects)
endfunction()

# The linker would drop the thunks through which a delayed function is first called.
function(_corvexwin_keep_delayed_thunks)
    set(tool ${PROJECT_SOURCE_DIR}/tools/make_delay_thunks.py)
    set(objects ${PROJECT_BINARY_DIR}/CorvexWin.objects)
    set(thunks ${PROJECT_BINARY_DIR}/CorvexWin_delayed.cpp)
    list(TRANSFORM CORVEXWIN_DELAYED_IMPORTS REPLACE "(.+)" "${CORVEXWIN_DELAYED_FOLDER}/lib\\1.def"
        OUTPUT_VARIABLE definitions)
    add_custom_command(OUTPUT ${thunks}
        COMMAND Python3::Interpreter ${tool} ${CMAKE_NM} ${objects} ${thunks} ${definitions}
        DEPENDS ${tool} ${objects} $<TARGET_OBJECTS:corvexwin_objects> ${definitions}
        VERBATIM)
    target_sources(CorvexWin PRIVATE ${thunks})
endfunction()
