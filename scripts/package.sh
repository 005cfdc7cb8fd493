#!/usr/bin/env bash
# Builds the program without tests and packs it as a Debian package: build-package/orvelle_<version>_<arch>.deb.
# Install it with: apt-get install ./build-package/orvelle_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build-package -DORVELLE_TESTS=OFF -DORVELLE_BENCH=OFF
cd "$root/build-package"
cpack -G DEB
ls -1 "$root"/build-package/orvelle_*.deb
