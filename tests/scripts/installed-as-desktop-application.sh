#!/usr/bin/env bash
# Installed under a prefix of its own (/opt/marrowby inside a temporary
# DESTDIR), the tool brings everything a desktop needs and nothing of the
# developers': the program, its menu entry pointing at the program and the
# icon, the icon in every size, the AppStream metadata, the device rule, the
# German catalogue and the manual page; the desktop entry and the metadata
# validate. The installed program finds its German catalogue under that
# prefix: its usage speaks German with German chosen, and English with a
# notice once that catalogue is gone, so no catalogue elsewhere answered.
#   installed-as-desktop-application.sh BUILD_DIR APP_ID
set -uo pipefail
build=$1
app_id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/opt/marrowby
DESTDIR=$root cmake --install "$build" --prefix /opt/marrowby --component application >/dev/null || exit 1

failed=0
fail() {
    echo "$*"
    failed=1
}

sizes=(16 24 32 48 64 128 256)
expected=(bin/marrowby "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$app_id.svg" lib/udev/rules.d/70-marrowby.rules
    share/locale/de/LC_MESSAGES/marrowby.mo share/man/man1/marrowby.1.gz)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for file in "${expected[@]}"; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
for size in "${sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [ -s "$icon" ] && ! file -b "$icon" | grep -q "PNG image data, $size x $size," &&
        fail "$icon is no $size x $size PNG: $(file -b "$icon")"
done
[ -e "$prefix/bin/marrowby-devsim" ] && fail "the device simulator is installed with the tool"

desktop=$prefix/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "$desktop does not validate"
grep -qx "Icon=$app_id" "$desktop" || fail "$desktop does not name the icon $app_id"
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$command" ] || fail "$desktop starts '$command', which is not installed"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "the AppStream metadata does not validate"

# The tool's --help lists the options in the chosen language.
printf 'Lang=373\n' >"$root/Marrowby.conf" # wxLANGUAGE_GERMAN, as the language choice stores it
usage() {
    XDG_CONFIG_HOME=$root xvfb-run -a "$prefix/bin/marrowby" --help 2>&1
}
output=$(usage)
grep -q "schaltet den Service-Modus ein" <<<"$output" ||
    fail "the installed tool did not speak German with German chosen: $output"
rm -f "$prefix/share/locale/de/LC_MESSAGES/marrowby.mo"
output=$(usage)
grep -q "marrowby.mo) was not found" <<<"$output" ||
    fail "without its installed catalogue the tool still found one (another installation?): $output"

[ "$failed" -eq 0 ] && echo "Installed under /opt/marrowby: complete, valid, and German found."
exit "$failed"
