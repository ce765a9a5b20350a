#!/usr/bin/env bash
# The Windows COM-port bridge under Wine against a device on a pseudo-
# terminal: how long a line takes from the device's write to the program's
# main thread, and the CPU a quiet device costs:
#   setup/benchmark-windows-link.sh [LINES] [QUIET_SECONDS]
# The device here is a few lines of Python that stamp each line with the raw
# monotonic clock, which Wine's performance counter reads too.
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
ensure_packages g++-mingw-w64-x86-64-posix wine wine64 python3
lines=${1:-500}
quiet=${2:-20}

out=$(realpath -m build-win-bridges)
mkdir -p "$out"
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -Werror -I. -static \
    -o "$out/marrowby-windows-link-benchmark.exe" tests/windows/LinkBenchmark.cpp \
    link/bridge/WindowsComPortBridge.cpp link/bridge/WindowsComPortList.cpp link/bridge/WindowsComLineSettings.cpp link/bridge/ComLineSettings.cpp \
    link/bridge/ComPortNames.cpp \
    link/bridge/ModelDescription.cpp link/bridge/ExtraPorts.cpp link/bridge/OfferedPorts.cpp -lsetupapi -lcfgmgr32

export WINEPREFIX=$out/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -d "$WINEPREFIX/dosdevices" ] || wineboot --init >/dev/null 2>&1
dir=$(mktemp -d)
trap 'kill "$device" 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$dir"; rm -f "$WINEPREFIX/dosdevices/com9"' EXIT
python3 tests/windows/stamping-device.py "$dir/port" "$lines" "$quiet" &
device=$!
for _ in $(seq 50); do [ -e "$dir/port" ] && break; sleep 0.1; done
ln -sfn "$dir/port" "$WINEPREFIX/dosdevices/com9"
MARROWBY_PORTS="Pellomarix=COM9" wine "$out/marrowby-windows-link-benchmark.exe" "$quiet"
