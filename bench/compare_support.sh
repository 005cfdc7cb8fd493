# Shell helpers the comparison scripts source: a benchmark's time by filter, and a command's wall time,
# both in milliseconds.
ms_of() {
    "$bench" --benchmark_filter="$1" --benchmark_format=json 2>/dev/null | python3 -c \
        'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] * {"ms":1,"us":1e-3,"ns":1e-6}[b["time_unit"]])'
}

time_of() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6)"
}

# Installs the Debian packages of the peer tools that are missing.
need_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y "$tool" >/dev/null
    done
}
