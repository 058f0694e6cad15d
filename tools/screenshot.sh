#!/usr/bin/env bash
# Saves docs/screenshot.png: the main window with a small household inventory,
# drawn on a virtual X server (xvfb-run) so that it looks as on a desktop.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" --target tst_screenshot
mkdir -p "$root/docs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
VANTORO_SCREENSHOT="$root/docs/screenshot.png" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x800x24" "$root/build/tests/tst_screenshot"
echo "saved $root/docs/screenshot.png"
