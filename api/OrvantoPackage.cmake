# Installs liborvanto and liborvanto-gtk for other programs: headers, the libraries, pkg-config
# files and a CMake package (find_package(Orvanto): Orvanto::orvanto, and Orvanto::gtk where the
# widget's development files are installed). The engine and the widget are components of their
# own, each a Debian package, so that a program that only paints markup needs no GTK.
include(CMakePackageConfigHelpers)

# Shared libraries are not programs: read-only for all, as Debian wants them.
set(library_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(TARGETS orvanto EXPORT OrvantoTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  PERMISSIONS ${library_permissions}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS orvanto_gtk EXPORT OrvantoGtkTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT gtk NAMELINK_COMPONENT gtkdev
  PERMISSIONS ${library_permissions}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/orvanto DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev
  PATTERN OrvantoMarkupView.h EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/include/orvanto/OrvantoMarkupView.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvanto COMPONENT gtkdev)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Orvanto)
install(EXPORT OrvantoTargets NAMESPACE Orvanto:: DESTINATION ${package_dir} COMPONENT dev)
install(EXPORT OrvantoGtkTargets NAMESPACE Orvanto:: DESTINATION ${package_dir} COMPONENT gtkdev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OrvantoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OrvantoConfig.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvantoConfigVersion.cmake
  VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrvantoConfig.cmake ${PROJECT_BINARY_DIR}/OrvantoConfigVersion.cmake
  DESTINATION ${package_dir} COMPONENT dev)

# The prefix is found from where the files are, so that any --prefix of cmake --install works.
file(RELATIVE_PATH PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" PC_TO_PREFIX "${PC_TO_PREFIX}")
foreach(pc orvanto:dev orvanto-gtk:gtkdev)
  string(REGEX REPLACE ":.*" "" name ${pc})
  string(REGEX REPLACE ".*:" "" component ${pc})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${name}.pc.in ${PROJECT_BINARY_DIR}/${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT ${component})
endforeach()
