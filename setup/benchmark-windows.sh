#!/usr/bin/env bash
# The Windows build's speed under Wine against the Linux simulator, through
# a Wine COM port, once through each bridge: the COM-port bridge (the port
# named in MARROWBY_PORTS) and the driver library bridge (a stand-in
# FTD2XX.dll beside copies of the programs, carrying the library's operations
# over the same port):
#   setup/benchmark-windows.sh [QUIET_SECONDS]
# 1. a 16 KiB firmware image from the window at the real line rate, against
#    the line's limit, and the image the device rebuilt compared;
# 2. a line's way from the device's write to its handler through the link,
#    and the link's CPU use with a quiet device;
# 3. the window's CPU use with a quiet device (Journal page) and with one
#    that reports (Settings page), and the Wine server's meanwhile.
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
. setup/windows-build.sh
quiet=${1:-20}

if [ -z "${MARROWBY_MEASURING:-}" ]; then
    build_windows marrowby-firmware-benchmark marrowby-load-probe marrowby-dispatch-benchmark \
        ComPortDriverLibrary >/dev/null
    MARROWBY_MEASURING=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$quiet"
fi

dir=$(mktemp -d)
trap 'stop_simulator; kill "${device:-}" 2>/dev/null || true; wineserver --kill 2>/dev/null || true; rm -rf "$dir"; rm -f "$WINEPREFIX/dosdevices/com9"' EXIT
wineboot --init >/dev/null 2>&1
link_com_port COM9 "$dir"

# The programs once as built, once in a folder of their own with the
# stand-in library beside them, where they find it first.
mkdir -p "$dir/library-bridge"
cp "$WINDOWS_BUILD_DIR"/tests/marrowby-{firmware-benchmark,load-probe,dispatch-benchmark}.exe \
    "$WINDOWS_BUILD_DIR/tests/library-bridge/FTD2XX.dll" "$dir/library-bridge/"

# The Wine server's CPU time so far, in clock ticks.
server_cpu() {
    local pid
    pid=$(pgrep -o wineserver) || { echo 0; return; }
    awk '{print $14 + $15}' "/proc/$pid/stat"
}

# Runs the three measurements with the programs in $1.
measure() {
    local programs=$1

    # Random bytes behind a header whose fw_len is the image's size.
    local size=16384
    printf "$(printf '\\x%02x' $((size & 255)) $((size >> 8 & 255)) $((size >> 16 & 255)) $((size >> 24 & 255)))" >"$dir/image.plom"
    head -c $((size - 4)) /dev/urandom >>"$dir/image.plom"
    start_simulator Stornavelquin "$dir" --firmware-image "$dir/received.plom"
    wine "$programs/marrowby-firmware-benchmark.exe" "Z:$dir/image.plom"
    stop_simulator
    if cmp -s "$dir/image.plom" "$dir/received.plom"; then
        echo "The device rebuilt the image byte for byte."
    else
        echo "The device's image differs from the file sent." >&2
        exit 1
    fi

    # The dispatch benchmark's device stamps each line with the clock.
    python3 tests/windows/stamping-device.py "$dir/port" 500 "$quiet" &
    device=$!
    for _ in $(seq 50); do [ -e "$dir/port" ] && break; sleep 0.1; done
    wine "$programs/marrowby-dispatch-benchmark.exe" "$quiet"
    kill "$device" 2>/dev/null || true
    wait "$device" 2>/dev/null || true
    rm -f "$dir/port"

    # The window's own CPU time, and the Wine server's over the same run.
    start_simulator Stornavelquin "$dir"
    for page in journal settings; do
        local before after started ended
        before=$(server_cpu) started=$(date +%s.%N)
        wine "$programs/marrowby-load-probe.exe" "$page" "$quiet"
        after=$(server_cpu) ended=$(date +%s.%N)
        awk -v used=$((after - before)) -v hz="$(getconf CLK_TCK)" -v from="$started" -v to="$ended" \
            'BEGIN { printf "  the Wine server meanwhile: %.2f %% of one core\n", 100 * used / hz / (to - from) }'
    done
    stop_simulator
}

echo "== The COM-port bridge"
MARROWBY_PORTS="Stornavelquin=COM9" measure "$WINDOWS_BUILD_DIR/tests"
echo "== The driver library bridge (the stand-in library over the COM port)"
MARROWBY_STANDIN_PORT=COM9 MARROWBY_STANDIN_DESCRIPTION=Stornavelquin measure "$dir/library-bridge"
