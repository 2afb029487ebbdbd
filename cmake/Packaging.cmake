# The Debian package (cpack -G DEB, or scripts/package.sh): everything `cmake --install`
# installs, under /usr, with the libraries it links found by dpkg-shlibdeps and the session
# bus named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brimlow)
set(CPACK_PACKAGE_VENDOR "The Brimlow developers")
set(CPACK_PACKAGE_CONTACT "The Brimlow developers <developers@brimlow.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "host console for dice games and door-prize drawings in a virtual world's chat")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Brimlow runs a turn-based dice game, and door-prize drawings, in the public chat of a\n"
    "virtual world, beside the world's chat client: it collects the players' registrations,\n"
    "announces the lists, draws the next player at random and keeps a recovery snapshot.\n"
    "The package holds the console (brimlow) and a practice chat client (chatclient).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://brimlow.io/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so not found by dpkg-shlibdeps: the session bus the two programs speak over.
# (Qt's X11 plugin comes with libqt6gui6.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "default-dbus-session-bus | dbus-session-bus")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "at-spi2-core")
include(CPack)
