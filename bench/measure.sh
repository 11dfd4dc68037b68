#!/usr/bin/env bash
# Desktop figures of the game on this machine, each over RUNS runs (default 7), printed as median,
# minimum and maximum:
#
#   bench/measure.sh start <game> [game args]  exec to the first frame that shows the main menu's title
#                                              (and its buttons in the build that has them), in ms
#   bench/measure.sh phases <game> [game args]  where the start's time goes: exec to each step of it, in
#                                              ms (medians), from the game's log lines as they arrive
#   bench/measure.sh rss   <game> <scene> [game args]  resident memory SETTLE seconds after the
#                                              scene's first frame (default 1), in MB
#   bench/measure.sh board <game> <content> [game args]  resident memory at the campaign's 144-tile
#                                              board (level 14's first), resumed from a saved game, in MB
#   bench/measure.sh idle  <game> [game args]  CPU of a still screen over WINDOW seconds (default 10)
#   bench/measure.sh idle-board <game> <content> [game args]  the same at the 144-tile board above
#   bench/measure.sh size  <build folder>      installed size of a staging install, in MB, with its parts
#   bench/measure.sh all   <build folder>      all four, the game from the build folder
#   bench/measure.sh peers <build folder> [game]  the game beside GNOME Mahjongg and KMahjongg in one run, all
#                                              timed from outside: exec to the first drawn frame (X events),
#                                              resident memory and idle CPU, installed size, ratios ours/peer;
#                                              installs the two (apt-get) when they are missing
#
# The game runs in a window on a virtual 1920 x 1080 screen (one Xvfb for all runs), each run on a
# fresh data folder, so every start is a first start. The start time is the game's own log line
# for the first shown frame that draws the main menu's title, "Frame shown: main menu title ...
# (system clock ...)", against the system clock taken just before exec. Idle waits IDLE_SETTLE
# seconds (default 6) before it counts.
set -euo pipefail

runs=${RUNS:-7}
settle=${SETTLE:-1}
idleSettle=${IDLE_SETTLE:-6}
window=${WINDOW:-10}

