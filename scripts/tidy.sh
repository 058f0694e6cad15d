#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the program's own sources,
# using the compile commands of the build folder given (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
mapfile -t sources < <(git ls-files 'app/*.cpp' 'model/*.cpp' 'storage/*.cpp' 'mainwindow/*.cpp' \
    'dialogs/*.cpp' 'reports/*.cpp' 'helpviewer/*.cpp' 'bench/*.cpp')
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$dir" --quiet 2>&1 \
    | grep -v '^[0-9]* warnings\? generated\.$' | grep -v '^Suppressed [0-9]* warnings' \
    | grep -v 'Use -header-filter=' | grep -v '^$' > "$dir/tidy.log" || true
if grep -q 'error:\|warning:' "$dir/tidy.log"; then
    cat "$dir/tidy.log"
    echo "clang-tidy found problems"
    exit 1
fi
echo "clang-tidy: clean"
