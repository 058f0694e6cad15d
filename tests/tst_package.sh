#!/bin/sh
# The Debian package as a user gets it: built by scripts/package.sh, with its
# files in their standard places, its dependencies, no lintian error, valid
# AppStream metadata and desktop entry; then unpacked into a temporary root
# (never installed on this machine), whose launcher answers the command line
# in an empty home folder without any display.
#
#   sh tests/tst_package.sh [WORK_FOLDER]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$repo/build-package/work}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bash "$repo/scripts/package.sh"

version=$(sed -n 's/.*program\[\] = "\([0-9.]*\)".*/\1/p' "$repo/mainwindow/version.h")
[ -n "$version" ] || fail "no version in mainwindow/version.h"
deb=$repo/build-package/vantoro_${version}_amd64.deb
[ -f "$deb" ] || fail "missing $deb"
[ "$(dpkg-deb -f "$deb" Package Version Architecture)" = "Package: vantoro
Version: $version
Architecture: amd64" ] || fail "control fields: $(dpkg-deb -f "$deb" Package Version Architecture)"

# Dependencies: the Qt libraries found by dpkg-shlibdeps, and what no linker sees.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6sql6 libqt6printsupport6 libqt6sql6-sqlite sqlite3; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$package\( \|$\)" \
        || fail "no dependency on $package: $depends"
done

# Contents: everything under /usr, in the places the desktop and dpkg's file
# triggers (MIME, desktop and icon caches) look.
contents=$(dpkg-deb -c "$deb" | awk '{ print $1 " " $6 }')
has() {
    echo "$contents" | grep -q "^$1 \./$2\$" || fail "the package lacks $2 ($1)"
}
echo "$contents" | awk '{ print $2 }' | grep -v -e '^\./$' -e '^\./usr/' \
    && fail "files outside /usr"
has '-rwxr-xr-x' usr/bin/vantoro
has '-rwxr-xr-x' usr/lib/vantoro/vantoro
has '-rwxr-xr-x' usr/lib/vantoro/vantoro-help
has 'drwxr-xr-x' usr/lib/vantoro/help/
has '-rw-r--r--' usr/lib/vantoro/help/index.html
has '-rw-r--r--' usr/share/vantoro/examples/sample.vtro
has '-rwxr-xr-x' usr/share/vantoro/examples/make-sample.sh
has '-rw-r--r--' usr/share/vantoro/examples/pictures/.*\.png
has '-rw-r--r--' usr/share/applications/org.vantoro.Vantoro.desktop
has '-rw-r--r--' usr/share/metainfo/org.vantoro.Vantoro.metainfo.xml
has '-rw-r--r--' usr/share/mime/packages/vantoro.xml
for size in 16 32 48 64 128 256; do
    has '-rw-r--r--' "usr/share/icons/hicolor/${size}x$size/apps/vantoro.png"
    has '-rw-r--r--' "usr/share/icons/hicolor/${size}x$size/mimetypes/application-x-vantoro.png"
done
has '-rw-r--r--' usr/share/man/man1/vantoro.1.gz
has '-rw-r--r--' usr/share/doc/vantoro/copyright
has '-rw-r--r--' usr/share/doc/vantoro/changelog.gz

lintian --fail-on error "$deb" || fail "lintian reports errors"

rm -rf "$work"
mkdir -p "$work/home" "$work/start"
root=$work/root
dpkg -x "$deb" "$root"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.vantoro.Vantoro.metainfo.xml" \
    || fail "AppStream metadata"
desktop-file-validate "$root/usr/share/applications/org.vantoro.Vantoro.desktop" \
    || fail "desktop entry"
zcat "$root/usr/share/man/man1/vantoro.1.gz" | grep -q '^\.SH EXIT STATUS$' \
    || fail "the manual page has no EXIT STATUS"

# The unpacked launcher, in an empty home folder, with no display at all.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_DATA_HOME XDG_CONFIG_HOME
export HOME="$work/home"
launcher=$root/usr/bin/vantoro
sample=$root/usr/share/vantoro/examples/sample.vtro
data=$HOME/.local/share/vantoro
cd "$work/start"

status=0
printed=$("$launcher" --version 2>&1) || status=$?
[ "$status" = 0 ] || fail "vantoro --version ended with $status: $printed"
echo "$printed" | grep -q "$version" || fail "vantoro --version printed: $printed"
[ ! -e "$data" ] || fail "vantoro --version made the data folder"

before=$(cksum <"$sample")
status=0
printed=$("$launcher" --export-csv items.csv "$sample" 2>&1) || status=$?
[ "$status" = 0 ] || fail "vantoro --export-csv ended with $status: $printed"
[ "$(cksum <"$sample")" = "$before" ] || fail "the export changed the sample"
[ ! -e "$data" ] || fail "vantoro --export-csv made the data folder"
csv=$work/start/items.csv
[ -f "$csv" ] || fail "no $csv"
header=$(printf '\357\273\277Name,Manufacturer,Model,Serial Number,Category,Location,Date Acquired,Quantity,Item Value,Total Value,Picture\r')
[ "$(head -n 1 "$csv")" = "$header" ] || fail "CSV header: $(head -n 1 "$csv")"
items=$(sqlite3 -readonly "$sample" "SELECT count(*) FROM item;")
[ "$(wc -l <"$csv")" = $((items + 1)) ] || fail "$(wc -l <"$csv") CSV lines for $items items"
sqlite3 -readonly "$sample" "SELECT name FROM item;" | while IFS= read -r name; do
    grep -q -F "$name" "$csv" || fail "the CSV lacks the item $name"
done
echo "package: passed"
