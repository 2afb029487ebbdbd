# The Debian package (cpack -G DEB, or scripts/package.sh): everything `cmake --install`
# installs, under /usr, with the libraries it links found by dpkg-shlibdeps and the session
# bus named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brimlow)
set(CPACK_PACKAGE_VENDOR "The Brimlow developers")
set(CPACK_PACKAGE_CONTACT "The Brimlow developers <developers@brimlow.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "host console for dice games and door-prize drawings in a virtual world's chat")
# Debian shows the description as it is written: lines under 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Brimlow runs a turn-based dice game, and door-prize drawings, in the public\n"
    "chat of a virtual world, beside the world's chat client: it collects the\n"
    "players' registrations, announces the lists, draws the next player at random\n"
    "and keeps a recovery snapshot.\n"
    "The package holds the console (brimlow) and a practice chat client\n"
    "(brimlow-chatclient), which can also make an IRC channel the room.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The Debian revision: the packaging's own changes to one version of the programs, as in the
# package's changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Desktop programs in /usr/bin: not "games", which Debian keeps for programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://brimlow.io/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so not found by dpkg-shlibdeps: the session bus the two programs speak over, and
# the fonts with Arial's widths, for which the window's fixed layout is drawn: without them a
# minimal install falls back to a wider face and the labels are cut off. (Qt's X11 plugin comes
# with libqt6gui6.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "default-dbus-session-bus | dbus-session-bus, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "at-spi2-core")
include(CPack)
