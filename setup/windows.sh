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
#   setup/windows.sh --ctest CTEST-ARGUMENTS...
# runs only the tests those arguments choose, in what was built before.
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
. setup/windows-build.sh

# Wine and the end-to-end tests' COM port, on the display the tests run on;
# sets TEST_RUN_FOLDER, the run's own, which the caller removes.
prepare_tests_on_display() {
    trap 'wineserver --kill 2>/dev/null || true' EXIT
    end_leftovers_of_earlier_test_runs
    wineboot --init >/dev/null 2>&1
    # No window manager runs on the virtual X server: Wine places and sizes
    # its windows itself, or a maximised window keeps its first size.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
    TEST_RUN_FOLDER=$(mktemp -d "${WINDOWS_TEST_RUN_PREFIX}XXXXXX")
    export MARROWBY_WINE_E2E_DIR=$TEST_RUN_FOLDER/marrowby-end-to-end MARROWBY_WINE_E2E_COM=COM9
    link_com_port "$MARROWBY_WINE_E2E_COM" "$MARROWBY_WINE_E2E_DIR"
}

# Everything that needs a display runs under one virtual X server, which Wine
# keeps for as long as its server lives.
tests_on_display() {
    prepare_tests_on_display
    # A failing test fails the whole, after the screenshots and the installer
    # have had their turn.
    local tests=0
    (cd "$WINDOWS_BUILD_DIR" && ctest --output-on-failure --timeout 900) || tests=$?
    screenshots "$TEST_RUN_FOLDER/screenshots"
    rm -rf "$TEST_RUN_FOLDER"
    installer_round_trip
    return "$tests"
}

# The ctest entries that ARGUMENTS choose, alone, in the same surroundings.
chosen_tests_on_display() {
    prepare_tests_on_display
    local tests=0
    (cd "$WINDOWS_BUILD_DIR" && ctest --output-on-failure --timeout 900 "$@") || tests=$?
    rm -rf "$TEST_RUN_FOLDER"
    return "$tests"
}

# Every page of every model in English and German, as setup/screenshots.sh
# takes them on Linux, into build-win/screenshots (and de/), and again at the
# 150 % scaling of many Windows laptops into build-win/screenshots/150 (and
# 150/de): the tool declares itself aware of each monitor's scaling, so there
# Windows leaves every size to it.
screenshots() {
    local folder=$1 out=$PWD/$WINDOWS_BUILD_DIR/screenshots
    local settings='HKCU\Software\Korvalen GmbH\Marrowby'
    local desktop='HKCU\Control Panel\Desktop'
    link_com_port COM8 "$folder"
    for scale in 100 150; do
        wine reg add "$desktop" /v LogPixels /t REG_DWORD /d $((96 * scale / 100)) /f >/dev/null
        # Wine reads the scaling when its server starts.
        wineserver --kill 2>/dev/null || true
        for language in en de; do
            local shots=$out
            [ "$scale" != 100 ] && shots=$shots/$scale
            [ "$language" = de ] && shots=$shots/de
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
                # A set takes a minute or two; one that hangs (a dialog no
                # script meets) is cut off and said, and the run goes on.
                MARROWBY_PORTS="$model=COM8" timeout --kill-after=10 600 \
                    wine "$WINDOWS_BUILD_DIR/tests/marrowby-screenshots.exe" "$model" "Z:$shots" ||
                    echo "screenshots of $model ($language, $scale %) incomplete"
                stop_simulator
            done
        done
    done
    wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true
    wineserver --kill 2>/dev/null || true
    wine reg delete "$settings" /f >/dev/null 2>&1 || true
    echo "Screenshots in $out (and at 150 % in $out/150)"
}

UNINSTALL_KEYS='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The installer from before it looked for a running Marrowby: the upgrade is
# tested over an installation that one made.
PREVIOUS_INSTALLER_REVISION=5e97573f4fca27571783e7e82cb202cc31754e71

