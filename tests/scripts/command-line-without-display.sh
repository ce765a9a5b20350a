#!/usr/bin/env bash
# The built tool where no display is available, as a script runs it: --help
# and --version answer with exit code 0 whatever else is given, a command line
# it cannot read ends with 2 and names the argument, a settings file it
# refuses ends with 3 before any device is looked for, with one message of
# its own on standard error (no line of the toolkit's log) and nothing left
# beside a folder it was asked to write to.
set -uo pipefail
tool="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
failed=0

# Runs the tool without any display, in a home of its own; sets status, out, err.
run() {
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u MARROWBY_PORTS HOME="$home" XDG_CONFIG_HOME="$home" \
        "$tool" "$@" 2>"$home/stderr")
    status=$?
    err=$(cat "$home/stderr")
}

complain() {
    echo "marrowby $*: $problem"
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

# refused TEXT ARGUMENTS...: exit code 3 and TEXT as the one line on standard error.
refused() {
    local text=$1
    shift
    run "$@"
    problem="exit $status (expected 3), standard error not the one line \"$text\""
    if [ "$status" -ne 3 ] || [ "$(wc -l <"$home/stderr")" -ne 1 ] || ! grep -qF -- "$text" <<<"$err"; then
        complain "$@"
    fi
}

mkdir "$home/folder"
printf 'not a settings file\n' >"$home/unreadable.txt"

#      status stream text                         arguments
expect 0      stdout "--service=CODE"             --help
expect 0      stdout "--save-settings=FILE"       -h
expect 0      stdout "Exit codes:"                --help
expect 0      stdout "Marrowby 1.7"               --version
expect 0      stdout "Usage:"                     --help --save-settings "$home/x.txt"
expect 0      stdout "Usage:"                     --load-settings "$home/x.txt" --bogus --help
expect 0      stdout "Usage:"                     --save-settings --help
expect 0      stdout "Marrowby 1.7"               --load-settings "$home/x.txt" --version
expect 2      stderr "'bogus'"                    --bogus
expect 2      stderr "Usage:"                     --bogus
expect 2      stderr "'save-settings'"            --save-settings
expect 2      stderr "'bogus'"                    --load-settings "$home/x.txt" --bogus
expect 2      stderr "not both"                   --save-settings "$home/a.txt" --load-settings "$home/b.txt"
refused "there is no such file"                   --load-settings "$home/missing.txt"
refused "it is a folder"                          --load-settings "$home/folder"
refused "not a Marrowby settings file"            --load-settings "$home/unreadable.txt"
refused "it is a folder"                          --save-settings "$home/folder"
refused "there is no such folder"                 --save-settings "$home/missing/x.txt"

leftovers=$(find "$home" -mindepth 1 -not -path "$home/folder" -not -name unreadable.txt -not -name stderr)
if [ -n "$leftovers" ]; then
    echo "left behind: $leftovers"
    failed=1
fi
exit $failed
