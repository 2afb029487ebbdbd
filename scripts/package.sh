#!/usr/bin/env bash
# Builds the Debian package of both programs into build-deb/ (or $BRIMLOW_PACKAGE_DIR):
# brimlow_<version>_<architecture>.deb, to be installed with `apt install ./brimlow_*.deb`.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMLOW_PACKAGE_DIR:-$top/build-deb}
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/brimlow_*.deb