# The uninstall entry's value NAME, empty when there is none.
uninstall_entry() {
    wine reg query "$UNINSTALL_KEYS\\Marrowby" /v "$1" 2>/dev/null |
        tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"
}

# How many uninstall entries name Marrowby.
uninstall_entries() {
    wine reg query "$UNINSTALL_KEYS" /s 2>/dev/null | tr -d '\r' | grep -c 'DisplayName *REG_SZ *Marrowby$'
}

# The titles of Marrowby's windows on the display, one a line.
marrowby_windows() {
    xwininfo -root -tree | grep -o '"Marrowby v\. [0-9.]*"' || true
}

fail() {
    echo "Installer test: $*" >&2
    exit 1
}

# Builds the previous installer into FILE: the previous script, version 1.6,
# each staged file with a few bytes more, so that an upgrade shows it replaced
# them. Makes FOLDER's stage and script.
previous_installer() {
    local installer=$1 folder=$2
    cp -r "$WINDOWS_BUILD_DIR/installer-stage" "$folder/stage"
    find "$folder/stage" -type f -exec sh -c 'printf previous >>"$1"' sh {} \;
    git show "$PREVIOUS_INSTALLER_REVISION:packaging/windows/marrowby.nsi" >"$folder/marrowby.nsi"
    makensis -V1 -NOCD -INPUTCHARSET UTF8 -DVERSION=1.6 -DVERSION_MAJOR=1 -DVERSION_MINOR=6 \
        -DSTAGE="$folder/stage" -DOUTFILE="$installer" "$folder/marrowby.nsi" >/dev/null
}

# The README's rollout lines that uninstall and wait for it: the uninstaller
# runs from a copy in the temporary folder, so that it removes its own file
# and the folder, and returns its exit code.
rollout_uninstall() {
    printf '%s\r\n' '@echo off' \
        'copy /y "C:\Program Files\Marrowby\uninstall.exe" "%TEMP%\marrowby-uninstall.exe" >nul' \
        'start "" /wait "%TEMP%\marrowby-uninstall.exe" /S _?=C:\Program Files\Marrowby' \
        'set result=%errorlevel%' \
        'del "%TEMP%\marrowby-uninstall.exe"' \
        'exit /b %result%' >"$WINEPREFIX/drive_c/marrowby-uninstall.cmd"
    wine cmd /c 'C:\marrowby-uninstall.cmd'
}

