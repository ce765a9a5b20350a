#!/usr/bin/env bash
# Tries the package as a technician gets it, on this machine (as root or
# through sudo): installs build-deb's package with apt, its dependencies from
# Debian; starts the command of the installed menu entry under a virtual X
# server and photographs the screen after a few seconds; pictures the menu
# entry's icon, as the hicolor theme holds it, at 48 and 256 pixels; and
# removes the package again.
#   setup/try-package.sh [OUTDIR]     after setup/package.sh; OUTDIR is build/
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
ensure_packages xvfb xauth imagemagick fonts-dejavu-core
package=$(realpath build-deb/marrowby_*.deb)
outdir=$(realpath -m "${1:-build}")
mkdir -p "$outdir"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

apt() {
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -y -qq -o DPkg::Lock::Timeout=600 "$@"
}
apt install "$package"
trap 'apt remove marrowby' EXIT

desktop=$(dpkg -L marrowby | grep '^/usr/share/applications/.*\.desktop$')
command=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
echo "Menu entry $desktop starts: $command"
# The entry's command has no field codes to expand: it runs as written.
export command shot="$outdir/package-started.png"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    $command &
    tool=$!
    sleep 5
    kill -0 "$tool" || { echo "the tool ended within 5 seconds"; exit 1; }
    import -window root "$shot"
    kill "$tool"
    wait "$tool" || true'
echo "Started from the menu entry's command: $shot"

icons="$outdir/package-icons.png"
montage -font DejaVu-Sans -label '%wx%h' "/usr/share/icons/hicolor/48x48/apps/$icon.png" \
    "/usr/share/icons/hicolor/256x256/apps/$icon.png" \
    -geometry +16+16 -background '#d9d9d9' "$icons"
echo "The installed icon at 48 and 256 pixels: $icons"
