#!/usr/bin/env bash
# The toolkit for the Windows build: Debian's own source of the wxWidgets
# version installed here, cross-built for MSW as static libraries, once per
# machine. Sourced by setup/windows.sh (after setup/common.sh); run alone, it
# builds the toolkit and prints where it lies.

# The cross compiler's threads model must be posix: the tool uses std::thread.
WINDOWS_HOST=x86_64-w64-mingw32

# Only the base, core and adv libraries: no image formats (the window draws
# its pictures itself), no XML, HTML or web parts. Accessibility on, so that
# the names given to caption-less controls reach screen readers.
WINDOWS_TOOLKIT_OPTIONS=(
    --host="$WINDOWS_HOST" --disable-shared --with-msw --enable-unicode
    --enable-accessibility
    --without-libpng --without-libjpeg --without-libtiff --without-expat --without-zlib
    --without-liblzma --without-libcurl --without-opengl --without-regex
    --disable-svg --disable-xrc --disable-html --disable-richtext
    --disable-aui --disable-ribbon --disable-propgrid --disable-stc
    --disable-webview --disable-mediactrl --disable-sockets --disable-webrequest
    --disable-tests --disable-precomp-headers
)

# Sets WINDOWS_TOOLKIT to the installed toolkit's prefix, building it first
# when this machine has not yet. The source version is that of the installed
# wx3.2-i18n, so the toolkit's German catalogue shipped beside the program
# always matches the library compiled in.
ensure_windows_toolkit() {
    local version
    version=$(dpkg-query -W -f='${Version}' wx3.2-i18n)
    local cache=${XDG_CACHE_HOME:-$HOME/.cache}/marrowby
    local optionsHash
    optionsHash=$(printf '%s\n' "${WINDOWS_TOOLKIT_OPTIONS[@]}" | sha1sum | cut -c1-10)
    WINDOWS_TOOLKIT="$cache/wxwidgets-$version-$WINDOWS_HOST-static-$optionsHash"
    # Written last, so that a build cut short is never taken for a finished one.
    local finished="$WINDOWS_TOOLKIT/finished"
    [ -f "$finished" ] && return 0

    # An interrupted build goes on where it stopped once configured.
    local work="$WINDOWS_TOOLKIT.build"
    if [ ! -f "$work/msw/config.status" ]; then
        rm -rf "$work"
        mkdir -p "$work/msw"
        fetch_toolkit_source "$version" "$cache/apt" "$work"
    fi
    local source
    source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'wxwidgets*' | head -1)
    echo "Building the Windows toolkit in $work (once per machine)"
    local started=$SECONDS
    # configure enables the network and debug report libraries, which the
    # tool does not link: emptying their targets leaves them out.
    local onlyNeeded=(__netlib___depname= __install_netlib___depname=
        __qalib___depname= __install_qalib___depname=)
    (
        cd "$work/msw"
        if [ ! -f config.status ]; then
            "$source/configure" --prefix="$WINDOWS_TOOLKIT" CC="$WINDOWS_HOST-gcc-posix" \
                CXX="$WINDOWS_HOST-g++-posix" "${WINDOWS_TOOLKIT_OPTIONS[@]}" >configure.log 2>&1 ||
                { tail -40 configure.log >&2; exit 1; }
        fi
        make -j"${WINDOWS_TOOLKIT_JOBS:-$(nproc)}" "${onlyNeeded[@]}" >>make.log 2>&1 || { tail -60 make.log >&2; exit 1; }
        make install "${onlyNeeded[@]}" >install.log 2>&1 || { tail -40 install.log >&2; exit 1; }
    )
    touch "$finished"
    echo "The Windows toolkit took $((SECONDS - started)) s to build"
    rm -rf "$work"
}

# Downloads and unpacks Debian's source package of the toolkit into DIR, with
# apt's lists kept in a directory of this script's own (APT_DIR): the
# machine's sources stay as they are.
fetch_toolkit_source() {
    local version=$1 aptDir=$2 dir=$3
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mkdir -p "$aptDir/lists/partial" "$aptDir/cache/archives/partial" "$aptDir/sources.list.d"
    cat >"$aptDir/sources.list.d/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    local aptOptions=(
        -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$aptDir/sources.list.d"
        -o Dir::State::Lists="$aptDir/lists" -o Dir::Cache="$aptDir/cache"
    )
    # apt's download user cannot enter a root's home directory.
    [ "$(id -u)" -eq 0 ] && aptOptions+=(-o APT::Sandbox::User=root)
    apt-get "${aptOptions[@]}" update -qq
    (cd "$dir" && apt-get "${aptOptions[@]}" source -qq "wxwidgets3.2=$version" >/dev/null)
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    cd "$(dirname "$0")/.."
    . setup/common.sh
    ensure_packages g++-mingw-w64-x86-64-posix wx3.2-i18n dpkg-dev make
    ensure_windows_toolkit
    echo "$WINDOWS_TOOLKIT"
fi
