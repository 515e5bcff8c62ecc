# The Debian package, made by CPack from the install component "deb" (cmake/ZelkInstall.cmake):
# scripts/package runs it. dpkg-shlibdeps computes the dependencies on libraries from the
# binaries; the fonts and the sound font, which the game opens by name at run time, are the
# only ones named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};zelk;deb;/")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "zelk maintainers <maintainers@users.noreply.c-seed-b35b465b.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libvistrel.so is the game's own, in its private directory.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS /usr/lib/games/zelk)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-junicode, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time strategy game of two gods and the elements")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Two gods fight over a world of elements. Fire, Water and Earth, and the
Life and Death elements made from them, are summoned with mana; manastones
speed up its return; the side whose citadel falls loses. The campaign runs
through an opening arc and then, by the player's alignment, one of two
final arcs, with films between them.")
include(CPack)