# Upgrades silently over an installation of the previous installer, checks
# what is installed and registered, starts the installed program with a
# setting of the technician's and a second time, has the installer and the
# uninstaller refuse while it runs, uninstalls silently (the rollout way and
# the uninstall entry's way) and checks that all of it but the setting is gone.
installer_round_trip() {
    local version installer folder work
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WINDOWS_BUILD_DIR/CMakeCache.txt")
    installer="$WINDOWS_BUILD_DIR/Marrowby-$version-win64.exe"
    folder="$(winepath --unix 'C:\Program Files')/Marrowby"
    local settings='HKCU\Software\Korvalen GmbH\Marrowby'
    local startMenu
    startMenu="$(winepath --unix 'C:\ProgramData')/Microsoft/Windows/Start Menu/Programs/Marrowby.lnk"
    work=$(mktemp -d)

    previous_installer "$work/previous.exe" "$work"
    wine "$work/previous.exe" /S || fail "the previous installer failed"
    wineserver --wait
    [ "$(uninstall_entry DisplayVersion)" = 1.6 ] || fail "the previous installer installed nothing"
    wine reg add "$settings" /v Lang /t REG_SZ /d 373 /f >/dev/null

    wine "$installer" /S || fail "the upgrade failed"
    wineserver --wait
    local file
    for file in $(cd "$WINDOWS_BUILD_DIR/installer-stage" && find . -type f); do
        cmp -s "$WINDOWS_BUILD_DIR/installer-stage/$file" "$folder/$file" || fail "$file was not installed"
    done
    [ -f "$folder/uninstall.exe" ] || fail "no uninstaller"
    [ -f "$startMenu" ] || fail "no Start-menu entry"
    [ "$(uninstall_entries)" = 1 ] || fail "$(uninstall_entries) uninstall entries, not one"
    [ "$(uninstall_entry DisplayVersion)" = "$version" ] || fail "uninstall entry without the version"
    [ "$(uninstall_entry Publisher)" = "Korvalen GmbH" ] || fail "uninstall entry without the publisher"
    wine reg query "$settings" /v Lang >/dev/null 2>&1 || fail "the upgrade removed the settings"

    # The installed program opens its window; a second start brings it
    # forward and ends.
    wine "$folder/marrowby.exe" &
    local program=$!
    for _ in $(seq 60); do
        [ -n "$(marrowby_windows)" ] && break
        sleep 0.5
    done
    [ -n "$(marrowby_windows)" ] || fail "the installed program showed no window"
    timeout 60 wine "$folder/marrowby.exe" || fail "a second start did not end with 0"
    [ "$(marrowby_windows | wc -l)" = 1 ] || fail "a second start opened a window: $(marrowby_windows)"

    # While it runs, neither the installer nor the uninstaller changes anything.
    local code=0
    wine "$installer" /S || code=$?
    [ "$code" = 3 ] || fail "the installer ended with $code while Marrowby ran"
    code=0
    rollout_uninstall || code=$?
    [ "$code" = 3 ] || fail "the uninstaller ended with $code while Marrowby ran"
    cmp -s "$WINDOWS_BUILD_DIR/installer-stage/marrowby.exe" "$folder/marrowby.exe" ||
        fail "the program was touched while it ran"
    [ -f "$folder/uninstall.exe" ] && [ -f "$startMenu" ] && [ "$(uninstall_entries)" = 1 ] ||
        fail "the installation was touched while Marrowby ran"

    kill "$program" 2>/dev/null || true
    wineserver --kill
    wait "$program" 2>/dev/null || true

    # Closed, the installer and the rollout's uninstalling succeed, the latter
    # having finished when it returns.
    wine "$installer" /S || fail "the installer failed after Marrowby was closed"
    wineserver --wait
    rollout_uninstall || fail "the rollout's uninstalling failed"
    [ ! -e "$folder" ] || fail "the rollout's uninstalling left $(find "$folder" | tr '\n' ' ')"
    [ ! -e "$startMenu" ] || fail "the uninstaller left the Start-menu entry"
    [ "$(uninstall_entries)" = 0 ] || fail "the uninstaller left its entry"

    # The uninstall entry's way, as Settings › Apps runs it.
    wine "$installer" /S || fail "installing again failed"
    wineserver --wait
    wine "$folder/uninstall.exe" /S
    wineserver --wait
    [ ! -e "$folder" ] || fail "the uninstaller left $(find "$folder" | tr '\n' ' ')"
    [ ! -e "$startMenu" ] || fail "the uninstaller left the Start-menu entry"
    [ "$(uninstall_entries)" = 0 ] || fail "the uninstaller left its entry"
    wine reg query "$settings" /v Lang >/dev/null 2>&1 || fail "the uninstaller removed the settings"
    wine reg delete "$settings" /f >/dev/null
    rm -rf "$work" "$WINEPREFIX/drive_c/marrowby-uninstall.cmd"
    echo "Installer: upgraded, refused while Marrowby ran, installed and uninstalled silently under Wine"
}

if [ "${1:-}" = "--tests-on-display" ]; then
    tests_on_display
    exit 0
fi
if [ "${1:-}" = "--chosen-tests-on-display" ]; then
    shift
    chosen_tests_on_display "$@"
    exit 0
fi
if [ "${1:-}" = "--ctest" ]; then
    shift
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --chosen-tests-on-display "$@"
fi

build_windows marrowby marrowby-cli marrowby-installer marrowby-unit-tests marrowby-gui-tests marrowby-fuzz-replays \
    marrowby-screenshots marrowby-windows-bridge-tests
xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --tests-on-display
echo "Installer: $(ls "$WINDOWS_BUILD_DIR"/Marrowby-*-win64.exe)"
