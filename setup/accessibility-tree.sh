#!/usr/bin/env bash
# Prints the window's accessibility tree (what a screen reader sees) for one
# simulated model, controls that are shown only:
#   setup/accessibility-tree.sh [Pellomarix|PellomarixXL|Stornavelquin] [-- tool arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
model=${1:-Pellomarix}
shift || true
[ "${1:-}" = "--" ] && shift
if [ -z "${MARROWBY_A11Y_INNER:-}" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth at-spi2-core python3-pyatspi dbus-x11
    build_targets marrowby marrowby-devsim >/dev/null
    MARROWBY_A11Y_INNER=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" \
        dbus-run-session -- "$0" "$model" -- "$@" 2> >(grep -v -e dbus-daemon -e SpiRegistry >&2)
fi

workdir=$(mktemp -d)
start_simulator "$model" "$workdir"
GTK_MODULES=gail:atk-bridge MARROWBY_PORTS="$model=$workdir/port" build/marrowby "$@" &
tool=$!
sleep 5
/usr/bin/python3 - <<'PY'
import pyatspi
skip = {"filler", "panel", "scroll pane", "viewport", "layered pane", "root pane"}
def walk(node, depth, lines):
    try:
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
        role, name = node.getRoleName(), node.name
    except Exception:
        return
    if not showing:
        return
    if role not in skip:
        lines.append("  " * depth + f"{role}: {name!r}")
        depth += 1
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth, lines)
for app in pyatspi.Registry.getDesktop(0):
    if app and "marrowby" in (app.name or "").lower():
        lines = []
        for i in range(app.childCount):
            walk(app.getChildAtIndex(i), 0, lines)
        print("\n".join(lines))
PY
kill $tool
wait $tool 2>/dev/null || true
stop_simulator
rm -rf "$workdir"
