#!/usr/bin/env bash
# Installs the Debian packages Brimlow needs, when they are missing: with "run" only what
# building and running the two programs need, with "test" (the default) also everything the
# tests, the benchmarks, the fuzz targets and the package need.
#   scripts/install-deps.sh [run|test]
#
# Says in one line what it installs; apt's and dpkg's own output goes to a log file whose name
# that line gives, and is shown only when the install fails.
set -euo pipefail
set_name=${1:-test}
case "$set_name" in
run | test) ;;
*)
    echo "usage: install-deps.sh [run|test]" >&2
    exit 2
    ;;
esac

# Building and running: the compiler and Qt, the session bus, and the fonts the windows ask
# for by name.
packages=(cmake ninja-build g++ make pkg-config qt6-base-dev qt6-base-dev-tools libssl-dev libqt6dbus6 dbus dbus-bin fonts-liberation2)
# On a machine without a display: a virtual one (xauth lets xvfb-run start it) and the look
# for both windows before the lines for a second terminal are printed.
packages+=(xvfb xauth xdotool)
# In a desktop session: Qt's other display plugins (Wayland among them) and a session bus that
# starts with an X session.
packages+=(qt6-qpa-plugins dbus-x11)

if [ "$set_name" = test ]; then
    # The end-to-end tests click as a person does and take screenshots.
    packages+=(imagemagick)
    # The desktop tests: a real window manager (openbox) and X tools that read what it did
    # (xprop, xwininfo).
    packages+=(openbox x11-utils)
    # The accessibility tests read the windows back as a screen reader does, over the
    # accessibility bus.
    packages+=(at-spi2-core)
    # The install and package tests check the install tree with the desktop's own checkers,
    # draw the scalable icons to compare them, build the Debian package and check it with
    # Debian's own checker.
    packages+=(desktop-file-utils appstream librsvg2-bin dpkg-dev lintian)
    # The benchmarks (bench/): Google Benchmark.
    packages+=(libbenchmark-dev)
    # The chat client's network room is tried against a real IRC server, over TLS with a
    # certificate authority the tests make with openssl.
    packages+=(ngircd openssl)
    # And against a modern network: InspIRCd 3 with the IRCv3 capabilities, and Atheme services
    # that hold the host's account and answer the login.
    packages+=(inspircd atheme-services)
    # The fuzz targets (fuzz/, scripts/fuzz.sh): clang with its libFuzzer and sanitizer runtimes.
    packages+=(clang libclang-rt-14-dev)
    # scripts/test-loaded.sh: the suite beside one busy process per core.
    packages+=(stress-ng)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
fi
log=$(mktemp "${TMPDIR:-/tmp}/brimlow-install.XXXXXX.log")
echo "Installing for the $set_name command: ${missing[*]} (apt's output in $log)"
if ! { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    echo "install-deps.sh: the install failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
fi
