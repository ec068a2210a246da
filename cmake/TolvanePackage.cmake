include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

# Installs the libraries given after LIBRARIES and those of the PLATFORM_AREAS under the export set
# <package>Targets, the package's public headers (tolvane_public_headers of the library named as
# the package) and its export header in include/<package>, with the platform headers that these
# and the HOST_HEADERS (inside platform/, what a host needs to drive the library) reach, but for
# those the packages named after BELOW install already; and the package configuration made from
# cmake/<package>Config.cmake.in, so that a host program can find_package(<package>) and link
# Tolvane::<library>.
function(tolvane_install_package package)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES;PLATFORM_AREAS;HOST_HEADERS;BELOW")
  set(include_dir ${CMAKE_INSTALL_INCLUDEDIR}/${package})
  set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${package})
  set(targets ${arg_LIBRARIES})
  foreach(area IN LISTS arg_PLATFORM_AREAS)
    list(APPEND targets tolvane_platform_${area})
  endforeach()

  set(platform_dir ${PROJECT_SOURCE_DIR}/platform)
  set(host_headers ${arg_HOST_HEADERS})
  list(TRANSFORM host_headers PREPEND ${platform_dir}/)
  set_property(TARGET ${package} PROPERTY TOLVANE_INSTALLED_HEADERS_FROM ${host_headers})
  get_target_property(headers_from ${package} TOLVANE_PUBLIC_HEADERS_FROM)
  get_target_property(public_headers ${package} TOLVANE_PUBLIC_HEADERS)
  foreach(header IN LISTS public_headers)
    get_filename_component(header_dir ${header} DIRECTORY)
    install(FILES ${headers_from}/${header} DESTINATION ${include_dir}/${header_dir})
    set_property(TARGET ${package} APPEND PROPERTY TOLVANE_INSTALLED_HEADERS_FROM ${headers_from}/${header})
  endforeach()
  install(FILES ${PROJECT_BINARY_DIR}/include/${package}/${package}Export.h DESTINATION ${include_dir})

  set(roots ${platform_dir} ${headers_from})
  set(below_headers "")
  foreach(below IN LISTS arg_BELOW)
    get_target_property(below_from ${below} TOLVANE_PUBLIC_HEADERS_FROM)
    get_target_property(below_installed ${below} TOLVANE_INSTALLED_HEADERS_FROM)
    list(APPEND roots ${below_from})
    list(APPEND below_headers ${below_installed})
  endforeach()
  get_target_property(starts ${package} TOLVANE_INSTALLED_HEADERS_FROM)
  install(CODE "
    include(\"${PROJECT_SOURCE_DIR}/cmake/TolvaneReachedHeaders.cmake\")
    tolvane_reached_platform_headers(reached \"${platform_dir}\" \"${roots}\" ${starts})
    tolvane_reached_platform_headers(below \"${platform_dir}\" \"${roots}\" ${below_headers})
    list(REMOVE_ITEM reached \${below})
    foreach(header IN LISTS reached)
      get_filename_component(header_dir \${header} DIRECTORY)
      file(INSTALL \"${platform_dir}/\${header}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${include_dir}/\${header_dir}\")
    endforeach()")

  # The libraries find each other next to themselves once installed.
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    endif()
  endforeach()

  install(TARGETS ${targets} EXPORT ${package}Targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${include_dir})
  install(EXPORT ${package}Targets NAMESPACE Tolvane:: DESTINATION ${package_dir})

  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/${package}Config.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/${package}Config.cmake
    INSTALL_DESTINATION ${package_dir})
  write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${package}ConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${package}Config.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/${package}ConfigVersion.cmake
    DESTINATION ${package_dir})
endfunction()
