# Shared by ./run, ./test and the scripts in setup/: installing packages,
# building, and starting the device simulator. Sourced, not run.

# Installs the Debian packages given as arguments that are not installed yet;
# needs root or sudo only when something is missing.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# gettext compiles the German catalogue; wx3.2-i18n holds the toolkit's own
# translations (the stock buttons of its dialogs); librsvg2-bin renders the
# icon's sizes.
BUILD_PACKAGES=(cmake g++ make pkg-config libwxgtk3.2-dev libgtk-3-dev gettext wx3.2-i18n librsvg2-bin)
# The validators and file check what an installation holds; openbox is the
# window manager the quiet session runs under.
TEST_PACKAGES=(libgtest-dev xvfb xauth openbox desktop-file-utils appstream file)
# dpkg-dev computes the package's dependencies (with file finding the
# binaries), lintian checks the package.
PACKAGE_PACKAGES=(dpkg-dev file lintian)

# Where build_targets builds and start_simulator finds the simulator: build/,
# or the directory MARROWBY_BUILD_DIR names (a developer's own beside it).
BUILD_DIR=${MARROWBY_BUILD_DIR:-build}

# Configures the build directory and builds the given targets (all of them
# without arguments). CMAKE_OPTIONS, an array, adds cache settings (./test
# makes warnings errors).
CMAKE_OPTIONS=()
build_targets() {
    build_in "$BUILD_DIR" "$@"
}

# The same in the build directory given first (./test's sanitizer build).
build_in() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${CMAKE_OPTIONS[@]}" >/dev/null
    cmake --build "$dir" -j"$(nproc)" ${1:+--target "$@"}
}

# Writes the template of every text the window shows (marked with _(),
# wxTRANSLATE, wxPLURAL or wxGETTEXT_IN_CONTEXT) to the file given. Locations
# name the file only, so that moved lines do not touch the catalogue.
extract_texts() {
    find app ui device settings journal firmware link -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
        xargs xgettext --language=C++ --from-code=UTF-8 --add-location=file \
            --keyword=_ --keyword=wxTRANSLATE --keyword=wxPLURAL:1,2 \
            --keyword=wxGETTEXT_IN_CONTEXT:1c,2 --package-name=Marrowby --output="$1"
}

# Plays MODEL on a pseudo-terminal linked at DIR/port (further arguments go to
# the simulator) and waits until the link is there; sets SIMULATOR_PID. When
# the simulator ends or the link does not appear, prints the simulator's own
# output and fails. The simulator ends with the script that started it,
# however that ends, so that it never plays on into a later run.
start_simulator() {
    local model=$1 dir=$2
    shift 2
    setpriv --pdeathsig KILL -- "$BUILD_DIR/marrowby-devsim" --model "$model" --port "$dir/port" "$@" \
        >"$dir/simulator.log" 2>&1 &
    SIMULATOR_PID=$!
    for _ in $(seq 50); do
        [ -e "$dir/port" ] && return 0
        kill -0 "$SIMULATOR_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "The device simulator did not come up:" >&2
    cat "$dir/simulator.log" >&2
    stop_simulator
    return 1
}

stop_simulator() {
    kill "$SIMULATOR_PID" 2>/dev/null || true
    wait "$SIMULATOR_PID" 2>/dev/null || true
}
