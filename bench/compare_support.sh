# Shell helpers the comparison scripts source: a benchmark's time by filter, and a command's wall time,
# both in milliseconds.
ms_of() {
    "$bench" --benchmark_filter="$1" --benchmark_format=json 2>/dev/null | python3 -c \
        'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] * {"ms":1,"us":1e-3,"ns":1e-6}[b["time_unit"]])'
}

# A benchmark run five times in one process: "FIRST AGAIN" ms, the first run's time and the best of the
# four after it. The first run takes every block fresh from the system; the later ones find the blocks the
# run before them freed, as a re-render after an edit does in the program.
first_again_of() {
    "$1" --benchmark_filter="$2" --benchmark_repetitions=5 --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
runs = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
ms = [b["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]] for b in runs]
print("%.0f %.0f" % (ms[0], min(ms[1:])) if len(ms) > 1 else "- -")' || echo "- -"
}

# A benchmark run REPS times in one process: the ms of the last two thirds of the runs, one a line, past
# the first renders a process makes while the machine may still be speeding its cores up.
steady_runs_of() {
    "$1" --benchmark_filter="$2" --benchmark_repetitions="$3" --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
runs = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
ms = [b["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]] for b in runs]
print("\n".join("%.3f" % m for m in ms[len(ms) // 3:]))'
}

# "MEDIAN LEAST" ms of the lines of ms in the files given (standard input without any).
median_least() { python3 -c '
import fileinput, statistics
ms = [float(line) for line in fileinput.input() if line.strip()]
print("%.1f %.1f" % (statistics.median(ms), min(ms)))' "$@"; }

# "MEDIAN LEAST" ms of steady_runs_of's runs.
steady_of() { steady_runs_of "$@" | median_least; }

time_of() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6)"
}

# Stops with a hint when a peer tool is missing: bench/setup.sh installs them; nothing is installed here.
need_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is missing: run bench/setup.sh first"; exit 1; }
    done
}

# G'MIC's own time of a pipeline, without its start-up and with no file written: gmic_ms THREADS INPUT
# COMMAND... runs "gmic INPUT tic COMMAND... toc" (THREADS 0: all cores) and prints the milliseconds.
gmic_ms() {
    local threads=$1 input=$2
    shift 2
    if [ "$threads" = 0 ]; then threads=$(nproc); fi
    OMP_NUM_THREADS=$threads gmic "$input" tic "$@" toc 2>&1 |
        sed -n 's/.*Elapsed time: \([0-9.]*\) s.*/\1/p' | tail -1 | python3 -c 'print(float(input()) * 1000)'
}

# A GEGL chain timed inside one process (bench/gegl_time.py: the best of three, no start-up or file I/O):
# gegl_ms THREADS CHAIN PICTURE (THREADS 0: all cores).
gegl_ms() {
    local threads=$1
    if [ "$threads" = 0 ]; then threads=$(nproc); fi
    /usr/bin/python3 -c 'import gi; gi.require_version("Gegl", "0.4")' 2>/dev/null ||
        { echo "GEGL's introspection is missing: run bench/setup.sh first" >&2; exit 1; }
    timeout 600 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/gegl_time.py" "$3" "$threads" "$2" 2>/dev/null
}
