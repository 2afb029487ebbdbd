# What `cmake --install` and the Debian package put on the machine: both programs, a menu
# entry, icon and manual page for each, the software centre's description of Brimlow, and the
# licence terms.
include(GNUInstallDirs)

install(TARGETS brimlow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Installed under a name of the package's own: "chatclient" alone is too generic a command for
# a distribution to give one package. The build keeps its short name.
set(BRIMLOW_CHATCLIENT_COMMAND brimlow-chatclient)
if(TARGET chatclient)
    install(PROGRAMS $<TARGET_FILE:chatclient> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${BRIMLOW_CHATCLIENT_COMMAND})
    # install(PROGRAMS) leaves stripping to us; --strip and the package strip it as they do the
    # targets.
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\"
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${BRIMLOW_CHATCLIENT_COMMAND}\")
    endif()")
endif()

set(BRIMLOW_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${BRIMLOW_PACKAGING}/io.brimlow.Brimlow.desktop ${BRIMLOW_PACKAGING}/io.brimlow.ChatClient.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BRIMLOW_PACKAGING}/io.brimlow.Brimlow.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by the programs' own picture code, so the menu shows the window's icon.
add_executable(make_icons ${BRIMLOW_PACKAGING}/make_icons.cpp)
target_link_libraries(make_icons PRIVATE brimlow_core chatclient_chatwindow)
set(BRIMLOW_ICONS ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${BRIMLOW_ICONS}/hicolor/scalable/apps/io.brimlow.Brimlow.svg
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:make_icons> ${BRIMLOW_ICONS}
    DEPENDS make_icons
    COMMENT "Drawing the icons for the desktop's icon theme")
add_custom_target(icons ALL DEPENDS ${BRIMLOW_ICONS}/hicolor/scalable/apps/io.brimlow.Brimlow.svg)
install(DIRECTORY ${BRIMLOW_ICONS}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages and the Debian changelog are kept compressed, as Debian keeps them; -n leaves the
# file's name and time out of the archive, so the same source gives the same bytes.
find_program(BRIMLOW_GZIP gzip REQUIRED)
set(BRIMLOW_COMPRESSED ${CMAKE_BINARY_DIR}/compressed)
set(BRIMLOW_COMPRESSED_FILES)
# brimlow_compress(SOURCE NAME) makes ${BRIMLOW_COMPRESSED}/NAME.gz.
function(brimlow_compress source name)
    add_custom_command(OUTPUT ${BRIMLOW_COMPRESSED}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${BRIMLOW_COMPRESSED}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${BRIMLOW_COMPRESSED}/${name}
        COMMAND ${BRIMLOW_GZIP} -9 -n -f ${BRIMLOW_COMPRESSED}/${name}
        DEPENDS ${source}
        VERBATIM)
    set(BRIMLOW_COMPRESSED_FILES ${BRIMLOW_COMPRESSED_FILES} ${BRIMLOW_COMPRESSED}/${name}.gz PARENT_SCOPE)
endfunction()
brimlow_compress(${BRIMLOW_PACKAGING}/man/brimlow.1 brimlow.1)
brimlow_compress(${BRIMLOW_PACKAGING}/man/${BRIMLOW_CHATCLIENT_COMMAND}.1 ${BRIMLOW_CHATCLIENT_COMMAND}.1)
brimlow_compress(${BRIMLOW_PACKAGING}/changelog.Debian changelog.Debian)
add_custom_target(compressed_docs ALL DEPENDS ${BRIMLOW_COMPRESSED_FILES})
install(FILES ${BRIMLOW_COMPRESSED}/brimlow.1.gz ${BRIMLOW_COMPRESSED}/${BRIMLOW_CHATCLIENT_COMMAND}.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence terms in the machine-readable form Debian reads, with the package's changelog, in
# the package's documentation folder (named after the package, not the project).
install(FILES ${BRIMLOW_PACKAGING}/copyright ${BRIMLOW_COMPRESSED}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/brimlow)
# What Debian's checker is told to let pass, each with the reason beside it.
install(FILES ${BRIMLOW_PACKAGING}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME brimlow)

include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)
