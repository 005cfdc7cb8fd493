#!/usr/bin/env bash
# Every atmosphere comparison in one run: mist and haze, then mottled background and hilite, each beside
# its peers.   Usage: bench/compare_atmosphere.sh [build folder] [width height]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/compare_mist_haze.sh" "$@"
"$here/compare_mottled_hilite.sh" "$@"
