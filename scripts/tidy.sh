#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the program's own sources,
# as listed in the compile commands of the build folder given (default:
# build). Fails on any diagnostic and on any failing run of clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
dir="${1:-build}"
commands="$dir/compile_commands.json"
if [ ! -f "$commands" ]; then
    echo "clang-tidy: $commands is missing; build first (bash scripts/build.sh $dir)"
    exit 1
fi
mapfile -t sources < <(sed -n 's/^[[:space:]]*"file": "\(.*\)",\{0,1\}$/\1/p' "$commands" \
    | grep -E "^$root/(app|model|settings|storage|exchange|mainwindow|dialogs|reports|helpviewer|bench)/[^/]+\.cpp$" \
    | sort -u)
if [ ${#sources[@]} -eq 0 ]; then
    echo "clang-tidy: no sources found in $commands"
    exit 1
fi
status=0
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$dir" --quiet \
    > "$dir/tidy.log" 2>&1 || status=$?
# What is left after clang-tidy's own counting lines is a diagnostic.
grep -v -E '^[0-9]+ (warning|error)s? generated\.$|^Suppressed [0-9]+ warnings|Use -header-filter=|^$' \
    "$dir/tidy.log" > "$dir/tidy.findings" || true
if [ "$status" -ne 0 ] || [ -s "$dir/tidy.findings" ]; then
    cat "$dir/tidy.findings"
    echo "clang-tidy found problems (exit status $status, ${#sources[@]} files)"
    exit 1
fi
echo "clang-tidy: clean (${#sources[@]} files)"
