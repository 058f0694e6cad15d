#!/usr/bin/env bash
# Saves docs/screenshot.png (the README's) and help/images/mainwindow.png (the
# guide's): the main window with the shipped sample inventory, drawn on a
# virtual X server (xvfb-run) so that it looks as on a desktop.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" --target vantoro-screenshot
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sh "$root/examples/make-sample.sh" "$work/sample.vtro" >/dev/null
cd "$work"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
    "$root/build/tools/screenshot/vantoro-screenshot" "$work/sample.vtro" Television \
    "$root/docs/screenshot.png" "$root/help/images/mainwindow.png"
echo "saved $root/docs/screenshot.png and $root/help/images/mainwindow.png"
