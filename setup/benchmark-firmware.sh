#!/usr/bin/env bash
# A firmware update of a 16 KiB image (or SIZE bytes) from the window to the
# device simulator at its real line rate, timed from "start" to the device's
# answer to the closing request, against the line's limit:
#   setup/benchmark-firmware.sh [SIZE]
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_targets marrowby-firmware-benchmark marrowby-devsim >/dev/null

dir=$(mktemp -d)
trap 'stop_simulator; rm -rf "$dir"' EXIT
size=${1:-16384}
# Random bytes behind a header whose fw_len is the image's size, so that the
# device can tell the last packet's filling from the image's own zeros.
printf "$(printf '\\x%02x' $((size & 255)) $((size >> 8 & 255)) $((size >> 16 & 255)) $((size >> 24 & 255)))" >"$dir/image.plom"
head -c $((size - 4)) /dev/urandom >>"$dir/image.plom"
start_simulator Stornavelquin "$dir" --firmware-image "$dir/received.plom"
MARROWBY_PORTS="Stornavelquin=$dir/port" \
    xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/marrowby-firmware-benchmark "$dir/image.plom"
if cmp -s "$dir/image.plom" "$dir/received.plom"; then
    echo "The device rebuilt the image byte for byte."
else
    echo "The device's image differs from the file sent." >&2
    exit 1
fi
