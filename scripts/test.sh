#!/usr/bin/env bash
# Builds everything and runs every test suite; then the suites that read files once more under the
# address and undefined-behaviour sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
"$root/scripts/setup.sh"

# The run command builds the same folder without tests: switch them on again explicitly.
"$root/scripts/build.sh" build -DORVELLE_TESTS=ON -DORVELLE_BENCH=ON
(cd "$root/build" && ctest -j "$jobs" --output-on-failure --no-tests=error --timeout 600)

# The display test that needs a real screen, on a virtual one (ctest lists it as skipped without one);
# a skip here fails the run.
sdl_log=$(mktemp)
(cd "$root/build" && ORVELLE_SDL_CHILD=1 ORVELLE_DISPLAY=sdl timeout 300 \
    xvfb-run -a -s "-screen 0 1280x1024x24" ./test_os --gtest_filter=SdlDisplayTest.ChildWindowAndInput) \
    | tee "$sdl_log"
if grep -q "SKIPPED" "$sdl_log"; then echo "the display test did not run"; exit 1; fi
rm -f "$sdl_log"

# Suites that parse outside input run again with the sanitizers.
sanitized="os|platform|core|image|formats|document|render|effects"
# Only those suites and the run-time files they read are built there: the rest would only cost build time.
TARGETS="$(printf 'test_%s ' ${sanitized//|/ })orvelle_runtime_files" \
    "$root/scripts/build.sh" build-asan -DORVELLE_SANITIZE=ON -DORVELLE_BENCH=OFF
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest -j "$jobs" --output-on-failure --no-tests=error --timeout 900 -L "^($sanitized)\$")
