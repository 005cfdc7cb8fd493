# Sourced by the comparison scripts: timed COMMAND... prints the mean wall time of $runs runs (3 unless
# set) in milliseconds, the command's output dropped.
runs=${runs:-3}
timed() {
    local start end
    start=$(date +%s%N)
    for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1; done
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6 / $runs)"
}
