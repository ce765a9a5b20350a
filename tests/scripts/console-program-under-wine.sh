#!/usr/bin/env bash
# marrowby-cli.exe under Wine, as a Windows script runs it: a console program
# by its header (so that cmd waits for it), --help, --version and a command
# line it cannot read answered on its own output with their exit codes, and
# the settings transfer's codes against the Linux simulator behind a COM port
# (setup/windows.sh links it: MARROWBY_WINE_E2E_DIR, MARROWBY_WINE_E2E_COM).
# Its German, redirected to a file, comes in the console's code page.
# Runs on the virtual X server setup/windows.sh starts Wine on: Wine makes the
# toolkit's hidden timer window, which the transfer's ticks come through, on
# its desktop, and fails to without a display (Windows itself needs none).
#   console-program-under-wine.sh SOURCE_DIR marrowby-cli.exe marrowby-devsim "Marrowby 1.7"
set -uo pipefail
source_dir=$1 cli=$2 devsim=$3 version=$4
MARROWBY_BUILD_DIR=$(dirname "$devsim")
. "$source_dir/setup/common.sh"
: "${MARROWBY_WINE_E2E_DIR:?set by setup/windows.sh}" "${MARROWBY_WINE_E2E_COM:?set by setup/windows.sh}"
work=$(mktemp -d)
settings='HKCU\Software\Korvalen GmbH\Marrowby'
SIMULATOR_PID=
trap '[ -n "$SIMULATOR_PID" ] && stop_simulator; rm -rf "$work"' EXIT
failed=0

# Runs the program on the simulator's port, its output redirected as a
# script's is; sets status, out (the bytes in $work/stdout) and err.
run() {
    MARROWBY_PORTS="Stornavelquin=$MARROWBY_WINE_E2E_COM" wine "$cli" "$@" >"$work/stdout" 2>"$work/stderr"
    status=$?
    out=$(tr -d '\r' <"$work/stdout")
    err=$(tr -d '\r' <"$work/stderr")
}

complain() {
    echo "marrowby-cli $*: $problem"
    echo "standard output: $out"
    echo "standard error: $err"
    failed=1
}

# expect STATUS STREAM TEXT ARGUMENTS...: the exit code, and TEXT in the stream named.
expect() {
    local want=$1 stream=$2 text=$3
    shift 3
    run "$@"
    local seen=$out
    [ "$stream" = stderr ] && seen=$err
    problem="exit $status (expected $want), no \"$text\" on $stream"
    if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$seen"; then
        complain "$@"
    fi
}

# The PE header's Subsystem field: 3 is the console's, 2 the window's.
subsystem=$(python3 -c '
import struct, sys
image = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", image, 0x3C)[0]
print(struct.unpack_from("<H", image, pe + 4 + 20 + 68)[0])' "$cli")
if [ "$subsystem" != 3 ]; then
    echo "marrowby-cli.exe is built for subsystem $subsystem, not the console's (3)"
    failed=1
fi

printf 'not a settings file\n' >"$work/unreadable.txt"

#      status stream text                    arguments
expect 0      stdout "$version"              --version
expect 0      stdout "Exit codes:"           --help
expect 0      stdout "--save-settings=FILE"  --help
expect 2      stderr "'verbose'"             --verbose
expect 2      stderr "marrowby.exe"
expect 2      stderr "marrowby.exe"          -s guess
expect 3      stderr "unreadable.txt"        --load-settings "Z:$work/unreadable.txt"
expect 3      stderr "no such folder"        --save-settings "Z:$work/none/settings.txt"
# Nothing behind the COM port: the search ends after its patience.
expect 1      stderr "No device found"       --save-settings "Z:$work/settings.txt"

# A name outside the ANSI code page reaches the program as typed. The port's
# folder is made again: the window's end-to-end tests remove it after them.
mkdir -p "$MARROWBY_WINE_E2E_DIR"
start_simulator Stornavelquin "$MARROWBY_WINE_E2E_DIR"
saved="$work/Łukasz.txt"
expect 0      stderr "Settings saved"        --save-settings "Z:$saved"
[ -s "$saved" ] || { problem="no $saved"; complain --save-settings; }
stop_simulator
SIMULATOR_PID=

# German redirected to a file: the console's output code page, which cmd and
# PowerShell decode it by, not UTF-8.
wine reg add "$settings" /v Lang /t REG_SZ /d 373 /f >/dev/null
run --help
wine reg delete "$settings" /v Lang /f >/dev/null 2>&1
# As the program chooses it: without a console (Wine's, started from a Unix
# shell) the console's code page reads 0, and the ANSI code page is taken.
codePage=$(wine cmd /c chcp 2>/dev/null | tr -dc '0-9')
if [ "${codePage:-0}" = 0 ]; then
    codePage=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP |
        tr -d '\r' | sed -n 's/^ *ACP *REG_SZ *//p')
fi
problem="exit $status; redirected German not in code page $codePage"
if [ "$status" -ne 0 ] || ! python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if "Gerät".encode("cp" + sys.argv[2]) in data and "Gerät".encode() not in data else 1)' \
    "$work/stdout" "$codePage"; then
    complain --help
fi

exit $failed
