#!/usr/bin/env bash
# Random gestures on the whole program under a virtual display of its own (scripts/monkey.py says which,
# and what counts as a fault):
#   scripts/monkey.sh SECONDS SEED OUTDIR
#   scripts/monkey.sh --replay FILE [OUTDIR]
# The sanitized build (build-asan) runs when it has the program, else the plain one (build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${MONKEY_BUILD:-}" ]; then
  MONKEY_BUILD=$root/build
  [ -x "$root/build-asan/orvelle" ] && MONKEY_BUILD=$root/build-asan
fi
export MONKEY_BUILD
exec xvfb-run -a -s "-screen 0 1400x1000x24" python3 "$root/scripts/monkey.py" "$@"
