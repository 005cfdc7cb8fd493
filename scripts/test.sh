#!/usr/bin/env bash
# Builds everything and runs every test suite; then the suites once more over the libraries built with the
# address and undefined-behaviour sanitizers. Prints how long each stage took, so a slow one shows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}

stages=()
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  stages+=("$(printf '%-20s %5d s' "$name" $((SECONDS - start)))")
  echo "== $name: $((SECONDS - start)) s"
}
report() {
  echo "== stage times (wall, $jobs jobs)"
  printf '%s\n' "${stages[@]}"
}
trap report EXIT

sdl_display_test() {
  # The display test that needs a real screen, on a virtual one (ctest lists it as skipped without one);
  # a skip here fails the run.
  local log
  log=$(mktemp)
  (cd "$root/build" && ORVELLE_SDL_CHILD=1 ORVELLE_DISPLAY=sdl timeout 300 \
      xvfb-run -a -s "-screen 0 1280x1024x24" ./test_os --gtest_filter='SdlDisplayTest.Child*') |
    tee "$log"
  if grep -q "SKIPPED" "$log"; then echo "the display test did not run"; rm -f "$log"; return 1; fi
  rm -f "$log"
}

# The two builds and their tests take some 6 GB; a full disk shows up only as a linker's bus error.
free_kb=$(df -Pk "$root" | awk 'NR == 2 { print $4 }')
echo "== free disk: $((free_kb / 1024 / 1024)) GB"
if ((free_kb < 6 * 1024 * 1024)); then echo "warning: under 6 GB free; the builds may not fit"; fi

stage setup "$root/scripts/setup.sh"

# The run command builds the same folder without tests: switch them on again explicitly. Each test
# program runs whole (a few run as shards): a process per test cost three times the CPU of the tests.
stage build "$root/scripts/build.sh" build -DORVELLE_TESTS=ON -DORVELLE_BENCH=ON -DORVELLE_WHOLE_TESTS=ON
stage tests bash -c "cd '$root/build' && ctest -j '$jobs' --output-on-failure --no-tests=error --timeout 600"
stage display-test sdl_display_test
# The pictures the scripts draw are what the checkout ships (the text files they write are checked by
# the tests).
stage generated-pictures python3 "$root/scripts/generated.py" --check-pictures

# The suites run again over the libraries built with the sanitizers, leak detection on; the fuzz step
# reads its seeds and seeded mutants of every kind of outside file there.
sanitized="os|platform|core|image|formats|document|render|effects|ui|tools|app|fuzz"
# Only those suites, the program (the whole-program tests run it) and the run-time files they read are built
# there: the rest would only cost build time. Their own test code the compiler cache serves from the plain
# build above (cmake/Orvelle.cmake).
stage sanitized-build env TARGETS="$(printf 'test_%s ' ${sanitized//|/ })orvelle orvelle_runtime_files" \
  "$root/scripts/build.sh" build-asan -DORVELLE_SANITIZE=ON -DORVELLE_BENCH=OFF
stage sanitized-tests bash -c "cd '$root/build-asan' && ASAN_OPTIONS=detect_leaks=1 ctest -j '$jobs' \
  --output-on-failure --no-tests=error --timeout 900 -L '^($sanitized)\$'"
# Random hands on the sanitized program for two minutes, the same gestures every run (scripts/monkey.sh).
stage monkey env MONKEY_BUILD="$root/build-asan" "$root/scripts/monkey.sh" 120 1 "$root/build-asan/monkey"
