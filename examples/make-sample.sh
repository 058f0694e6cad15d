#!/bin/sh
# Builds the sample inventory from sample.sql with the sqlite3 tool.
#
#   sh make-sample.sh        writes sample.vtro beside this script. Its picture
#                            paths are relative (pictures/...), so the pictures
#                            show when Vantoro is started in this folder.
#   sh make-sample.sh FILE   writes FILE (which must not exist yet) with the full
#                            paths of the pictures in this folder, so that it
#                            shows them wherever Vantoro is started.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
if ! command -v sqlite3 >/dev/null 2>&1; then
    echo "make-sample.sh: the sqlite3 tool is needed (Debian: apt-get install sqlite3)" >&2
    exit 1
fi

if [ $# -eq 0 ]; then
    out=$here/sample.vtro
    rm -f "$out"
else
    out=$1
    if [ -e "$out" ]; then
        echo "make-sample.sh: $out exists already; choose another name" >&2
        exit 1
    fi
fi

# Build into a temporary file first, so that a failure leaves no half-made file.
tmp=$out.part
rm -f "$tmp"
trap 'rm -f "$tmp"' EXIT
sqlite3 -batch -bail "$tmp" < "$here/sample.sql"
if [ $# -gt 0 ]; then
    # The folder as an SQL text literal: single quotes doubled.
    prefix=$(printf '%s/' "$here" | sed "s/'/''/g")
    sqlite3 -batch -bail "$tmp" \
        "UPDATE item SET imagelocation = '$prefix' || imagelocation WHERE imagelocation <> '';"
fi
mv "$tmp" "$out"
trap - EXIT
echo "Wrote $out"
