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

# The exports take their ordinals from cmake/ordinals.txt.
function(_corvexwin_generate_exports)
    corvexwin_freeze_exports(CorvexWin corvexwin_objects ${PROJECT_SOURCE_DIR}/cmake/ordinals.txt
        HEADERS ${PROJECT_SOURCE_DIR}/include/corvexwin ${PROJECT_SOURCE_DIR}/corvex/include/corvex)
endfunction()

# ./dev ordinals: every frozen DLL appends its new exports to its table.
add_custom_target(append_exports)

# corvexwin_freeze_exports(DLL OBJECTS TABLE [BY_NAME] HEADERS folder...)
#
# Freezes what the target DLL exports, as tools/make_exports.py says: the build fails when a symbol
# of TABLE is exported no more or when an export is declared in none of the header folders, and
# warns (fails, in a CI build) when TABLE lacks an export. OBJECTS is the target whose objects make
# the DLL. A table of ordinals gives the DLL its definition file; BY_NAME says that TABLE lists
# names, and that the DLL exports by them.
function(corvexwin_freeze_exports dll objects_target table)
    cmake_parse_arguments(PARSE_ARGV 3 arg BY_NAME "" HEADERS)
    find_program(CORVEXWIN_DEMANGLER NAMES i686-w64-mingw32-c++filt c++filt REQUIRED)
    set(tool ${PROJECT_SOURCE_DIR}/tools/make_exports.py)
    set(tool_code ${tool} ${PROJECT_SOURCE_DIR}/tools/ordinal_table.py)
    set(objects ${PROJECT_BINARY_DIR}/${dll}.objects)
    set(arguments ${objects} ${table} --library ${dll}.dll --demangler ${CORVEXWIN_DEMANGLER}
        --headers ${arg_HEADERS})
    if(arg_BY_NAME)
        list(APPEND arguments --by-name)
    endif()
    cmake_path(GET table FILENAME table_name)
    file(GENERATE OUTPUT ${objects} CONTENT "$<JOIN:$<TARGET_OBJECTS:${objects_target}>,\n>\n")

    if(arg_BY_NAME)
        _corvexwin_check_exports_before_linking(${dll} "${arguments}" "${tool_code};${table}")
    else()
        _corvexwin_write_definition(${dll} ${objects_target} "${arguments}"
            "${tool_code};${table};${objects}")
    endif()

    add_custom_target(${dll}_append_exports
        COMMAND Python3::Interpreter ${tool} append ${arguments}
        COMMENT "Appending the new exports of ${dll}.dll to ${table_name}"
        DEPENDS ${tool_code}
        VERBATIM)
    add_dependencies(${dll}_append_exports ${objects_target})
    add_dependencies(append_exports ${dll}_append_exports)
endfunction()

function(_corvexwin_write_definition dll objects_target arguments inputs)
    set(definition ${PROJECT_BINARY_DIR}/${dll}.def)
    # Missing while the table lacks exports, so that each build numbers them anew and warns.
    set(complete ${PROJECT_BINARY_DIR}/${dll}.ordinals-complete)
    add_custom_command(OUTPUT ${definition} ${complete}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_exports.py definition
            ${arguments} --output ${definition} --complete ${complete}
        DEPENDS ${inputs} $<TARGET_OBJECTS:${objects_target}>
        VERBATIM)
    target_sources(${dll} PRIVATE ${definition})
endfunction()

# A DLL made of its own objects cannot have a step between them and itself, so the check runs
# as the first part of linking; a change of the table or the tool links the DLL again.
function(_corvexwin_check_exports_before_linking dll arguments inputs)
    add_custom_command(TARGET ${dll} PRE_LINK
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_exports.py check
            ${arguments}
        VERBATIM)
    set_property(TARGET ${dll} APPEND PROPERTY LINK_DEPENDS ${inputs})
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
