#!/usr/bin/env bash
# The built tool answers --help and --version with exit code 0 where no
# display is available, and names an argument it does not know (exit code 2).
set -uo pipefail
tool="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
failed=0

# Runs the tool without any display, in a home of its own; sets status, out, err.
run() {
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home" \
        "$tool" "$@" 2>"$home/stderr")
    status=$?
    err=$(cat "$home/stderr")
}

# expect STATUS STREAM TEXT ARGUMENTS...: the exit code, and TEXT in the stream named.
expect() {
    local want=$1 stream=$2 text=$3
    shift 3
    run "$@"
    local seen=$out
    [ "$stream" = stderr ] && seen=$err
    if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$seen"; then
        echo "marrowby $*: exit $status (expected $want), no \"$text\" on $stream"
        echo "standard output: $out"
        echo "standard error: $err"
        failed=1
    fi
}

expect 0 stdout "--service" --help
expect 0 stdout "--version" -h
expect 0 stdout "Marrowby 1.7" --version
expect 2 stderr "'bogus'" --bogus
expect 2 stderr "Usage:" --bogus
exit $failed
