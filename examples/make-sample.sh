#!/bin/sh
# Builds the sample inventory from sample.sql with the sqlite3 tool.
#
#   sh make-sample.sh        writes sample.vtro beside this script. Its picture
#                            paths are relative (pictures/...), so the pictures
#                            show when Vantoro is started in this folder.
#   sh make-sample.sh FILE [FOLDER]
#                            writes FILE (which must not exist yet) with the
#                            full paths of the pictures in FOLDER/pictures
#                            (default: this folder), so that it shows them
#                            wherever Vantoro is started. The launcher copies
#                            the pictures beside its copy and names that folder.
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
    folder=$(cd "${2:-$here}" && pwd)
    # The folder reaches SQL as imported data, never as part of a statement.
    printf '%s/' "$folder" | sqlite3 -batch -bail "$tmp" \
        "CREATE TABLE picturefolder (path TEXT);" \
        ".mode ascii" ".import /dev/stdin picturefolder" \
        "UPDATE item SET imagelocation = (SELECT path FROM picturefolder) || imagelocation
             WHERE imagelocation <> '';" \
        "DROP TABLE picturefolder;"
fi
mv "$tmp" "$out"
trap - EXIT
echo "Wrote $out"
