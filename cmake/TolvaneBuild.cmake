# Shared compile settings and helpers for every target of the project.

include(GenerateExportHeader)

add_library(tolvane_warnings INTERFACE)
target_compile_options(tolvane_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(TOLVANE_WERROR)
  target_compile_options(tolvane_warnings INTERFACE -Werror)
endif()

if(TOLVANE_SANITIZE)
  add_compile_options(-fsanitize=${TOLVANE_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${TOLVANE_SANITIZE})
endif()

# Every target compiles its sources in batches of eight, each batch one translation unit: parsing the
# Qt and GoogleTest headers is most of a source's compile time, and a batch parses them once. The
# developer preset turns it off, so that every source has its own compile command for per-file
# tools; the rule batching imposes is in docs/architecture.md.
option(TOLVANE_UNITY_BUILD "Compile each target's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${TOLVANE_UNITY_BUILD})

# Coverage feedback for the fuzzer in everything built; the fuzz targets link the fuzzer itself.
if(TOLVANE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Sources of a folder, found again whenever a file is added or removed.
function(tolvane_sources out_var)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Compiles the target's sources below `base` in groups, one per screen (Class/UI/<screen>), model area
# (Class/Model/<area>) or other folder, when batching is on: a group's sources share most of their
# headers, whose parsing is most of the build's time.
function(tolvane_compile_by_folder target base)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${base} ${source})
    if(relative MATCHES "^\\.\\./" OR NOT relative MATCHES "\\.cpp$")
      continue()
    endif()
    string(REGEX MATCH "^Class/(UI|Model)/[^/]+/|^[^/]+/([^/]+/)?" group "${relative}")
    string(REPLACE "/" "_" group "folder_${group}")
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${TOLVANE_UNITY_BUILD} UNITY_BUILD_MODE GROUP)
endfunction()

# A GoogleTest executable made of every test source below the given folders. Test sources named
# *ThreadingTest.cpp run real threads: they form a second executable, `<area>_threading_tests`,
# labelled `threads` and part of the target `threading_tests`, which the ThreadSanitizer build
# builds and runs. Sources that are not tests themselves go into both.
# Under the sanitizers a test program's own code compiles unoptimised, in about half the time, while
# the code under test keeps the build's optimisation; a program whose tests spend minutes in their own
# code says `OPTIMIZED` and keeps it too.
function(tolvane_test_executable name)
  cmake_parse_arguments(ARG "OPTIMIZED" "" "DIRS;LIBS" ${ARGN})
  tolvane_sources(sources ${ARG_DIRS})
  set(support_sources ${sources})
  list(FILTER support_sources EXCLUDE REGEX "Test\\.cpp$")
  set(threading_sources ${sources})
  list(FILTER threading_sources INCLUDE REGEX "ThreadingTest\\.cpp$")
  list(REMOVE_ITEM sources ${threading_sources})
  tolvane_add_test(${name} "${sources}" "${ARG_LIBS}")
  set(test_programs ${name})
  if(threading_sources)
    string(REGEX REPLACE "_tests$" "_threading_tests" threading_name ${name})
    tolvane_add_test(${threading_name} "${threading_sources};${support_sources}" "${ARG_LIBS}")
    list(APPEND test_programs ${threading_name})
    set_property(TEST ${threading_name} APPEND PROPERTY LABELS threads)
    add_dependencies(threading_tests ${threading_name})
  endif()
  if(TOLVANE_SANITIZE AND NOT ARG_OPTIMIZED)
    foreach(program IN LISTS test_programs)
      target_compile_options(${program} PRIVATE -O0)
    endforeach()
  endif()
endfunction()

# One GoogleTest executable of the given sources, run as a test of its own. The fuzzer never runs a
# test's own code, so in the fuzz build it goes without the fuzzer's coverage feedback.
function(tolvane_add_test name sources libs)
  add_executable(${name} ${sources})
  if(TOLVANE_FUZZ)
    target_compile_options(${name} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  target_link_libraries(${name} PRIVATE tolvane_test_support ${libs} tolvane_warnings)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Builds the sound generator `generator` from `source`, runs it at build time and compiles the WAV
# file it writes into `target` as the data asset `asset` (":/assets/<asset>").
function(tolvane_generated_sound target generator source asset)
  add_executable(${generator} ${source})
  target_link_libraries(${generator} PRIVATE tolvane_warnings)
  set(sound ${CMAKE_CURRENT_BINARY_DIR}/assets/${asset}.wav)
  add_custom_command(OUTPUT ${sound}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/assets
    COMMAND ${generator} ${sound}
    DEPENDS ${generator}
    COMMENT "Generating the sound ${asset}")
  set_source_files_properties(${sound} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS ${asset})
  qt_add_resources(${target} ${asset}_asset
    PREFIX /assets
    BASE ${CMAKE_CURRENT_BINARY_DIR}/assets
    FILES ${sound})
endfunction()

# Builds the GIF maker of `maker_dir`, runs it at build time and compiles every animation it draws
# into `target` as "<name>.gif" of the resource folder `prefix`. The names come from the
# `.name = "<name>"` lines of the files in `<maker_dir>/animations`.
function(tolvane_generated_gifs target maker_dir prefix)
  file(GLOB animation_sources CONFIGURE_DEPENDS ${maker_dir}/animations/*.cpp)
  add_executable(gif-maker ${maker_dir}/GifMaker.cpp ${maker_dir}/Animation.cpp ${maker_dir}/GifPalette.cpp
    ${maker_dir}/GifEncoder.cpp ${animation_sources})
  target_include_directories(gif-maker PRIVATE ${maker_dir})
  target_link_libraries(gif-maker PRIVATE Qt6::Gui gif tolvane_warnings)
  set(gif_dir ${CMAKE_CURRENT_BINARY_DIR}/gifs)
  set(gifs)
  foreach(source IN LISTS animation_sources)
    file(STRINGS ${source} name_lines REGEX "^[ \t]*\\.name = \"[A-Za-z0-9_]+\"")
    foreach(line IN LISTS name_lines)
      string(REGEX MATCH "\"([A-Za-z0-9_]+)\"" _ "${line}")
      list(APPEND gifs ${gif_dir}/${CMAKE_MATCH_1}.gif)
    endforeach()
  endforeach()
  add_custom_command(OUTPUT ${gifs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gif_dir}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:gif-maker> ${gif_dir}
    DEPENDS gif-maker
    COMMENT "Drawing the GIF animations")
  set_source_files_properties(${gifs} PROPERTIES GENERATED TRUE)
  qt_add_resources(${target} generated_gifs PREFIX ${prefix} BASE ${gif_dir} FILES ${gifs})
endfunction()

# A shared library of the product linked from the given object libraries, so that their sources are
# compiled once: with every symbol hidden but those the library's export macro marks in its public
# headers (see tolvane_public_headers). Tests, tools and programs that reach inside link
# <library>Internal instead, the same objects with every header; a program links one or the other,
# never both, or it would hold two copies of the library.
function(tolvane_shared_library library)
  add_library(${library} SHARED)
  add_library(${library}Internal INTERFACE)
  set(public_dir ${PROJECT_BINARY_DIR}/include/${library})
  foreach(objects IN LISTS ARGN)
    set_target_properties(${objects} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_compile_definitions(${objects} PRIVATE ${library}_EXPORTS)
    target_include_directories(${objects} PUBLIC ${public_dir})
    target_link_libraries(${library}Internal INTERFACE ${objects} $<TARGET_OBJECTS:${objects}>)
  endforeach()
  target_link_libraries(${library} PRIVATE ${ARGN})
  target_include_directories(${library} PUBLIC $<BUILD_INTERFACE:${public_dir}>)
  # A symbol that the library takes from another, which that one hides, fails here rather than when a
  # host starts. The sanitizer builds leave their runtimes' symbols to the program.
  if(NOT TOLVANE_SANITIZE)
    target_link_options(${library} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# The one list of a library's public headers, as paths inside `source_dir`. They are gathered, as
# links, in the folder that the library's users inside the build compile against, beside the
# library's export header "<library>Export.h" with its macro `export_macro`; hosts compile against
# the same headers installed (tolvane_install_package).
function(tolvane_public_headers library source_dir export_macro)
  set(public_dir ${PROJECT_BINARY_DIR}/include/${library})
  set(export_header ${public_dir}/${library}Export.h)
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${public_dir}/*)
  foreach(header IN LISTS ARGN)
    get_filename_component(header_dir ${public_dir}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${header_dir})
    file(CREATE_LINK ${source_dir}/${header} ${public_dir}/${header} SYMBOLIC)
    list(REMOVE_ITEM present ${public_dir}/${header})
  endforeach()
  # A header taken off the list is no longer reachable.
  list(REMOVE_ITEM present ${export_header})
  if(present)
    file(REMOVE ${present})
  endif()
  generate_export_header(${library} EXPORT_MACRO_NAME ${export_macro} EXPORT_FILE_NAME ${export_header})
  set_target_properties(${library} PROPERTIES TOLVANE_PUBLIC_HEADERS "${ARGN}" TOLVANE_PUBLIC_HEADERS_FROM ${source_dir})
endfunction()
