# What `cmake --install` and the Debian package put on the machine: both programs, a menu
# entry and icon for each, and the software centre's description of Brimlow.
include(GNUInstallDirs)

install(TARGETS brimlow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET chatclient)
    install(TARGETS chatclient RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)
