#!/usr/bin/env bash
# Time from the last byte of a long journal answer to the complete, sorted list
# drawn on the Journal page, and from a change of a type switch or the search
# to the list drawn again: setup/benchmark-journal.sh [ENTRIES] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_targets marrowby-journal-benchmark >/dev/null
xvfb-run -a -s "-screen 0 1920x1080x24" build/tests/marrowby-journal-benchmark "${1:-5000}" "${2:-20}"
