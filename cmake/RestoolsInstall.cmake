# Installing and packaging: the four programs, their manual pages and the CMake package
# (restoolsConfig.cmake, its version file and RestoolsResources.cmake) under the usual folders of
# the prefix; `cpack -G DEB` makes the Debian package. A configuration file for the build tree
# lets a project use the programs just built: -Drestools_DIR=<build dir>.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS qimconv svdconv resmerge resview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/qimconv.1 man/svdconv.1 man/resmerge.1 man/resview.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(RESTOOLS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/restools)
configure_package_config_file(cmake/restoolsConfig.cmake.in ${PROJECT_BINARY_DIR}/install/restoolsConfig.cmake
  INSTALL_DESTINATION ${RESTOOLS_CMAKE_DIR} PATH_VARS CMAKE_INSTALL_BINDIR)
# The programs take no part in the user's own build: any architecture may use them.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/restoolsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES
  ${PROJECT_BINARY_DIR}/install/restoolsConfig.cmake
  ${PROJECT_BINARY_DIR}/restoolsConfigVersion.cmake
  cmake/RestoolsResources.cmake
  cmake/RestoolsPngSettings.cmake
  DESTINATION ${RESTOOLS_CMAKE_DIR})

file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/restoolsConfig.cmake CONTENT
"# The restools build tree as a package: the programs built here and restools_add_resources().
set(RESTOOLS_QIMCONV_EXECUTABLE \"$<TARGET_FILE:qimconv>\")
set(RESTOOLS_SVDCONV_EXECUTABLE \"$<TARGET_FILE:svdconv>\")
set(RESTOOLS_RESMERGE_EXECUTABLE \"$<TARGET_FILE:resmerge>\")
set(RESTOOLS_RESVIEW_EXECUTABLE \"$<TARGET_FILE:resview>\")
include(\"${PROJECT_SOURCE_DIR}/cmake/RestoolsResources.cmake\")
")

set(CPACK_PACKAGE_NAME restools)
set(CPACK_PACKAGE_VENDOR "restools")
set(CPACK_PACKAGE_CONTACT "restools maintainers <restools@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "offline resource toolchain: PNG and vector conversion, union files, pictures")
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}_${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# Dependencies are read off the programs by dpkg-shlibdeps (package dpkg-dev), never listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# cmake itself is needed only by projects that call restools_add_resources.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cmake (>= 3.20), ninja-build")
set(CPACK_STRIP_FILES ON)
include(CPack)
