#!/usr/bin/env bash
# Photographs every page of the window for each model (and each operating mode
# of the building model), the language choice and the note after choosing
# English and Deutsch, under a virtual X server:
#   setup/screenshots.sh [--german] [OUTDIR]
# --german starts the window as after choosing Deutsch (OUTDIR defaults to
# screenshots/de then). Either way a settings file of its own is used, never
# the user's. MARROWBY_SCREEN=1024x768 photographs a smaller screen than the
# default 1920x1080.
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
language=""
if [ "${1:-}" = "--german" ]; then
    language=373 # wxLANGUAGE_GERMAN, as the language choice stores it
    shift
fi
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" imagemagick
outdir=$(realpath -m "${1:-screenshots${language:+/de}}")
mkdir -p "$outdir"
build_targets marrowby-devsim marrowby-screenshots

for model in Pellomarix PellomarixXL Stornavelquin; do
    workdir=$(mktemp -d)
    if [ -n "$language" ]; then
        printf 'Lang=%s\n' "$language" >"$workdir/Marrowby.conf"
    fi
    # Withholding S3 lets a sequence save be photographed while it stalls; the
    # firmware update ends with a new version, as it usually does.
    start_simulator "$model" "$workdir" --withhold-ack S3 --journal-size 400 --version-after-update 2.4
    XDG_CONFIG_HOME="$workdir" MARROWBY_PORTS="$model=$workdir/port" \
        xvfb-run -a -s "-screen 0 ${MARROWBY_SCREEN:-1920x1080}x24" \
        build/tests/marrowby-screenshots "$model" "$outdir" || echo "screenshots of $model incomplete"
    stop_simulator
    rm -rf "$workdir"
done
echo "Screenshots in $outdir"
