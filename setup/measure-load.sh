#!/usr/bin/env bash
# The window's CPU use while connected to the simulator, with a quiet device
# (Journal page) and a reporting one (Settings page), each with the link
# watching the port and, for comparison, ticking every millisecond; then the
# latency from a device's write to the line's handler, both ways; and the
# real tool's memory while reporting:
#   setup/measure-load.sh [Pellomarix|PellomarixXL|Stornavelquin] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
model=${1:-Stornavelquin}
seconds=${2:-30}
if [ -z "${MARROWBY_MEASURING:-}" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth
    build_targets marrowby marrowby-devsim marrowby-load-probe marrowby-latency-benchmark >/dev/null
    MARROWBY_MEASURING=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$model" "$seconds"
fi

workdir=$(mktemp -d)
trap 'stop_simulator; rm -rf "$workdir"' EXIT
start_simulator "$model" "$workdir"
export MARROWBY_PORTS="$model=$workdir/port"
for mode in "" --tick; do
    for page in journal settings; do
        build/tests/marrowby-load-probe $mode "$page" "$seconds"
    done
done

for mode in "" --tick; do
    build/tests/marrowby-latency-benchmark $mode 1000
done

build/marrowby &
tool=$!
sleep 10 # connected and reporting
echo "The tool, reporting:"
grep -E 'VmRSS|RssAnon|RssFile' "/proc/$tool/status"
kill $tool
wait $tool 2>/dev/null || true
