#!/usr/bin/env bash
# Installs the Debian package into a clean Debian 12 root, as a new user of a minimal install
# would with `apt install --no-install-recommends ./brimlow_*.deb`, and starts both programs
# there from their menu entries and from a terminal, on a virtual display of the root's own.
#
#   scripts/check-deb-clean-root.sh DEB [ROOT]
#
# Needs root, mmdebstrap (or debootstrap) and Debian's package archive. ROOT (default: a new
# temporary folder) is made as a minimal Debian 12 (minbase) unless it holds a Debian system
# already. Checks that each font family the windows ask for is there, and leaves a screenshot
# of the display in ROOT/tmp/from-the-menu.png.
set -euo pipefail
deb=$(realpath "${1:?usage: check-deb-clean-root.sh DEB [ROOT]}")
root=${2:-$(mktemp -d /var/tmp/brimlow-clean-root.XXXXXX)}
name=$(basename "$deb")

if [ ! -f "$root/etc/debian_version" ]; then
    echo "Making a clean Debian 12 root in $root"
    if command -v mmdebstrap >/dev/null 2>&1; then
        mmdebstrap --quiet --variant=minbase bookworm "$root" http://deb.debian.org/debian
    elif command -v debootstrap >/dev/null 2>&1; then
        debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
    else
        echo "check-deb-clean-root.sh: needs mmdebstrap or debootstrap (apt-get install mmdebstrap)" >&2
        exit 1
    fi
fi
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
trap 'umount "$root/proc" 2>/dev/null || true' EXIT

cp "$deb" "$root/tmp/$name"
echo "apt-get install --no-install-recommends ./$name"
quietly() {
    if ! "$@" >"$root/tmp/apt.log" 2>&1; then
        cat "$root/tmp/apt.log" >&2
        return 1
    fi
}
quietly in_root apt-get update -qq
# Only what the package depends on: what it merely recommends may be missing on a minimal
# install, and the programs must start without it.
quietly in_root apt-get install -y -qq --no-install-recommends "./tmp/$name"
echo "From a terminal:"
in_root brimlow --version
in_root brimlow-chatclient --version

# What the check itself needs in the root: a display, a way to look at it, and fontconfig's
# own tools to ask which face a family name gives.
quietly in_root apt-get install -y -qq --no-install-recommends xvfb xdotool x11-utils imagemagick fontconfig

# The families the windows ask for, by name, and the face each must give with nothing but the
# package's dependencies: "Arial" is Liberation Sans, its metric twin, and so is Liberation
# Sans itself, the next name of every list. (WorldsAway and Maiandra GD are a host's own fonts;
# where they are missing the windows' lists go on to Liberation Sans, as fc-match cannot show.)
echo "The faces the windows' font families give:"
fonts_ok=yes
for family in "Arial" "Liberation Sans"; do
    face=$(in_root fc-match -f '%{family[0]}' "$family")
    echo "    $family -> $face"
    [ "$face" = "Liberation Sans" ] || fonts_ok=no
done
if [ "$fonts_ok" != yes ]; then
    echo "check-deb-clean-root.sh: a family the windows ask for gives another face than Liberation Sans" >&2
    exit 1
fi
cat >"$root/tmp/from-the-menu.sh" <<'SESSION'
set -eu
# Xvfb picks a display number no other server holds: the root shares the machine's X sockets
# (abstract ones), so a fixed number could land on someone else's display.
rm -f /tmp/display-number
Xvfb -displayfd 3 -screen 0 1024x700x24 -nolisten tcp 3>/tmp/display-number >/dev/null 2>&1 &
display=$!
# Each wait ends when what it waits for is there; the limit is far beyond a busy machine's.
for _ in $(seq 1200); do [ -s /tmp/display-number ] && break; sleep 0.1; done
if [ ! -s /tmp/display-number ]; then
    echo "Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$(cat /tmp/display-number)"
for _ in $(seq 1200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# Each program started as the desktop's menu starts it: the Exec line of its entry.
started=""
launch() {
    sh -c "exec $(sed -n 's/^Exec=//p' "/usr/share/applications/$1.desktop")" >/dev/null 2>&1 &
    started="$started $!"
}
launch io.brimlow.ChatClient
for _ in $(seq 1200); do xdotool search --onlyvisible --name '^Chat client$' >/dev/null 2>&1 && break; sleep 0.1; done
launch io.brimlow.Brimlow
shown=no
for _ in $(seq 1200); do
    if xdotool search --onlyvisible --name '^Brimlow v1\.7$' >/dev/null 2>&1; then shown=yes; break; fi
    sleep 0.1
done
# A window is mapped before its first paint: the screenshot waits until the console's part of
# the screen holds more than the few colours of an empty window.
for _ in $(seq 1200); do
    [ "$(import -window root -crop 200x300+0+0 -format %k info: 2>/dev/null || echo 0)" -gt 8 ] && break
    sleep 0.1
done
for window in '^Chat client$' '^Brimlow v1\.7$'; do
    id=$(xdotool search --onlyvisible --name "$window" | head -1)
    [ -n "$id" ] && echo "$window: $(xdotool getwindowgeometry "$id" | sed -n 's/^ *Geometry: //p')"
done
import -window root /tmp/from-the-menu.png
for window in '^Chat client$' '^Brimlow v1\.7$'; do
    if xdotool search --onlyvisible --name "$window" >/dev/null 2>&1; then echo "shown: $window"; else echo "NOT shown: $window"; fi
done
# Only what this session started: the root shares the machine's processes.
kill $started 2>/dev/null || true
kill "$display"
[ "$shown" = yes ]
SESSION
echo "From the menu, in a desktop session of the clean root:"
in_root dbus-run-session -- sh /tmp/from-the-menu.sh
echo "The package installs and both programs start in a clean Debian 12 root ($root)."
