# What the Windows scripts share (sourced after setup/common.sh): the build
# folder, Wine's prefix, the cross-build of chosen targets, and COM ports
# that lead to the Linux simulator.
. setup/windows-toolkit.sh

WINDOWS_BUILD_DIR=build-win
# Wine keeps its Windows (registry, drive C:) in a prefix of the build's own,
# and stays quiet; the .NET and HTML runtimes it would offer are not needed.
export WINEPREFIX=$PWD/$WINDOWS_BUILD_DIR/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 nsis wx3.2-i18n googletest icoutils
    librsvg2-bin gettext dpkg-dev make cmake xvfb xauth x11-utils imagemagick python3)

# The Linux simulator's pseudo-terminal appears to Windows programs as a COM
# port: Wine's dosdevices/comN link points at the simulator's port link, in
# a folder of the port's own.
link_com_port() {
    local name=$1 folder=$2
    mkdir -p "$folder"
    ln -sfn "$folder/port" "$WINEPREFIX/dosdevices/${name,,}"
}

# The folder of a test run's COM ports under Wine, by a name of its own, so
# that a later run finds what this one may leave running.
WINDOWS_TEST_RUN_PREFIX=${TMPDIR:-/tmp}/marrowby-windows-tests.

# Ends what an earlier test run left running when it was cut short: every
# Windows program in this checkout's Wine prefix (a test program or tool
# that would keep opening the COM port a new run links to its own
# simulator), and this checkout's simulators playing on a test run's ports.
# Nothing else: other checkouts have prefixes and simulators of their own.
end_leftovers_of_earlier_test_runs() {
    wineserver --kill 2>/dev/null || true
    local simulator cmdline pid
    simulator=$(realpath "$BUILD_DIR/marrowby-devsim")
    for cmdline in $(grep -lzE -- "^${WINDOWS_TEST_RUN_PREFIX//./\\.}[^/]+/.*port\$" /proc/[0-9]*/cmdline 2>/dev/null); do
        pid=$(cut -d/ -f3 <<<"$cmdline")
        case $(readlink "/proc/$pid/exe") in
        "$simulator" | "$simulator (deleted)")
            echo "Ending simulator $pid, left running by an earlier test run"
            kill "$pid" 2>/dev/null || true
            ;;
        esac
    done
}

# Installs what the build needs, builds the toolkit once per machine and the
# Linux simulator, then cross-builds the given targets into build-win.
build_windows() {
    ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    ensure_windows_toolkit
    # The Linux simulator, which the programs under Wine talk to.
    build_targets marrowby-devsim

    local cache_launcher=()
    if command -v ccache >/dev/null; then
        cache_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$WINDOWS_BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.cmake \
        -DwxWidgets_CONFIG_EXECUTABLE="$WINDOWS_TOOLKIT/bin/wx-config" \
        -DMARROWBY_LINUX_DEVSIM="$PWD/$BUILD_DIR/marrowby-devsim" \
        -DCMAKE_BUILD_TYPE=Release -DMARROWBY_WERROR=ON "${cache_launcher[@]}" >/dev/null
    cmake --build "$WINDOWS_BUILD_DIR" -j"$(nproc)" --target "$@"
}
