#!/usr/bin/env bash
# Builds the Debian package build-package/vantoro_<version>_amd64.deb: a
# Release build of the program alone (no tests, no bench) with Debian's
# hardening flags, packed by CPack. Install it with
#
#   sudo apt install ./build-package/vantoro_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-dev: dpkg-buildflags and dpkg-shlibdeps; file: how CPack tells binaries.
bash scripts/setup.sh dpkg-dev file
dir=build-package

# The flags Debian builds its own packages with; debug information would be
# stripped from the package anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)"
rm -f "$dir"/vantoro_*.deb
(cd "$dir" && cpack -G DEB > cpack.log 2>&1) || { cat "$dir/cpack.log"; exit 1; }
ls "$dir"/vantoro_*.deb