usage() {
    sed -n '2,25p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
[[ $# -ge 2 ]] || usage
what=$1
shift

work=$(mktemp -d)
xpid=""
game=""
busPid=""
cleanup() {
    if [[ -n $busPid ]]; then kill "$busPid" 2>/dev/null || true; fi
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
        waitFor 'Frame shown: main menu title.*(system clock [0-9.]* s)' 20
        local shown
        shown=$(sed -n 's/.*Frame shown: main menu title.* (system clock \([0-9.]*\) s).*/\1/p' "$log")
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

# The steps of a start, each the first log line that matches, timed as it arrives (the log goes
# unbuffered to standard error): the window and its renderer, the game's start-up done, the
# first frame of "init", of "mainmenu", and the first that shows the title.
phaseNames=("renderer ready" "game start-up done" "first frame of init" "first frame of mainmenu" "title shown")
phasePatterns=(" Renderer: [a-z0-9_]* (" "GameScript: start-up: done" 'scene "init" shown' 'scene "mainmenu" shown' "Frame shown: main menu title")
phases() {
    local exe=$1
    shift
    startX
    local r i
    for ((r = 0; r < runs; ++r)); do
        rm -rf "$work/data"
        mkdir "$work/data"
        log=$work/game.log
        bash -c 'echo "$EPOCHREALTIME" >"$0"; exec "$@"' "$work/t0" "$exe" --data-dir "$work/data" --windowed "$@" 2>&1 |
            perl -MTime::HiRes=time -ne '$| = 1; printf "%.6f %s", time, $_' >"$log" &
        local pipe=$! tries
        game=""
        for ((tries = 0; tries < 400; ++tries)); do
            game=$(pgrep -f -- "--data-dir $work/data --windowed" | head -1 || true)
            [[ -n $game ]] && break
            sleep 0.005
        done
        waitFor 'Frame shown: main menu title' 20
        stop
        wait "$pipe" 2>/dev/null || true
        local t0
        t0=$(cat "$work/t0")
        for ((i = 0; i < ${#phasePatterns[@]}; ++i)); do
            { grep -m1 -- "${phasePatterns[i]}" "$log" || true; } | awk -v t0="$t0" -v i="$i" '{ printf "%d %.1f\n", i, ($1 - t0) * 1000 }'
        done
    done >"$work/phases"
    for ((i = 0; i < ${#phaseNames[@]}; ++i)); do
        printf '  %-26s %s\n' "${phaseNames[i]}" "$(awk -v i="$i" '$1 == i { print $2 }' "$work/phases" | stats ms)"
    done
}

# A data folder with one profile whose saved game stands at the first board of level 14.
boardSeed() { # content folder
    local content=$1
    seed=$work/seed
    mkdir -p "$seed"
    printf '%s\n' '<?xml version="1.0"?>' \
        '<data language="en" counter="102" current="0000102"><profile name="Player" filename="0000102"><param name="mahjongstarted" value="1"/></profile></data>' \
        >"$seed/data"
    perl -0777 -ne 'print "<?xml version=\"1.0\"?>\n<game state=\"mahjong\"><level currentlayout=\"0\" background=\"14\" cutscene=\"\">$1</level><achievements/></game>\n" if /<level\b[^>]*>(.*)<\/level>/s' \
        "$content/levelmobile/14.xml" >"$seed/0000102"
}

board() {
    local exe=$1
    boardSeed "$2"
    shift 2
    local settle=${SETTLE:-4} # the tiles fly in first
    rss "$exe" mahjong "$@"
    seed=""
}

idleBoard() {
    local exe=$1
    boardSeed "$2"
    shift 2
    idle "$exe" --scene mahjong "$@"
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

# The peers, run as black boxes: each one's start is timed by an X client that watches the
# display (bench/xwatch/first_frame.cpp: the first window's map, then the first change to it after
# which it holds a picture), and the same watcher times our game for the comparison.
peerPackages=(gnome-mahjongg kmahjongg)
# What each peer's package brings of its own besides the program: its tiles, layouts and library.
peerOwnPackages=("gnome-mahjongg" "kmahjongg kdegames-mahjongg-data-kf5 libkf5kmahjongglib5")
peerCommands=(/usr/games/gnome-mahjongg /usr/games/kmahjongg)
peerNames=("GNOME Mahjongg" "KMahjongg")

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

ensurePeers() {
    local missing=() p
    # the watcher's header and the session bus the KDE game needs
    for p in "${peerPackages[@]}" libxdamage-dev dbus-daemon; do installed "$p" || missing+=("$p"); done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "installing ${missing[*]}" >&2
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2 ||
        { "${sudo[@]}" apt-get update -q >&2 && "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2; }
}

buildWatcher() {
    c++ -std=c++20 -O2 -o "$work/first_frame" "$(dirname "$0")/xwatch/first_frame.cpp" -lXdamage -lXfixes -lX11
}

# One session bus for every program of the run, as a desktop has.
startBus() {
    local out
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
    export DBUS_SESSION_BUS_ADDRESS
    busPid=$(sed -n 2p <<<"$out")
}

# One first start of a program (its arguments) under the watcher, with a fresh home folder and a
# fresh data folder for our game: prints the map and the first drawn frame in ms after exec, the
# resident memory in MB IDLE_SETTLE seconds after exec and the CPU in ms over the next WINDOW
# seconds.
watchedRun() {
    rm -rf "$work/home" "$work/data"
    mkdir -p "$work/home/run" "$work/data"
    chmod 700 "$work/home/run"
    log=$work/game.log
    "$work/first_frame" 20 >"$work/watch" 2>&1 &
    local watcher=$! i
    for ((i = 0; i < 500; ++i)); do
        grep -q ready "$work/watch" && break
        sleep 0.01
    done
    HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
        XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/home/run \
        bash -c 'echo "$EPOCHREALTIME" >"$0"; exec "$@"' "$work/t0" "$@" >"$log" 2>&1 &
    game=$!
    if ! wait "$watcher"; then
        echo "nothing drawn by $1; its log:" >&2
        cat "$work/watch" "$log" >&2
        exit 1
    fi
    local t0
    t0=$(cat "$work/t0")
    sleep "$(awk -v t0="$t0" -v s="$idleSettle" -v now="$EPOCHREALTIME" 'BEGIN { d = t0 + s - now; print (d > 0 ? d : 0) }')"
    running
    local rss
    rss=$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$game/status")
    sample >"$work/before"
    sleep "$window"
    running
    sample >"$work/after"
    stop
    local cpu
    cpu=$(awk 'NR == FNR { ns[$1] = $4; next } { total += $4 - ns[$1] } END { printf "%.1f", total / 1e6 }' \
        "$work/before" "$work/after")
    awk -v t0="$t0" -v rss="$rss" -v cpu="$cpu" '$1 == "map" { m = ($2 - t0) * 1000 } $1 == "drawn" { d = ($2 - t0) * 1000 }
        END { printf "%.1f %.1f %s %s\n", m, d, rss, cpu }' "$work/watch"
}

median() { # column
    awk -v c="$1" '{ print $c }' | sort -g | awk '{ v[NR] = $1 } END { printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
range() { # column
    awk -v c="$1" '{ print $c }' | sort -g | awk '{ v[NR] = $1 } END { printf "%.1f-%.1f", v[1], v[NR] }'
}

peers() {
    local build=$1 exe=${2:-$1/game/mossbrook}
    ensurePeers
    startX
    buildWatcher
    startBus
    local names=("Mossbrook" "${peerNames[@]}") i r
    local commands=("$exe --data-dir $work/data --windowed" "${peerCommands[@]}")
    # Sizes: our staging install; a peer's package, and with the packages of its own data.
    local sizes=("$(size "$build" | awk 'NR == 1 { print $2 }')")
    for ((i = 0; i < ${#peerPackages[@]}; ++i)); do
        local own=0 p
        for p in ${peerOwnPackages[i]}; do own=$((own + $(dpkg-query -W -f='${Installed-Size}' "$p"))); done
        sizes+=("$(dpkg-query -W -f='${Installed-Size}' "${peerPackages[i]}" | awk '{ printf "%.1f", $1 * 1024 / 1e6 }')/$(awk -v k="$own" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }')")
    done
    # The programs take turns, run by run, so a change in the machine's load meets all of them.
    for ((r = 0; r < runs; ++r)); do
        for ((i = 0; i < ${#names[@]}; ++i)); do
            # shellcheck disable=SC2086 # the command line is split on purpose
            watchedRun ${commands[i]} >>"$work/peer$i"
        done
    done
    printf '%-16s %-22s %-22s %-20s %-22s %s\n' "" "first drawn frame, ms" "window mapped, ms" "resident memory, MB" \
        "CPU in ${window} s, ms" "installed, MB"
    for ((i = 0; i < ${#names[@]}; ++i)); do
        printf '%-16s %-22s %-22s %-20s %-22s %s\n' "${names[i]}" \
            "$(median 2 <"$work/peer$i") ($(range 2 <"$work/peer$i"))" \
            "$(median 1 <"$work/peer$i") ($(range 1 <"$work/peer$i"))" \
            "$(median 3 <"$work/peer$i") ($(range 3 <"$work/peer$i"))" \
            "$(median 4 <"$work/peer$i") ($(range 4 <"$work/peer$i"))" "${sizes[i]}"
    done
    echo "ours / peer (medians; installed: against the package, and with its own data):"
    for ((i = 1; i < ${#names[@]}; ++i)); do
        awk -v n="${names[i]}" -v f0="$(median 2 <"$work/peer0")" -v f="$(median 2 <"$work/peer$i")" \
            -v m0="$(median 3 <"$work/peer0")" -v m="$(median 3 <"$work/peer$i")" \
            -v c0="$(median 4 <"$work/peer0")" -v c="$(median 4 <"$work/peer$i")" \
            -v s0="${sizes[0]}" -v s="${sizes[i]}" 'BEGIN {
                split(s, p, "/")
                printf "  %-14s first frame %.2f, memory %.2f, CPU %s, installed %.2f / %.2f\n", n, f0 / f, m0 / m,
                    (c > 0 ? sprintf("%.2f", c0 / c) : "(peer 0)"), s0 / p[1], s0 / p[2] }'
    done
    echo "($runs runs each, taking turns; medians with the range)"
}

case $what in
start) startTime "$@" ;;
phases) phases "$@" ;;
rss) rss "$@" ;;
board) board "$@" ;;
idle) idle "$@" ;;
idle-board) idleBoard "$@" ;;
size) size "$1" ;;
all)
    build=$1
    exe=$build/game/mossbrook
    echo "start: $(startTime "$exe")"
    echo "rss at the main menu: $(rss "$exe" mainmenu)"
    echo "rss at the map: $(rss "$exe" map)"
    echo "rss at a 144-tile board: $(board "$exe" "$(dirname "$0")/../content")"
    echo "idle at the main menu: $(idle "$exe" --scene mainmenu 2>/dev/null)"
    echo "idle at the map: $(idle "$exe" --scene map 2>/dev/null)"
    echo "idle at a 144-tile board: $(idleBoard "$exe" "$(dirname "$0")/../content" 2>/dev/null)"
    size "$build"
    ;;
peers) peers "$@" ;;
*) usage ;;
esac
