#!/usr/bin/env bash
# Installs the Debian packages Brimlow needs to build, test and run, when they are missing.
set -euo pipefail

packages=(cmake ninja-build g++ make pkg-config qt6-base-dev qt6-base-dev-tools libssl-dev libqt6dbus6 dbus dbus-bin fonts-liberation2)
# The end-to-end tests run both programs on a display of their own, click as a person does and
# take screenshots.
# xauth lets xvfb-run start a virtual display for the run command on a machine without one.
packages+=(xvfb xauth xdotool imagemagick)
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
# The fuzz targets (fuzz/, scripts/fuzz.sh): clang with its libFuzzer and sanitizer runtimes.
packages+=(clang libclang-rt-14-dev)
# The run command in a desktop session: Qt's other display plugins (Wayland among them) and a
# session bus that starts with an X session. Installed for the tests too, so that the test of
# the run command's build step finds nothing to install.
packages+=(qt6-qpa-plugins dbus-x11)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
