#!/usr/bin/env bash
# The browser window opened on 300 effect presets with their 160 x 120 JPEG thumbnails, to its first full
# paint, beside vips reading the same 300 thumbnails and joining them into one grid of three columns (the
# nearest thing the peer does: decode every thumbnail and lay them out as one picture). One thread
# (VIPS_CONCURRENCY=1) and all threads, in the same run. Goal: under 1 s.
# Usage: bench/compare_browser_window_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bench="$build/bench/bench_app_browser_window"
. "$root/bench/compare_support.sh"
need_tools vips
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The benchmark makes its presets below the build folder, the program's base folder.
presets="$build/browser-window-bench/Effect Presets/Bench"

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
ours1=$(cd "$build" && ms_of 'BM_BrowserOpensOnThreeHundredPresets/1/')
oursN=$(cd "$build" && ms_of 'BM_BrowserOpensOnThreeHundredPresets/0/')
thumbs=$(ls "$presets/"*.thm | tr '\n' ' ')
peer1=$(VIPS_CONCURRENCY=1 time_of vips arrayjoin "$thumbs" "$work/grid1.png" --across 3)
peerN=$(time_of vips arrayjoin "$thumbs" "$work/gridN.png" --across 3)
printf "browser on 300 presets, to the first paint: orvelle %8.1f ms (1 thread) %8.1f ms (all threads)\n" "$ours1" "$oursN"
printf "vips arrayjoin of the 300 thumbnails:        vips    %8.1f ms (1 thread) %8.1f ms (all threads)\n" "$peer1" "$peerN"
