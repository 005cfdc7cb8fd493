#!/usr/bin/env bash
# Builds everything and runs every test suite; then the suites that read files once more under the
# address and undefined-behaviour sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
"$root/scripts/setup.sh"

"$root/scripts/build.sh" build
(cd "$root/build" && ctest -j "$jobs" --output-on-failure --timeout 600)

# Suites that parse outside input run again with the sanitizers.
sanitized="os|platform|core|image|formats|document|render"
"$root/scripts/build.sh" build-asan -DORVELLE_SANITIZE=ON -DORVELLE_BENCH=OFF
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest -j "$jobs" --output-on-failure --timeout 900 -L "^($sanitized)\$")
