#!/usr/bin/env bash
# Measures the tool's CPU use over 30 s and its memory while it is connected to
# the squawking simulator, under a virtual X server:
#   setup/measure-load.sh [Pellomarix|PellomarixXL|Stornavelquin]
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
model=${1:-Stornavelquin}
if [ -z "${MARROWBY_MEASURING:-}" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth
    build_targets marrowby marrowby-devsim
    MARROWBY_MEASURING=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$model"
fi

measure() {
    local workdir tool t0 t1 hz seconds=30
    workdir=$(mktemp -d)
    start_simulator "$model" "$workdir"
    MARROWBY_PORTS="$model=$workdir/port" build/marrowby &
    tool=$!
    sleep 5 # connected and reporting
    cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
    hz=$(getconf CLK_TCK)
    t0=$(cpu_ticks $tool)
    sleep $seconds
    t1=$(cpu_ticks $tool)
    awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "CPU: %.1f %% of one core over %d s\n", 100 * t / hz / s, s }'
    grep -E 'VmRSS|RssAnon|RssFile' "/proc/$tool/status"
    kill $tool
    wait $tool 2>/dev/null || true
    stop_simulator
    rm -rf "$workdir"
}
measure
