# The installation and its Debian package: the program in bin/, its data in share/holdout, and
# what a desktop looks for (an entry, icons, AppStream metadata, a manual page, the copyright).
# The folders are fixed rather than taken from GNUInstallDirs: the program finds its data at
# ../share/holdout from its own folder.

set(HOLDOUT_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(HOLDOUT_DOC_DIR share/doc/holdout)
find_program(HOLDOUT_GZIP gzip REQUIRED)
find_program(HOLDOUT_HELP2MAN help2man)

install(TARGETS holdout RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/holdout)
install(FILES ${HOLDOUT_PACKAGING}/holdout.desktop DESTINATION share/applications)
install(FILES ${HOLDOUT_PACKAGING}/com.holdout.game.metainfo.xml DESTINATION share/metainfo)
foreach(size 64 128 256)
  install(FILES ${HOLDOUT_PACKAGING}/icons/${size}x${size}/holdout.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# -n leaves the name and time out of the archive, so the same text gives the same bytes.
set(HOLDOUT_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${HOLDOUT_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${CMAKE_COMMAND} -E copy ${HOLDOUT_PACKAGING}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMAND ${HOLDOUT_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${HOLDOUT_PACKAGING}/changelog
  VERBATIM)
add_custom_target(holdout_changelog ALL DEPENDS ${HOLDOUT_CHANGELOG})
install(FILES ${HOLDOUT_PACKAGING}/copyright ${HOLDOUT_CHANGELOG} DESTINATION ${HOLDOUT_DOC_DIR})

# The manual page is the program's own --help, so it cannot fall behind the options.
if(HOLDOUT_HELP2MAN)
  set(HOLDOUT_MANUAL ${CMAKE_BINARY_DIR}/packaging/holdout.6)
  add_custom_command(OUTPUT ${HOLDOUT_MANUAL}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${HOLDOUT_HELP2MAN} --no-info --section 6 --name "first-person wave shooter"
      --output ${HOLDOUT_MANUAL} $<TARGET_FILE:holdout>
    COMMAND ${HOLDOUT_GZIP} -9nf ${HOLDOUT_MANUAL}
    DEPENDS holdout
    VERBATIM)
  add_custom_target(holdout_manual ALL DEPENDS ${HOLDOUT_MANUAL}.gz)
  install(FILES ${HOLDOUT_MANUAL}.gz DESTINATION share/man/man6)
else()
  message(STATUS "help2man not found: the installation has no manual page")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME holdout)
set(CPACK_PACKAGE_VENDOR "The Holdout developers")
set(CPACK_PACKAGE_CONTACT "The Holdout developers <dev@holdout.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person wave shooter")
# Lines of at most 80 characters, for the package tools' terminals.
set(CPACK_PACKAGE_DESCRIPTION "Pick a mission, equip a weapon bought and upgraded with coins and\n\
survive the waves of enemy soldiers around you. Call in air strikes, use med\n\
kits, earn coins and unlock the next mission.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# holdout_<version>_<arch>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries it links, as dpkg-shlibdeps finds them, and what it opens at run time, which
# that cannot see: the font by its path, the GL libraries SDL loads for the window (GLX on X11,
# EGL elsewhere), which bring the Mesa drivers, the sound mixer and libcurl.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1, libsdl2-mixer-2.0-0, libcurl4")
include(CPack)
