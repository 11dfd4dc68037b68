#!/usr/bin/env bash
# Desktop figures of the game on this machine, each over RUNS runs (default 7), printed as median,
# minimum and maximum:
#
#   bench/measure.sh start <game> [game args]  exec to the first frame of the main menu, in ms
#   bench/measure.sh rss   <game> <scene> [game args]  resident memory SETTLE seconds after the
#                                              scene's first frame (default 1), in MB
#   bench/measure.sh board <game> <content>    resident memory at the campaign's 144-tile board (level 14's
#                                              first), resumed from a saved game, in MB
#   bench/measure.sh idle  <game> [game args]  CPU of a still screen over WINDOW seconds (default 10)
#   bench/measure.sh size  <build folder>      installed size of a staging install, in MB, with its parts
#   bench/measure.sh all   <build folder>      all four, the game from the build folder
#
# The game runs in a window on a virtual 1920 x 1080 screen (one Xvfb for all runs), each run on a
# fresh data folder, so every start is a first start. The start time is the game's own log line
# for the first shown frame of the scene "mainmenu" (its system clock) against the system clock
# taken just before exec. Idle waits IDLE_SETTLE seconds (default 6) before it counts.
set -euo pipefail

runs=${RUNS:-7}
settle=${SETTLE:-1}
idleSettle=${IDLE_SETTLE:-6}
window=${WINDOW:-10}

