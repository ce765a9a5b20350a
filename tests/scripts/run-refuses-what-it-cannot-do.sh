#!/usr/bin/env bash
# ./run refuses a model or an option it does not know, and a serial number that the bridge's
# record cannot hold or that would split its MARROWBY_PORTS entry, with its usage line and exit
# code 2, before it builds or opens anything.
set -uo pipefail
run="$1/run"
for arguments in "--model Foo" "--model" "--bogus" "--port /tmp/elsewhere" "stray" \
    "--serial" "--serial=" "--serial FT5XK2QA:2" "--serial=FT5XK2QA=/tmp/p" "--serial 0123456789ABCDEF"; do
    # shellcheck disable=SC2086
    output=$("$run" $arguments 2>&1)
    status=$?
    if [ "$status" -ne 2 ] || ! grep -q "^usage: ./run" <<<"$output"; then
        echo "./run $arguments: exit $status, output: $output"
        exit 1
    fi
done
