# Installs the built libraries into a fresh prefix, checks that every installed header finds the
# headers it includes inside that prefix, then configures and builds the consumer against that
# prefix, checks that its build used nothing of the source and build trees but its own, and runs it.
# PROGRAM names the consumer's program (tolvane_consumer unless given). With REFUSED_SETTING
# ("NAME=value") the consumer runs once more with that setting and must end with status 2, saying
# REFUSAL.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nfailed (${result}):\n${output}")
  endif()
endfunction()

if(NOT PROGRAM)
  set(PROGRAM tolvane_consumer)
endif()

# A header that includes one left out of the installed set would only fail in the host that first
# includes it; this finds it at once.
function(check_installed_includes prefix)
  file(GLOB include_roots LIST_DIRECTORIES true ${prefix}/include/*)
  file(GLOB_RECURSE headers ${prefix}/include/*.h)
  set(unresolved "")
  foreach(header IN LISTS headers)
    get_filename_component(header_dir ${header} DIRECTORY)
    file(STRINGS ${header} include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS include_lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
      set(found FALSE)
      foreach(root IN ITEMS ${header_dir} ${include_roots})
        if(EXISTS ${root}/${included})
          set(found TRUE)
          break()
        endif()
      endforeach()
      if(NOT found)
        file(RELATIVE_PATH shown ${prefix} ${header})
        string(APPEND unresolved "\n  ${shown} includes \"${included}\"")
      endif()
    endforeach()
  endforeach()
  if(unresolved)
    message(FATAL_ERROR "installed headers include headers that were not installed:${unresolved}")
  endif()
endfunction()

# Whether `path` lies in one of the folders after it.
function(inside_any out path)
  set(${out} FALSE PARENT_SCOPE)
  foreach(folder IN LISTS ARGN)
    cmake_path(IS_PREFIX folder "${path}" inside)
    if(inside)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# The consumer's build may name no folder of the source tree but its own, and none of the build tree
# outside WORK_DIR; every include folder, library and object it uses is named in its build rules.
function(check_only_installed_tree_used)
  file(GLOB_RECURSE build_rules ${WORK_DIR}/build/*.ninja ${WORK_DIR}/build/*.make ${WORK_DIR}/build/*link.txt)
  foreach(rules IN LISTS build_rules)
    file(READ ${rules} text)
    string(REGEX MATCHALL "/[^ \t\r\n\"';:$|]+" paths "${text}")
    list(REMOVE_DUPLICATES paths)
    foreach(path IN LISTS paths)
      cmake_path(SET path NORMALIZE "${path}")
      inside_any(in_trees "${path}" ${SOURCE_DIR} ${BUILD_DIR})
      inside_any(own "${path}" ${CONSUMER_DIR} ${WORK_DIR})
      if(in_trees AND NOT own)
        message(FATAL_ERROR "the consumer's build reaches outside the installed tree (${rules}):\n  ${path}")
      endif()
    endforeach()
  endforeach()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
check_installed_includes(${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)

check_only_installed_tree_used()
run(${WORK_DIR}/build/${PROGRAM})

if(REFUSED_SETTING)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${REFUSED_SETTING} ${WORK_DIR}/build/${PROGRAM}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(FIND "${output}" "${REFUSAL}" said)
  if(NOT result EQUAL 2 OR said EQUAL -1)
    message(FATAL_ERROR "with ${REFUSED_SETTING} the consumer ended (${result}) without saying \"${REFUSAL}\":\n${output}")
  endif()
endif()
