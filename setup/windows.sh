#!/usr/bin/env bash
# Builds Marrowby for Windows on this Debian machine and tests it under Wine:
#   setup/windows.sh
# Cross-compiles with MinGW-w64 against the toolkit built from Debian's own
# source (once per machine, in ~/.cache/marrowby), runs the unit tests, the
# fuzz corpus replays, the window's tests and the end-to-end tests (against
# the Linux simulator through a Wine COM port) under Wine on a virtual X
# server, photographs every page in English and German into
# build-win/screenshots, builds the installer and installs, starts and
# uninstalls it under Wine. Leaves build-win/Marrowby-<version>-win64.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
. setup/windows-build.sh

# Everything that needs a display runs under one virtual X server, which Wine
# keeps for as long as its server lives.
tests_on_display() {
    trap 'wineserver --kill 2>/dev/null || true' EXIT
    wineboot --init >/dev/null 2>&1
    # No window manager runs on the virtual X server: Wine places and sizes
    # its windows itself, or a maximised window keeps its first size.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
    local e2e
    e2e=$(mktemp -d)
    export MARROWBY_WINE_E2E_DIR=$e2e/marrowby-end-to-end MARROWBY_WINE_E2E_COM=COM9
    link_com_port "$MARROWBY_WINE_E2E_COM" "$MARROWBY_WINE_E2E_DIR"
    # A failing test fails the whole, after the screenshots and the installer
    # have had their turn.
    local tests=0
    (cd "$WINDOWS_BUILD_DIR" && ctest --output-on-failure --timeout 900) || tests=$?
    screenshots "$e2e/screenshots"
    rm -rf "$e2e"
    installer_round_trip
    return "$tests"
}

# Every page of every model in English and German, as setup/screenshots.sh
# takes them on Linux, into build-win/screenshots (and de/).
screenshots() {
    local folder=$1 out=$PWD/$WINDOWS_BUILD_DIR/screenshots
    local settings='HKCU\Software\Korvalen GmbH\Marrowby'
    link_com_port COM8 "$folder"
    for language in en de; do
        local shots=$out
        [ "$language" = de ] && shots=$out/de
        mkdir -p "$shots"
        for model in Pellomarix PellomarixXL Stornavelquin; do
            # Each model starts in the language of the set: the photographs
            # of the language choice leave German chosen.
            if [ "$language" = de ]; then
                wine reg add "$settings" /v Lang /t REG_SZ /d 373 /f >/dev/null
            else
                wine reg delete "$settings" /f >/dev/null 2>&1 || true
            fi
            start_simulator "$model" "$folder" --withhold-ack S3 --journal-size 400 --version-after-update 2.4
            MARROWBY_PORTS="$model=COM8" wine "$WINDOWS_BUILD_DIR/tests/marrowby-screenshots.exe" \
                "$model" "Z:$shots" || echo "screenshots of $model ($language) incomplete"
            stop_simulator
        done
    done
    wine reg delete "$settings" /f >/dev/null 2>&1 || true
    echo "Screenshots in $out"
}

# The uninstall entry's value NAME, empty when there is none.
uninstall_entry() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Marrowby' /v "$1" 2>/dev/null |
        tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"
}

fail() {
    echo "Installer test: $*" >&2
    exit 1
}

# Installs silently, checks what is installed and registered, starts the
# installed program with a setting of the technician's, uninstalls silently
# and checks that all of it but the setting is gone.
installer_round_trip() {
    local version installer folder
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WINDOWS_BUILD_DIR/CMakeCache.txt")
    installer="$WINDOWS_BUILD_DIR/Marrowby-$version-win64.exe"
    folder="$(winepath --unix 'C:\Program Files')/Marrowby"
    local settings='HKCU\Software\Korvalen GmbH\Marrowby'
    local startMenu
    startMenu="$(winepath --unix 'C:\ProgramData')/Microsoft/Windows/Start Menu/Programs/Marrowby.lnk"

    wine "$installer" /S
    wineserver --wait
    for file in marrowby.exe marrowby-cli.exe uninstall.exe locale/de/LC_MESSAGES/marrowby.mo \
        locale/de/LC_MESSAGES/wxstd-3.2.mo; do
        [ -f "$folder/$file" ] || fail "$file was not installed"
    done
    [ -f "$startMenu" ] || fail "no Start-menu entry"
    [ "$(uninstall_entry DisplayName)" = Marrowby ] || fail "no uninstall entry"
    [ "$(uninstall_entry DisplayVersion)" = "$version" ] || fail "uninstall entry without the version"
    [ "$(uninstall_entry Publisher)" = "Korvalen GmbH" ] || fail "uninstall entry without the publisher"

    # The installed program opens its window; the technician's language
    # choice is there to survive the uninstalling.
    wine reg add "$settings" /v Lang /t REG_SZ /d 373 /f >/dev/null
    wine "$folder/marrowby.exe" &
    local program=$!
    local title=""
    for _ in $(seq 60); do
        title=$(xwininfo -root -tree | grep -o '"Marrowby v\. [0-9.]*"' || true)
        [ -n "$title" ] && break
        sleep 0.5
    done
    kill "$program" 2>/dev/null || true
    wineserver --kill
    wait "$program" 2>/dev/null || true
    [ -n "$title" ] || fail "the installed program showed no window"

    wine "$folder/uninstall.exe" /S
    wineserver --wait
    [ ! -e "$folder" ] || fail "the uninstaller left $(find "$folder" | tr '\n' ' ')"
    [ ! -e "$startMenu" ] || fail "the uninstaller left the Start-menu entry"
    [ -z "$(uninstall_entry DisplayName)" ] || fail "the uninstaller left its entry"
    wine reg query "$settings" /v Lang >/dev/null 2>&1 || fail "the uninstaller removed the settings"
    wine reg delete "$settings" /f >/dev/null
    echo "Installer: installed, started and uninstalled silently under Wine"
}

if [ "${1:-}" = "--tests-on-display" ]; then
    tests_on_display
    exit 0
fi

build_windows marrowby marrowby-cli marrowby-installer marrowby-unit-tests marrowby-gui-tests marrowby-fuzz-replays \
    marrowby-screenshots marrowby-windows-bridge-tests
xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --tests-on-display
echo "Installer: $(ls "$WINDOWS_BUILD_DIR"/Marrowby-*-win64.exe)"
