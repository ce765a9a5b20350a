#!/usr/bin/env bash
# The Windows bridges' tests: cross-compiled with MinGW-w64 (they need no
# toolkit) against GoogleTest built for MinGW once per machine, with the
# stand-in driver libraries beside them, and run under wine64:
#   setup/windows-bridge-tests.sh [BUILD_DIR [GTEST_ARGUMENTS...]]   (build-win-bridges unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
ensure_packages g++-mingw-w64-x86-64-posix wine wine64 googletest

out=$(realpath -m "${1:-build-win-bridges}")
shift $(($# > 0 ? 1 : 0))
cache=${XDG_CACHE_HOME:-$HOME/.cache}/marrowby
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
gtest=$cache/googletest-$gtest_version-x86_64-w64-mingw32
cxx=x86_64-w64-mingw32-g++-posix
# Static runtime and threads: each program and library runs alone under Wine.
flags=(-std=c++17 -O1 -Wall -Wextra -Werror -I. -static)
mkdir -p "$out"

if [ ! -f "$gtest/libgtest.a" ]; then
    echo "Building GoogleTest for MinGW into $gtest"
    mkdir -p "$gtest.tmp"
    src=/usr/src/googletest/googletest
    $cxx -std=c++17 -O1 -I"$src/include" -I"$src" -c "$src/src/gtest-all.cc" -o "$gtest.tmp/gtest-all.o"
    $cxx -std=c++17 -O1 -I"$src/include" -c "$src/src/gtest_main.cc" -o "$gtest.tmp/gtest_main.o"
    x86_64-w64-mingw32-ar rcs "$gtest.tmp/libgtest.a" "$gtest.tmp/gtest-all.o" "$gtest.tmp/gtest_main.o"
    rm -rf "$gtest"
    mv "$gtest.tmp" "$gtest"
fi

standin=tests/windows/StandInDriverLibrary.cpp
$cxx "${flags[@]}" -shared -o "$out/StandInDriverLibrary.dll" "$standin"
$cxx "${flags[@]}" -shared -DSTAND_IN_WITHOUT_EXTRAS -o "$out/StandInWithoutExtras.dll" "$standin"
$cxx "${flags[@]}" -shared -DSTAND_IN_WITHOUT_CLOSE -o "$out/StandInWithoutClose.dll" "$standin"
$cxx "${flags[@]}" -I/usr/src/googletest/googletest/include -o "$out/windows-bridge-tests.exe" \
    tests/windows/WindowsBridgesTest.cpp link/bridge/WindowsFtdiLibraryBridge.cpp link/bridge/WindowsArrivalThread.cpp \
    tests/windows/ComPortLatencyTest.cpp link/bridge/WindowsComPortList.cpp link/bridge/ComPortNames.cpp \
    link/bridge/ModelDescription.cpp link/bridge/ExtraPorts.cpp "$gtest/libgtest.a" -lsetupapi -lcfgmgr32

export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wine "$out/windows-bridge-tests.exe" "$@"
