#!/usr/bin/env bash
# The shell that plays the device for the end-to-end tests under Wine
# (tests/support/simulator-for-wine.sh), played here with Linux programs: it
# ends a simulator left on its port first, names another program that opens
# the port, and ends the simulator once the test program no longer holds its
# mark, as when the test program is killed.
#   simulator-for-wine-ends-with-its-test.sh SOURCE_DIR marrowby-devsim
set -uo pipefail
source_dir=$1 devsim=$2
folder=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$folder"' EXIT
failed=0

fail() {
    echo "$*"
    failed=1
}

# Waits up to five seconds for a shell condition.
eventually() {
    for _ in $(seq 50); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Alive, not merely waiting to be reaped.
running() {
    [[ $(ps -o stat= -p "$1") == [^Z]* ]]
}

# A simulator left on the port by a test before.
"$devsim" --model Pellomarix --port "$folder/port" >/dev/null &
left=$!
pids+=("$left")
eventually '[ -e "$folder/port" ]' || fail "the left simulator did not start"

# The test program, as Linux sees it under Wine: a process that holds the
# mark, and opens the port once it is there.
sh -c 'until [ -e "$0/port" ]; do sleep 0.1; done; exec sleep 600 4<>"$0/port"' "$folder" \
    3>"$folder/test-program.mark" &
testProgram=$!
pids+=("$testProgram")
sh "$source_dir/tests/support/simulator-for-wine.sh" "$folder" "$devsim" --model Stornavelquin \
    --port "$folder/port" &
shell=$!
pids+=("$shell")
eventually '[ -s "$folder/simulator.pid" ]' || fail "no simulator.pid"
simulator=$(cat "$folder/simulator.pid")
pids+=("$simulator")
eventually '! running "$left"' || fail "the simulator left on the port still runs"
eventually '[ -e "$folder/port" ]' || fail "the simulator did not start"

# The test program's own descriptor on the port is no stranger's.
sleep 1.5
[ ! -e "$folder/port-held" ] || fail "the test program named as another: $(cat "$folder/port-held")"

sleep 600 <"$folder/port" &
stranger=$!
pids+=("$stranger")
eventually '[ -e "$folder/port-held" ]' || fail "no port-held for a program holding the port"
grep -qsx "$stranger (sleep 600)" "$folder/port-held" ||
    fail "port-held does not name the program: $(cat "$folder/port-held" 2>/dev/null)"

kill -KILL "$testProgram"
eventually '! running "$simulator"' || fail "the simulator outlived its test program"
eventually '! running "$shell"' || fail "the shell outlived its simulator"
exit $failed
