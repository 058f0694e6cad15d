#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test three ways: headless
# (offscreen), on a real X server (Xvfb), and built with the address and
# undefined-behaviour sanitizers; then builds the Debian package and checks it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh xvfb xauth poppler-utils clang-tidy \
    dpkg-dev file lintian appstream desktop-file-utils
jobs="$(nproc)"

echo "== Build"
bash scripts/build.sh build
echo "== clang-tidy"
bash scripts/tidy.sh build

echo "== Tests, offscreen"
(cd build && ctest --output-on-failure -j "$jobs")

echo "== Tests on a real X server (Xvfb, xcb)"
# One test at a time: the X server has one keyboard focus, and two tests that
# each activate their window would take it from each other.
(cd build && VANTORO_TEST_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" \
    ctest --output-on-failure)

echo "== Sanitizer build (ASan, UBSan, leak detection)"
bash scripts/build.sh build-sanitize -DVANTORO_SANITIZE=ON
(cd build-sanitize && \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$jobs")

echo "== Debian package"
sh tests/tst_package.sh
