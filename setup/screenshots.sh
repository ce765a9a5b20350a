#!/usr/bin/env bash
# Photographs every page of the window for each model (and each operating mode
# of the building model) under a virtual X server: setup/screenshots.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" imagemagick
outdir=$(realpath -m "${1:-screenshots}")
mkdir -p "$outdir"
build_targets marrowby-devsim marrowby-screenshots

for model in Pellomarix PellomarixXL Stornavelquin; do
    workdir=$(mktemp -d)
    # Withholding S3 lets a sequence save be photographed while it stalls.
    start_simulator "$model" "$workdir" --withhold-ack S3 --journal-size 400
    MARROWBY_PORTS="$model=$workdir/port" xvfb-run -a -s "-screen 0 1920x1080x24" \
        build/tests/marrowby-screenshots "$model" "$outdir" || echo "screenshots of $model incomplete"
    stop_simulator
    rm -rf "$workdir"
done
echo "Screenshots in $outdir"
