# cmake --install: the installation directory goes to PREFIX/lib/zelk as the build leaves it,
# with the default settings and without what playing wrote into it; PREFIX/bin/zelk starts it;
# a desktop entry and the forge's icon make it a desktop application. An installed game whose
# directory the player cannot write keeps the player's files in the XDG folders.
include(GNUInstallDirs)
set(ZELK_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/zelk)

install(TARGETS zelk RUNTIME DESTINATION ${ZELK_INSTALL_DIR})
install(DIRECTORY ${ZELK_GAME_DIR}/ DESTINATION ${ZELK_INSTALL_DIR} USE_SOURCE_PERMISSIONS
        PATTERN zelk EXCLUDE
        PATTERN zelk.ini EXCLUDE
        PATTERN cinematics.ini EXCLUDE
        PATTERN Saves EXCLUDE
        PATTERN Screenshots EXCLUDE
        PATTERN Dcp.ZPR EXCLUDE
        PATTERN map.bmp EXCLUDE
        PATTERN *.err EXCLUDE)
# The default settings, not the build's copies, which a player of the build may have changed.
install(FILES ${ZELK_DEFAULTS_DIR}/zelk.ini ${ZELK_DEFAULTS_DIR}/cinematics.ini
        DESTINATION ${ZELK_INSTALL_DIR})

# bin/zelk is a relative link, so the installed tree can be moved as a whole.
file(RELATIVE_PATH ZELK_BIN_TO_GAME /${CMAKE_INSTALL_BINDIR} /${ZELK_INSTALL_DIR}/zelk)
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"${ZELK_BIN_TO_GAME}\" \"\${bin}/zelk\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/zelk -> ${ZELK_BIN_TO_GAME}\")")

# The desktop entry names the program by its full path under the prefix given at install time.
install(CODE "
    set(ZELK_DESKTOP_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zelk\")
    configure_file(\"${CMAKE_SOURCE_DIR}/desktop/zelk.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/desktop/zelk.desktop\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/desktop/zelk.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(ZELK_CONTENT)
    install(FILES ${CMAKE_BINARY_DIR}/forge/desktop/zelk.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()
