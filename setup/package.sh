#!/usr/bin/env bash
# Builds the Debian package in build-deb/ and checks it with lintian, which
# must find no error:
#   setup/package.sh        -> build-deb/marrowby_VERSION_ARCH.deb
# The package holds what `cmake --install` puts in place for the technician
# (not the simulator), compiled with Debian's build flags and hardening and
# without the tests; CPack takes its dependencies from the binary's libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

# CMake reads CXXFLAGS and LDFLAGS when it first configures, CPPFLAGS never.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
CMAKE_OPTIONS=(-DMARROWBY_TESTS=OFF -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr)
build_in build-deb
(cd build-deb && cpack >/dev/null)

package=$(ls build-deb/marrowby_*.deb)
dpkg-deb --field "$package" Package Version Depends
# The changelog's latest entry is the version packaged.
version=$(dpkg-deb --field "$package" Version)
logged=$(dpkg-parsechangelog -l packaging/changelog -S Version)
if [ "$version" != "$logged" ]; then
    echo "packaging/changelog ends at $logged, the package is $version: add its entry" >&2
    exit 1
fi
lintian --fail-on error --display-info "$package"
echo "Package: $package (lintian found no error)"
