# Installs the two libraries, their headers, the text files, and the package behind find_package(Tesk);
# for the DLL, also the toolchain file with which its hosts are built.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tesk)
set(text_dir ${CMAKE_INSTALL_DATADIR}/tesk/text)

set_target_properties(Tesk_Core PROPERTIES EXPORT_NAME Core INSTALL_RPATH $ORIGIN)
set_target_properties(Tesk_Base PROPERTIES EXPORT_NAME Base)
install(TARGETS Tesk_Core Tesk_Base EXPORT TeskTargets FILE_SET HEADERS)
install(DIRECTORY data/text/ DESTINATION ${text_dir})

if(MINGW)
  # Hosts link the compiler's runtime in, as the DLL does; else they start only with its DLLs beside them.
  target_link_options(Tesk_Core INTERFACE $<INSTALL_INTERFACE:-static>)
  install(FILES cmake/mingw-w64.cmake DESTINATION ${CMAKE_INSTALL_DATADIR}/tesk)
endif()

configure_package_config_file(cmake/TeskConfig.cmake.in TeskConfig.cmake
  INSTALL_DESTINATION ${package_dir} PATH_VARS text_dir)
write_basic_package_version_file(TeskConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(EXPORT TeskTargets NAMESPACE Tesk:: DESTINATION ${package_dir})
install(FILES ${PROJECT_BINARY_DIR}/TeskConfig.cmake ${PROJECT_BINARY_DIR}/TeskConfigVersion.cmake
  DESTINATION ${package_dir})
