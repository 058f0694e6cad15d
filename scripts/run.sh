#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vantoro.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # No screen (a server or a container): run on a virtual X server.
    exec xvfb-run -a ./build/vantoro "$@"
fi
exec ./build/vantoro "$@"