usage() {
    sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
[[ $# -ge 2 ]] || usage
what=$1
shift

work=$(mktemp -d)
xpid=""
game=""
cleanup() {
    if [[ -n $game ]] && kill -0 "$game" 2>/dev/null; then kill "$game" 2>/dev/null || true; fi
    if [[ -n $xpid ]]; then kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

startX() {
    [[ -n $xpid ]] && return
    exec 3<> <(:)
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xpid=$!
    local n=""
    read -r -t 10 n <&3 || true
    exec 3<&-
    if [[ -z $n ]]; then
        echo "Xvfb did not start; its log:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=:$n
}

# median, minimum and maximum of the numbers on standard input
stats() {
    sort -g | awk -v unit="$1" '{ v[NR] = $1 } END {
        if (NR == 0) { print "no figures"; exit 1 }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "median %.1f %s, min %.1f, max %.1f (%d runs)\n", m, unit, v[1], v[NR], NR }'
}

# Starts the game in the background on a fresh data folder; sets $game and $log.
launch() {
    local exe=$1
    shift
    rm -rf "$work/data"
    mkdir "$work/data"
    if [[ -n ${seed:-} ]]; then cp -r "$seed"/. "$work/data/"; fi
    log=$work/game.log
    bash -c 'echo "$EPOCHREALTIME" >"$0"; exec "$@"' "$work/t0" "$exe" --data-dir "$work/data" --windowed "$@" \
        >"$log" 2>&1 &
    game=$!
}

stop() {
    if [[ -n $game ]]; then
        kill "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
        game=""
    fi
}

running() {
    if ! kill -0 "$game" 2>/dev/null; then
        echo "the game is not running; its log:" >&2
        cat "$log" >&2
        exit 1
    fi
}

waitFor() { # pattern, seconds
    local i
    for ((i = 0; i < $2 * 20; ++i)); do
        grep -q -- "$1" "$log" 2>/dev/null && return 0
        kill -0 "$game" 2>/dev/null || break
        sleep 0.05
    done
    echo "the game did not log \"$1\"; its log:" >&2
    cat "$log" >&2
    return 1
}

startTime() {
    local exe=$1
    shift
    startX
    for ((r = 0; r < runs; ++r)); do
        launch "$exe" "$@"
        waitFor 'first frame of the scene "mainmenu" shown' 20
        local shown
        shown=$(sed -n 's/.*first frame of the scene "mainmenu" shown (system clock \([0-9.]*\) s).*/\1/p' "$log")
        awk -v a="$(cat "$work/t0")" -v b="$shown" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
        stop
    done | stats ms
}

rss() {
    local exe=$1 scene=$2
    shift 2
    startX
    for ((r = 0; r < runs; ++r)); do
        launch "$exe" --scene "$scene" "$@"
        waitFor "first frame of the scene \"$scene\" shown" 20
        sleep "$settle"
        running
        awk '/^VmRSS/ { printf "%.1f\n", $2 / 1024 }' "/proc/$game/status"
        stop
    done | stats MB
}

# A data folder with one profile whose saved game stands at the first board of level 14.
board() {
    local exe=$1 content=$2
    seed=$work/seed
    mkdir -p "$seed"
    printf '%s\n' '<?xml version="1.0"?>' \
        '<data language="en" counter="102" current="0000102"><profile name="Player" filename="0000102"><param name="mahjongstarted" value="1"/></profile></data>' \
        >"$seed/data"
    perl -0777 -ne 'print "<?xml version=\"1.0\"?>\n<game state=\"mahjong\"><level currentlayout=\"0\" background=\"14\" cutscene=\"\">$1</level><achievements/></game>\n" if /<level\b[^>]*>(.*)<\/level>/s' \
        "$content/levelmobile/14.xml" >"$seed/0000102"
    local settle=${SETTLE:-4} # the tiles fly in first
    rss "$exe" mahjong
    seed=""
}

# One line per thread: id, name, clock ticks of user plus system time, and nanoseconds on a
# CPU from schedstat (finer than the ticks). The name sits in parentheses and may hold spaces,
# so the fields are counted from after it.
sample() {
    local t stat name rest ns
    for t in /proc/"$game"/task/*; do
        stat=$(cat "$t/stat" 2>/dev/null) || continue
        ns=$(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0)
        name=${stat#*(}
        name=${name%)*}
        rest=${stat##*) }
        read -r -a f <<<"$rest"
        # after the name: state is field 3 of stat, utime 14 and stime 15
        echo "${t##*/} ${name// /_} $((f[11] + f[12])) $ns"
    done
}

idle() {
    local exe=$1
    shift
    startX
    for ((r = 0; r < runs; ++r)); do
        launch "$exe" "$@"
        sleep "$idleSettle"
        running
        sample >"$work/before"
        sleep "$window"
        running
        sample >"$work/after"
        stop
        # The threads that used any time go to standard error, the total on a CPU to the figures.
        awk -v window="$window" '
            NR == FNR { ns[$1] = $4; next }
            { run = ($4 - ns[$1]) / 1e9; total += run
              if (run >= 0.0005) printf "  thread %-16s %.4f s\n", $2, run > "/dev/stderr" }
            END { printf "%.4f\n", total }
        ' "$work/before" "$work/after"
    done | awk '{ print $1 * 1000 }' | stats "ms of CPU in ${window} s"
}

size() {
    local build=$1
    # Stripped, as the package installs it.
    cmake --install "$build" --prefix "$work/stage" --strip >/dev/null
    local share=$work/stage/share/mossbrook
    du -sb "$work/stage" | awk '{ printf "installed %.1f MB (%.1f MiB)\n", $1 / 1e6, $1 / 1048576 }'
    local part
    for part in "$work/stage/bin" "$share/content" "$share"/baked/* "$share"/baked/gfx/* "$work/stage/share/icons"; do
        [[ -d $part ]] && du -sb "$part" | awk -v p="${part#"$work/stage/"}" '{ printf "  %-36s %5.2f MB\n", p, $1 / 1e6 }'
    done
    return 0
}

case $what in
start) startTime "$@" ;;
rss) rss "$@" ;;
board) board "$@" ;;
idle) idle "$@" ;;
size) size "$1" ;;
all)
    build=$1
    exe=$build/game/mossbrook
    echo "start: $(startTime "$exe")"
    echo "rss at the main menu: $(rss "$exe" mainmenu)"
    echo "rss at the map: $(rss "$exe" map)"
    echo "rss at a 144-tile board: $(board "$exe" "$(dirname "$0")/../content")"
    echo "idle at the main menu: $(idle "$exe" --scene mainmenu 2>/dev/null)"
    size "$build"
    ;;
*) usage ;;
esac
