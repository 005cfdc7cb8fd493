#!/usr/bin/env bash
# Builds the program and runs it; without a display it runs under a virtual one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build -DORVELLE_TESTS=OFF -DORVELLE_BENCH=OFF
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/orvelle" "$@"
fi
exec "$root/build/orvelle" "$@"
