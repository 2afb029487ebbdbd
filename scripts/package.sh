#!/usr/bin/env bash
# Builds the Debian package of both programs into build-deb/ (or $BRIMLOW_PACKAGE_DIR):
# brimlow_<version>-<revision>_<architecture>.deb, to be installed with `apt install ./brimlow_*.deb`.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMLOW_PACKAGE_DIR:-$top/build-deb}
"$top/scripts/install-deps.sh"
# Compiled as Debian compiles its packages: its hardening flags, all of them (stack
# protection, checked string functions, read-only relocations bound at start).
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/brimlow_*.deb
