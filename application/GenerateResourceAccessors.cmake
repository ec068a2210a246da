# Writes the typed resource accessors (R.h): one reference per storyboard (made from the screen table
# and the tutorials' page list), one accessor per image and one per text of the two string tables,
# so that a wrong name fails to compile.
# Run as: cmake -DRESOURCES=<dir> -DOUTPUT=<file> -P GenerateResourceAccessors.cmake

function(identifier_of name out_var)
  string(MAKE_C_IDENTIFIER "${name}" id)
  set(${out_var} "${id}" PARENT_SCOPE)
endfunction()

set(text "// Generated from the resource files, the screen table and the tutorials' page list; do not edit.\n#pragma once\n\n")
string(APPEND text "#include \"Class/Model/ScreenTable.h\"\n#include \"Class/UI/Tutorial/View/TutorialPages.h\"\n\n")
string(APPEND text "#include \"foundation/LocalizedStrings.h\"\n#include \"ui/AssetCatalog.h\"\n#include \"ui/StoryboardRegistry.h\"\n#include \"ui/ViewController.h\"\n\n")
string(APPEND text "#include <optional>\n#include <string>\n#include <vector>\n\nnamespace tolvane::app::R {\n\n")
# The storyboards are those of the screen table's rows and of the tutorials' page list.
string(APPEND text "namespace storyboard {\n"
  "#define TOLVANE_STORYBOARD(accessor, name, ...) inline constexpr ui::StoryboardReference<ui::ViewController> accessor{#name};\n"
  "#define TOLVANE_SCREEN_STORYBOARD(display, ...) TOLVANE_STORYBOARD(__VA_ARGS__)\n"
  "TOLVANE_SCREENS(TOLVANE_SCREEN_STORYBOARD)\n"
  "TOLVANE_TUTORIAL_PAGES(TOLVANE_STORYBOARD)\n"
  "#undef TOLVANE_SCREEN_STORYBOARD\n#undef TOLVANE_STORYBOARD\n"
  "} // namespace storyboard\n\nnamespace image {\n")
file(GLOB images RELATIVE "${RESOURCES}/Images" "${RESOURCES}/Images/*.png" "${RESOURCES}/Images/*.svg"
  "${RESOURCES}/Images/*.gif" "${RESOURCES}/Images/*.jpg")
list(SORT images)
foreach(image IN LISTS images)
  get_filename_component(name "${image}" NAME_WLE)
  identifier_of("${name}" id)
  string(APPEND text "inline std::optional<ui::Image> ${id}() { return ui::AssetCatalog::shared().image(\"${name}\"); }\n")
endforeach()
string(APPEND text "} // namespace image\n\nnamespace string {\n")
foreach(table Localizable Localizable_ja)
  # A key listed twice (two screens adding the same text) gets one accessor, from its first line.
  set(seen "")
  string(TOLOWER "${table}" space)
  string(APPEND text "namespace ${space} {\n")
  if(EXISTS "${RESOURCES}/en.lproj/${table}.strings")
    file(STRINGS "${RESOURCES}/en.lproj/${table}.strings" entries ENCODING UTF-8 REGEX "^[ \t]*\"")
    foreach(entry IN LISTS entries)
      if(entry MATCHES "^[ \t]*\"([^\"]+)\"[ \t]*=[ \t]*\"(.*)\";[ \t]*$")
        identifier_of("${CMAKE_MATCH_1}" id)
        list(FIND seen "${id}" earlier)
        if(NOT earlier EQUAL -1)
          continue()
        endif()
        list(APPEND seen "${id}")
        string(APPEND text "inline std::string ${id}(const std::vector<std::string>& preferredLanguages)\n{\n"
          "    return foundation::LocalizedStrings::shared().text(\"${table}\", \"${CMAKE_MATCH_1}\", preferredLanguages, \"${CMAKE_MATCH_2}\");\n}\n")
      endif()
    endforeach()
  endif()
  string(APPEND text "} // namespace ${space}\n")
endforeach()
string(APPEND text "} // namespace string\n\n} // namespace tolvane::app::R\n")

# Rewrite only on change, so that dependants are not rebuilt for nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
