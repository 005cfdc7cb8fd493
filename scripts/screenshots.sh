#!/usr/bin/env bash
# Screenshots of the running program under a virtual display, for a person to look at.
# Usage: scripts/screenshots.sh <scenario> <folder> [build folder]
#   document   the shared test picture (its bottom-right corner transparent, over the checkerboard)
#              opened as a document: fitted and centred in the document window
#   small      a picture smaller than the view, shown at 100 % and centred
# Needs xvfb-run and ImageMagick's import (Debian packages xvfb and imagemagick).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scenario=${1:?scenario}
out=${2:?folder}
build=${3:-$root/build}
mkdir -p "$out"
command -v xvfb-run >/dev/null && command -v import >/dev/null ||
  apt-get install -y xvfb imagemagick >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case "$scenario" in
  document) python3 "$root/scripts/make_test_picture.py" 1600 1000 "$work/TestPicture.png" ;;
  small) python3 "$root/scripts/make_test_picture.py" 400 300 "$work/TestPicture.png" ;;
  *) echo "unknown scenario $scenario"; exit 1 ;;
esac
cat > "$work/shoot.sh" <<SHOOT
#!/usr/bin/env bash
cd "$build"
./orvelle "$work/TestPicture.png" &
pid=\$!
sleep 4
import -window root "$out/$scenario.png"
kill \$pid
wait \$pid 2>/dev/null || true
SHOOT
chmod +x "$work/shoot.sh"
timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/shoot.sh"
echo "$out/$scenario.png"
