#!/usr/bin/env bash
# Leaves the window connected to a reporting simulator for a long time, as a
# technician leaves the tool open, and watches its memory and descriptors:
#   setup/soak.sh [MINUTES]        (default 60)
# The window (marrowby-soak: the tool's window and event loop, driven like a
# technician) shows the Settings page, switches to the Journal page and
# presses reload every JOURNAL_EVERY seconds (default 60); the simulator's
# cable is pulled every UNPLUG_EVERY seconds (default 150). VmRSS and the open
# descriptors are sampled every minute; the end compares them with the sample
# after the first minute (goal: under 1 MB more memory, no more descriptors).
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
minutes=${1:-60}
journal_every=${JOURNAL_EVERY:-60}
unplug_every=${UNPLUG_EVERY:-150}
case $minutes in '' | *[!0-9]* | 0 | 1)
    echo "usage: setup/soak.sh [MINUTES]  (at least 2)" >&2
    exit 2 ;;
esac
if [ -z "${MARROWBY_SOAKING:-}" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build_targets marrowby-devsim marrowby-soak
    MARROWBY_SOAKING=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$minutes"
fi

workdir=$(mktemp -d)
driver=""
finish() {
    [ -n "$driver" ] && kill "$driver" 2>/dev/null && wait "$driver" 2>/dev/null
    stop_simulator
    rm -rf "$workdir"
}
trap finish EXIT
start_simulator Stornavelquin "$workdir"
MARROWBY_PORTS="Stornavelquin=$workdir/port" "$BUILD_DIR/tests/marrowby-soak" "$journal_every" \
    >"$workdir/driver.log" 2>&1 &
driver=$!

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$driver/status"; }
fds() { find "/proc/$driver/fd" -mindepth 1 -maxdepth 1 | wc -l; }

echo "minute  VmRSS kB  descriptors  journal reads  unplugs"
unplugs=0
next_unplug=$unplug_every
elapsed=0
first_rss="" first_fds=""
for minute in $(seq 1 "$minutes"); do
    for _ in $(seq 60); do
        sleep 1
        elapsed=$((elapsed + 1))
        kill -0 "$driver" 2>/dev/null || { echo "the window ended:" >&2; cat "$workdir/driver.log" >&2; exit 1; }
        if [ "$elapsed" -ge "$next_unplug" ]; then
            kill -USR1 "$SIMULATOR_PID"
            unplugs=$((unplugs + 1))
            next_unplug=$((next_unplug + unplug_every))
        fi
    done
    rss=$(rss_kb) open=$(fds)
    reads=$(grep -c '^journal read [0-9]' "$workdir/driver.log" || true)
    printf "%6d  %8d  %11d  %13d  %7d\n" "$minute" "$rss" "$open" "$reads" "$unplugs"
    # The first minute warms up: the window, the journal and the caches fill.
    if [ "$minute" -eq 1 ]; then
        first_rss=$rss first_fds=$open
    fi
done

abandoned=$(grep -c 'abandoned' "$workdir/driver.log" || true)
growth=$((rss - first_rss))
echo "Over $((minutes - 1)) minutes after the first: memory $((growth)) kB ($(awk -v g="$growth" \
    'BEGIN { printf "%.2f", g / 1024 }') MB, goal under 1 MB), descriptors $((open - first_fds)) (goal 0);" \
    "$reads journal reads, $abandoned abandoned, $unplugs unplugs."
[ "$growth" -lt 1024 ] && [ "$open" -le "$first_fds" ]
