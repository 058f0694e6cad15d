#!/bin/sh
# The launchers as a new user meets them, in an empty home folder: the
# installed bin/vantoro seeds its data folder with the sample inventory and
# starts the program on it, later starts open the remembered file, a deleted
# data folder means a first start again; the build tree's launcher (which
# scripts/run.sh starts) takes a relative file name from the folder the user
# is in and follows XDG_DATA_HOME. The program's commands go through both
# launchers unchanged, run in the folder the user is in, without a screen, and
# cause no first-start work.
#
#   sh tst_launcher.sh CMAKE BUILD_FOLDER WORK_FOLDER
set -eu
cmake=$1
build=$2
work=$3

rm -rf "$work"
mkdir -p "$work/home" "$work/start/sub"
export HOME="$work/home"
unset XDG_DATA_HOME
if [ -n "${VANTORO_TEST_PLATFORM:-}" ]; then
    export QT_QPA_PLATFORM="$VANTORO_TEST_PLATFORM"
fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
fi

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
installed=$work/prefix/bin/vantoro
program=$(readlink -f "$work/prefix/lib/vantoro/vantoro")
data=$HOME/.local/share/vantoro
sample=$data/sample.vtro

pid=
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
stop() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=
    fi
}
trap stop EXIT

# start LAUNCHER [ARGUMENT...]: runs the launcher from the start folder, in the
# background; it becomes the program, so $pid is the program's.
start() {
    launcher=$1
    shift
    (cd "$work/start" && exec "$launcher" "$@") &
    pid=$!
}
# waitfor CONDITION: polls for at most a minute while the program runs.
waitfor() {
    tries=0
    until eval "$1"; do
        kill -0 "$pid" 2>/dev/null || fail "the program ended before: $1"
        tries=$((tries + 1))
        [ "$tries" -le 600 ] || fail "timed out waiting for: $1"
        sleep 0.1
    done
}
# The file a data folder's system.db remembers (read-only: never creates it).
remembered() {
    [ -f "$1/system.db" ] || return 0
    sqlite3 -readonly "$1/system.db" "SELECT filename FROM recentfiles WHERE fileid = 1;" \
        2>/dev/null || true
}
# What the launcher handed the program, one argument a line.
arguments() {
    tr '\0' '\n' <"/proc/$pid/cmdline" | tail -n +2
}
running() {
    [ "$(readlink -f "/proc/$pid/exe")" = "$1" ]
}
holds() {
    for fd in "/proc/$pid/fd/"*; do
        [ "$(readlink "$fd")" != "$1" ] || return 0
    done
    return 1
}
# The sample copy: fourteen items, six pictures, each by a full path into the
# data folder's own pictures.
checkSample() {
    [ "$(sqlite3 -readonly "$sample" "SELECT count(*) FROM item WHERE deleted = 0;")" = 14 ] \
        || fail "the sample copy does not hold fourteen items"
    sqlite3 -readonly "$sample" "SELECT imagelocation FROM item WHERE imagelocation <> '';" | {
        count=0
        while IFS= read -r picture; do
            case $picture in
            "$data"/pictures/*) ;;
            *) fail "picture path outside the data folder: $picture" ;;
            esac
            [ -f "$picture" ] || fail "missing picture: $picture"
            count=$((count + 1))
        done
        [ "$count" = 6 ] || fail "$count pictures instead of 6"
    }
}

# First start: the sample is copied and opened through the program's own
# opening flow, which remembers it.
start "$installed"
waitfor '[ "$(remembered "$data")" = "$sample" ]'
running "$program" || fail "the launcher did not start the installed program"
[ "$(readlink -f "/proc/$pid/cwd")" = "$(readlink -f "$data")" ] || fail "not run in $data"
[ "$(arguments)" = "$sample" ] || fail "first start arguments: $(arguments)"
stop
checkSample
[ "$(find "$HOME" "$work/start" -name system.db)" = "$data/system.db" ] \
    || fail "system.db outside the data folder: $(find "$HOME" "$work/start" -name system.db)"

# Second start: no argument, so the program opens the file it remembers; the
# sample stays as it is.
before=$(cksum <"$sample")
start "$installed"
waitfor 'running "$program"'
[ -z "$(arguments)" ] || fail "second start arguments: $(arguments)"
waitfor 'holds "$sample"'
stop
[ "$(cksum <"$sample")" = "$before" ] || fail "the second start changed the sample"
[ "$(remembered "$data")" = "$sample" ] || fail "the second start forgot the sample"

# A deleted data folder gives the first start again.
rm -rf "$data"
start "$installed"
waitfor '[ "$(remembered "$data")" = "$sample" ]'
stop
checkSample

# The build tree's launcher: a relative name from the start folder, and a data
# folder under XDG_DATA_HOME.
cp "$sample" "$work/start/sub/other.vtro"
export XDG_DATA_HOME="$work/xdg"
start "$build/launcher/vantoro" sub/other.vtro
waitfor '[ "$(remembered "$work/xdg/vantoro")" = "$work/start/sub/other.vtro" ]'
[ "$(arguments)" = "$work/start/sub/other.vtro" ] || fail "relative name became: $(arguments)"
stop
[ "$(find "$HOME" "$work/start" -name system.db)" = "$data/system.db" ] \
    || fail "system.db outside the data folders"
# Commands: a new user's home, no screen; relative names mean the start folder.
export HOME="$work/home2"
unset XDG_DATA_HOME
mkdir -p "$HOME"
cp "$work/start/sub/other.vtro" "$work/start/sub/command.vtro"
before=$(cksum <"$work/start/sub/command.vtro")
for launcher in "$installed" "$build/launcher/vantoro"; do
    rm -f "$work/start/sub/out.csv" "$work/start/sub/out.pdf"
    version=$(cd "$work/start" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$launcher" --version) || fail "--version failed through $launcher"
    [ "$version" = "Vantoro 2.1" ] || fail "--version printed: $version"
    (cd "$work/start" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$launcher" --export-csv sub/out.csv sub/command.vtro) \
        || fail "--export-csv failed through $launcher"
    [ "$(grep -c . "$work/start/sub/out.csv")" = 15 ] || fail "the CSV does not hold 14 items"
    (cd "$work/start" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$launcher" --report items-by-location --pdf sub/out.pdf sub/command.vtro) \
        || fail "--report failed through $launcher"
    [ -s "$work/start/sub/out.pdf" ] || fail "no PDF through $launcher"
    status=0
    (cd "$work/start" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$launcher" --report nothing --pdf sub/x.pdf sub/command.vtro 2>/dev/null) || status=$?
    [ "$status" = 2 ] || fail "a usage error ended with $status through $launcher"
done
[ "$(cksum <"$work/start/sub/command.vtro")" = "$before" ] || fail "a command changed FILE"
[ ! -e "$HOME/.local" ] || fail "a command did first-start work: $(find "$HOME")"
[ -z "$(find "$work/start" -name system.db)" ] || fail "a command made a system.db"
echo "launcher: passed"
