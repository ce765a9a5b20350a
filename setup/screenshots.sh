#!/usr/bin/env bash
# Photographs every page of the window for each model (and each operating mode
# of the building model) under a virtual X server: setup/screenshots.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" imagemagick
outdir=$(realpath -m "${1:-screenshots}")
mkdir -p "$outdir"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target marrowby-devsim marrowby-screenshots

for model in Pellomarix PellomarixXL Stornavelquin; do
    workdir=$(mktemp -d)
    build/marrowby-devsim --model "$model" --port "$workdir/port" >/dev/null &
    simulator=$!
    for _ in $(seq 50); do [ -e "$workdir/port" ] && break; sleep 0.1; done
    MARROWBY_PORTS="$model=$workdir/port" xvfb-run -a -s "-screen 0 1920x1080x24" \
        build/tests/marrowby-screenshots "$model" "$outdir" || echo "screenshots of $model incomplete"
    kill $simulator; wait $simulator 2>/dev/null || true
    rm -rf "$workdir"
done
echo "Screenshots in $outdir"
