#!/bin/sh
# Plays a device for an end-to-end test that runs under Wine:
#   simulator-for-wine.sh FOLDER SIMULATOR ARGUMENTS...
# SIMULATOR plays on FOLDER/port (ARGUMENTS name it); its process id goes to
# FOLDER/simulator.pid, where the test signals it, and what it prints to
# FOLDER/simulator.out.
#
# Wine starts a Linux program detached from the Windows program that asked
# for it, so no parent-death signal reaches the simulator. The test program
# holds FOLDER/test-program.mark open instead, and this shell ends the
# simulator once no program but Wine's own server holds it: the test is over,
# however it ended. A simulator still playing on the port, left by a test
# before, is ended first.
#
# It also watches the port. Another program that opens it besides the test
# program, the simulator and Wine's server (a tool left running by an
# earlier test run, say) reads what the device sends; it is named in
# FOLDER/port-held, on which the test fails at once.
folder=$1
shift
port=$folder/port
mark=$(realpath "$folder")/test-program.mark

# Every simulator with FOLDER/port among its arguments.
for cmdline in $(grep -lzxF -- "$port" /proc/[0-9]*/cmdline 2>/dev/null); do
    pid=$(echo "$cmdline" | cut -d/ -f3)
    case $(readlink "/proc/$pid/exe") in
    */marrowby-devsim | */marrowby-devsim" (deleted)") kill "$pid" 2>/dev/null ;;
    esac
done

"$@" >"$folder/simulator.out" &
simulator=$!
echo "$simulator" >"$folder/simulator.pid"

# The programs that have FILE open, from the lines "/proc/PID/fd/N TARGET"
# on the standard input, one process id a line; Wine's server left out. The
# name alone may be another file's: a pseudo-terminal of another instance of
# their file system bears the same.
holders() {
    awk -v target="$2" '$2 == target { print $1 }' | while read -r descriptor; do
        [ "$descriptor" -ef "$1" ] || continue
        pid=$(echo "$descriptor" | cut -d/ -f3)
        case $(cat "/proc/$pid/comm" 2>/dev/null) in
        wineserver*) ;;
        *) echo "$pid" ;;
        esac
    done | sort -u
}

watch() {
    while sleep 0.5; do
        pts=$(readlink "$port")
        open=$(find /proc/[0-9]*/fd -maxdepth 1 \( -lname "$mark" ${pts:+-o -lname "$pts"} \) \
            -printf '%p %l\n' 2>/dev/null)
        testProgram=$(echo "$open" | holders "$mark" "$mark")
        if [ -z "$testProgram" ]; then
            kill "$simulator"
            return
        fi
        [ -n "$pts" ] && [ ! -e "$folder/port-held" ] || continue
        for pid in $(echo "$open" | holders "$port" "$pts"); do
            [ "$pid" = "$simulator" ] || echo "$testProgram" | grep -qx "$pid" ||
                echo "$pid ($(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | sed 's/ *$//'))"
        done >"$folder/port-held.new"
        # Whole or not at all, as the test may read it at any moment.
        if [ -s "$folder/port-held.new" ]; then
            mv "$folder/port-held.new" "$folder/port-held"
        else
            rm -f "$folder/port-held.new"
        fi
    done
}
watch &
watcher=$!
wait "$simulator"
kill "$watcher" 2>/dev/null
