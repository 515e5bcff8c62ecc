# Two installations of one build.
#
# cmake --install: the installation directory goes to PREFIX/lib/zelk as the build leaves it,
# with the default settings and without what playing wrote into it; PREFIX/bin/zelk starts it;
# a desktop entry and the forge's icon make it a desktop application. An installed game whose
# directory the player cannot write keeps the player's files in the XDG folders.
#
# The component "deb" (left out of a plain cmake --install; scripts/package installs it for
# the Debian package, see cmake/ZelkPackage.cmake): the system layout, which the game finds
# from its program's directory (platform/paths.h): PREFIX/games/zelk, its data in
# PREFIX/share/games/zelk, libvistrel.so in PREFIX/lib/games/zelk, the manual page, the AppStream
# metadata, the copyright and the changelog. The game never writes there.
include(GNUInstallDirs)
set(ZELK_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/zelk)
# What playing the build wrote into its installation directory, which no installation takes.
set(ZELK_PLAYER_FILES
    PATTERN zelk.ini EXCLUDE
    PATTERN cinematics.ini EXCLUDE
    PATTERN Saves EXCLUDE
    PATTERN Screenshots EXCLUDE
    PATTERN Dcp.ZPR EXCLUDE
    PATTERN map.bmp EXCLUDE
    PATTERN *.err EXCLUDE)
set(ZELK_DEFAULT_SETTINGS ${ZELK_DEFAULTS_DIR}/zelk.ini ${ZELK_DEFAULTS_DIR}/cinematics.ini)
# The application's identity for desktops and software centres, a reverse domain name: the
# desktop entry's and the AppStream metadata's file name. "example." until the project has a
# domain of its own.
set(ZELK_APP_ID example.zelk.zelk)

install(TARGETS zelk RUNTIME DESTINATION ${ZELK_INSTALL_DIR})
install(DIRECTORY ${ZELK_GAME_DIR}/ DESTINATION ${ZELK_INSTALL_DIR} USE_SOURCE_PERMISSIONS
        PATTERN zelk EXCLUDE ${ZELK_PLAYER_FILES})
# The default settings, not the build's copies, which a player of the build may have changed.
install(FILES ${ZELK_DEFAULT_SETTINGS} DESTINATION ${ZELK_INSTALL_DIR})

# bin/zelk is a relative link, so the installed tree can be moved as a whole.
file(RELATIVE_PATH ZELK_BIN_TO_GAME /${CMAKE_INSTALL_BINDIR} /${ZELK_INSTALL_DIR}/zelk)
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"${ZELK_BIN_TO_GAME}\" \"\${bin}/zelk\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/zelk -> ${ZELK_BIN_TO_GAME}\")")

# zelk_install_desktop_entry(BINDIR [COMPONENT]): the desktop entry, naming the program by its
# full path under the prefix given at install time, and the icon.
function(zelk_install_desktop_entry bindir)
    set(extra ${ARGN})
    set(out ${CMAKE_BINARY_DIR}/desktop/${bindir})
    install(CODE "
        set(ZELK_DESKTOP_EXEC \"\${CMAKE_INSTALL_PREFIX}/${bindir}/zelk\")
        configure_file(\"${CMAKE_SOURCE_DIR}/desktop/zelk.desktop.in\"
                       \"${out}/${ZELK_APP_ID}.desktop\" @ONLY)" ${extra})
    install(FILES ${out}/${ZELK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
            ${extra})
    if(ZELK_CONTENT)
        install(FILES ${CMAKE_BINARY_DIR}/forge/desktop/zelk.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps ${extra})
    endif()
endfunction()
zelk_install_desktop_entry(${CMAKE_INSTALL_BINDIR})
install(FILES ${ZELK_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The system layout.
set(deb COMPONENT deb EXCLUDE_FROM_ALL)
install(TARGETS zelk RUNTIME DESTINATION games ${deb})
# lib/games, not the multiarch directory: the game looks for its library in ../lib/games/zelk;
# a directory of its own there keeps it out of ldconfig's search and needs no maintainer scripts.
install(TARGETS vistrel LIBRARY DESTINATION lib/games/zelk ${deb})
install(DIRECTORY ${ZELK_GAME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/games/zelk ${deb}
        PATTERN zelk EXCLUDE PATTERN libvistrel.so EXCLUDE ${ZELK_PLAYER_FILES})
install(FILES ${ZELK_DEFAULT_SETTINGS} DESTINATION ${CMAKE_INSTALL_DATADIR}/games/zelk ${deb})
zelk_install_desktop_entry(games ${deb})
# Where the screenshots the metadata names are published, for software centres to show.
set(ZELK_SCREENSHOT_URL "https://zelk.example/screenshots" CACHE STRING
    "Where the screenshots named in the AppStream metadata are published")
configure_file(${CMAKE_SOURCE_DIR}/packaging/zelk.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ZELK_APP_ID}.metainfo.xml @ONLY)
# The screenshots the metadata names, taken by the game itself, on request:
# cmake --build build --target screenshots writes them into build/screenshots for publishing.
set(shots ${CMAKE_BINARY_DIR}/screenshots)
add_custom_target(screenshots
    COMMAND ${CMAKE_COMMAND} -E make_directory ${shots}
    COMMAND zelk --headless --virtual-clock --frames 60 --screenshot 60:${shots}/menu.png
    COMMAND zelk --headless --virtual-clock --elements 1:1 --frames 20
            --screenshot 20:${shots}/elements.png
    COMMAND zelk --headless --virtual-clock --battle 1:1 --frames 400
            --screenshot 400:${shots}/battle.png
    COMMENT "The screenshots of the AppStream metadata in ${shots}"
    VERBATIM)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZELK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${deb})
install(FILES ${ZELK_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 ${deb})
# The changelog is compressed as Debian's policy asks; -n keeps the package reproducible.
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} ${deb})

include(ZelkPackage)
