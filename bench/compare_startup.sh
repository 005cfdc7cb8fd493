#!/usr/bin/env bash
# Start-up time under a virtual display: from just before the program's exec to its first painted window
# (the splash) and to its painted main window, beside the floor, a trivial SDL program that opens a
# window of the main window's size and paints it through the same window-surface path. Both run
# alternately in the same X server; medians of the runs (20 by default) and the ratios are printed, with
# the load. The environment reaches both programs (SDL_FRAMEBUFFER_ACCELERATION=0 compares them without
# SDL's GL-backed window surface). The program runs from a copy of its run-time files with a home of its
# own, so nothing of the build's or the user's is changed.
# Usage: bench/compare_startup.sh [build folder] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-20}
[ -x "$build/orvelle" ] || { echo "build $build/orvelle first"; exit 1; }
command -v xvfb-run >/dev/null || apt-get install -y xvfb >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/watch" "$root/bench/startup_watch.c" -lX11
# shellcheck disable=SC2046
cc -O2 -o "$work/floor" "$root/bench/startup_floor.c" $(sdl2-config --cflags --libs)
mkdir -p "$work/app" "$work/home"
for f in orvelle AutoUpdate Orvelle styles fonts ARQN1.ttf ARQN1-LICENSE.txt; do
    [ -e "$build/$f" ] && cp -r "$build/$f" "$work/app/"
done
cat > "$work/run.sh" <<RUN
#!/usr/bin/env bash
set -u
export HOME="$work/home" XDG_DATA_HOME="$work/home/share"
cd "$work/app"
for i in \$(seq $runs); do
    "$work/watch" 800 60000 "$work/floor" | sed 's/^/floor /'
    "$work/watch" 800 60000 ./orvelle | sed 's/^/ours /'
done
RUN
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh" > "$work/times"
python3 - "$work/times" "$runs" <<'PY'
import statistics, sys
floor, splash, main = [], [], []
ours = []
for line in open(sys.argv[1]):
    who, ms, w, h = line.split()
    if who == "floor":
        floor.append(float(ms))
    elif int(w) >= 800:
        main.append(float(ms))
    else:
        splash.append(float(ms))
m = statistics.median
print(f"runs {sys.argv[2]}: medians")
print(f"  floor (trivial SDL window painted)   {m(floor):8.1f} ms")
if splash:
    print(f"  ours, first painted window (splash)  {m(splash):8.1f} ms   ratio {m(splash) / m(floor):5.2f}")
print(f"  ours, main window painted            {m(main):8.1f} ms   ratio {m(main) / m(floor):5.2f}")
PY
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
