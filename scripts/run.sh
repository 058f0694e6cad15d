#!/usr/bin/env bash
# Installs what is missing, builds the program, and starts Vantoro through its launcher:
# the program runs in its data folder (~/.local/share/vantoro), and the first
# start there opens a copy of the sample inventory. A file named as argument
# is opened instead of the remembered one. The program's commands (--help,
# --version, --export-csv, --report ... --pdf) need no screen: they go to the
# launcher as given, and what the set-up and the build print goes to standard
# error, so that standard output is the program's own.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"

command=no
for argument in "$@"; do
    case $argument in
    --) break ;;
    --* | -h | -v | -\?) command=yes ;;
    esac
done
if [ "$command" = yes ]; then
    bash "$repo/scripts/setup.sh" >&2
    bash "$repo/scripts/build.sh" build --target vantoro_app >&2
    exec "$repo/build/launcher/vantoro" "$@"
fi

screen=yes
extra=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # No screen (a server or a container): the program runs on a virtual X server.
    screen=no
    extra=(xvfb xauth)
fi
bash "$repo/scripts/setup.sh" "${extra[@]}"
# Only what it starts: the tests and the bench wait for scripts/test.sh.
bash "$repo/scripts/build.sh" build --target vantoro_app

# The launcher is started from here, so a relative file name still means
# the folder the user is in.
launcher="$repo/build/launcher/vantoro"
if [ "$screen" = no ]; then
    echo "run.sh: there is no screen (neither DISPLAY nor WAYLAND_DISPLAY is set), so Vantoro"
    echo "starts on a virtual X server (Xvfb), where its window cannot be seen."
    echo "Stop it with Ctrl+C."
    exec xvfb-run -a "$launcher" "$@"
fi
exec "$launcher" "$@"
