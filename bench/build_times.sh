#!/usr/bin/env bash
# Times two clean builds in scratch build trees: the game alone (what ./run.sh play builds)
# and everything (what ./run.sh test builds). Prints wall-clock and CPU seconds of the
# build step; configuring is timed apart. Figures for the README: nothing here fails on a
# slow machine. On a shared machine the wall-clock time follows the load, the CPU time less.
#   bench/build_times.sh [JOBS] [SOURCE]   (JOBS: the number of cores; SOURCE: this tree)
set -euo pipefail
JOBS=${1:-$(nproc)}
SOURCE=$(cd "${2:-$(dirname "$0")/..}" && pwd)
SCRATCH=$(mktemp -d /tmp/gravicchio-build-times.XXXXXX)
trap 'rm -rf "$SCRATCH"' EXIT
TIMEFORMAT='%R %U %S'

timed() { # timed COMMAND...: runs it quietly; prints "wall user sys" seconds
    local t
    { t=$({ time "$@" >"$SCRATCH/last.log" 2>&1; } 2>&1); } || { cat "$SCRATCH/last.log"; exit 1; }
    echo "$t"
}

clean_build() { # clean_build NAME [TARGET]
    local dir="$SCRATCH/$1" conf wall user sys
    read -r conf _ _ < <(timed cmake -S "$SOURCE" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    read -r wall user sys < <(timed cmake --build "$dir" -j "$JOBS" ${2:+--target "$2"})
    printf '%-10s configure %5.1f s  build %6.1f s wall, %6.1f s CPU, %d objects\n' "$1" "$conf" "$wall" \
        "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" "$(awk '$4 ~ /\.o$/' "$dir/.ninja_log" | wc -l)"
    rm -rf "$dir"
}

echo "$SOURCE: $(nproc) cores, -j$JOBS, load before $(cut -d' ' -f1-3 /proc/loadavg)"
clean_build game gravicchio
clean_build everything
echo "load after $(cut -d' ' -f1-3 /proc/loadavg)"
