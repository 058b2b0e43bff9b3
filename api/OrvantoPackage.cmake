# Installs liborvanto and liborvanto-gtk for other programs: headers, the libraries, pkg-config
# files and a CMake package (find_package(Orvanto): Orvanto::orvanto and Orvanto::gtk).
include(CMakePackageConfigHelpers)

install(TARGETS orvanto orvanto_gtk EXPORT OrvantoTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/orvanto DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Orvanto)
install(EXPORT OrvantoTargets NAMESPACE Orvanto:: DESTINATION ${package_dir} COMPONENT dev)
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
foreach(pc orvanto orvanto-gtk)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()
