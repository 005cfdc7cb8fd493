#!/usr/bin/env bash
# Every speed table in one run, written into a folder:
#   effects     12 MP, each effect's first render in a fresh process and its render after that, one
#               thread and all, beside its peer op (compare_effects.sh);
#   atmosphere  the same for mist, haze, mottled background and hilite (compare_atmosphere.sh);
#   scaling     12 MP, one thread against all at a steady state, interleaved rounds (thread_scaling.sh);
#   loaded      the same while busy loops (BUSY, 15) hold the cores outside CORES;
#   open        48 MP, a JPEG opened to a painted window (open_picture_timing.sh);
#   live        48 MP, a slider step to the repainted view in the running program, proxy on and off, for
#               every effect of the live driver (live_render_timing.sh; LIVE="mottled haze" for fewer).
# Everything runs on CORES (0-7), so the cores outside stay for the machine's other work. Each stage's
# file begins and ends with the load (uptime) and each core's busy share over a second; tables.md holds
# them all in order. Some 20 minutes with every stage; STAGES picks some.
# Usage: [CORES=0-7] [BUSY=15] [ROUNDS=2] [STEPS=3] [LIVE=all] [STAGES="effects atmosphere scaling loaded
#        open live"] bench/goal_tables.sh <build folder> <output folder>
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
out=${2:?output folder}
mkdir -p "$out"
out=$(cd "$out" && pwd)
cores=${CORES:-0-7}
stages=${STAGES:-effects atmosphere scaling loaded open live}

# The cores of the machine outside CORES (a list as taskset takes it).
others() {
    python3 - "$cores" "$(nproc)" <<'EOF'
import sys
chosen = set()
for part in sys.argv[1].split(","):
    lo, _, hi = part.partition("-")
    chosen.update(range(int(lo), int(hi or lo) + 1))
print(",".join(str(c) for c in range(int(sys.argv[2])) if c not in chosen))
EOF
}

# Each core's share busy over one second, from /proc/stat.
core_load() {
    python3 - <<'EOF'
import time
def read():
    cores = {}
    for line in open("/proc/stat"):
        if line.startswith("cpu") and line[3].isdigit():
            name, *v = line.split()
            v = [int(x) for x in v]
            cores[name] = (sum(v), v[3] + v[4])
    return cores
a = read(); time.sleep(1); b = read()
print("busy: " + "  ".join("%s %d%%" % (c, round(100 * (1 - (b[c][1] - a[c][1]) / max(1, b[c][0] - a[c][0]))))
                           for c in a))
EOF
}

stamp() { echo "=== $1 $(date -u +%H:%M:%S)  uptime: $(cut -d' ' -f1-3 /proc/loadavg)"; core_load; }

# stage NAME COMMAND...: the command's output between the stamps, in NAME.txt.
stage() {
    local name=$1
    shift
    case " $stages " in *" $name "*) ;; *) return 0 ;; esac
    echo "$name ..."
    {
        stamp "$name start"
        "$@" 2>&1
        echo "(exit $?)"
        stamp "$name end"
    } >"$out/$name.txt"
}

# The busy loops of the loaded stage, spread over the other cores; stopped when the stage ends.
loaded_scaling() {
    local busy=()
    local spare
    spare=$(others)
    [ -n "$spare" ] || { echo "no cores outside $cores to load"; return 1; }
    for ((i = 0; i < ${BUSY:-15}; ++i)); do
        taskset -c "$spare" sh -c 'while :; do :; done' &
        busy+=($!)
    done
    echo "${#busy[@]} busy loops on cores $spare"
    sleep 5
    stamp "loops running"
    ROUNDS=${ROUNDS:-2} taskset -c "$cores" "$root/bench/thread_scaling.sh" "$build"
    local status=$?
    kill "${busy[@]}"
    wait "${busy[@]}" 2>/dev/null
    return $status
}

stage effects taskset -c "$cores" "$root/bench/compare_effects.sh" "$build"
stage atmosphere taskset -c "$cores" "$root/bench/compare_atmosphere.sh" "$build"
stage scaling env ROUNDS="${ROUNDS:-2}" taskset -c "$cores" "$root/bench/thread_scaling.sh" "$build"
stage loaded loaded_scaling
stage open taskset -c "$cores" "$root/bench/open_picture_timing.sh" "$build" 5
stage live env CANCEL=0 PICTURE=8000x6000 EFFECTS="${LIVE:-all}" \
    taskset -c "$cores" "$root/bench/live_render_timing.sh" "$build" "${STEPS:-3}"

{
    echo "# Speed tables, $(git -C "$root" log -1 --format='%h %s'), cores $cores of $(nproc)"
    for name in $stages; do
        [ -f "$out/$name.txt" ] || continue
        printf '\n## %s\n```\n' "$name"
        cat "$out/$name.txt"
        printf '```\n'
    done
} >"$out/tables.md"
echo "tables in $out/tables.md"
