#!/usr/bin/env bash
# CPU the game spends on a screen where nothing moves: starts it in a window under xvfb-run with a
# fresh data folder, lets it settle, then adds up user and system time of every thread over a
# fixed window.
#
#   bench/idle_cpu.sh <game binary> [game args]     e.g. build/rel/game/mossbrook --windowed --scene mainmenu
#
# WARMUP and WINDOW (seconds) override the defaults of 6 and 10.
set -euo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 <game binary> [game args]" >&2
    exit 2
fi
exe=$(readlink -f "$1")
shift
warmup=${WARMUP:-6}
window=${WINDOW:-10}

work=$(mktemp -d)
runner=""
game=""
cleanup() {
    if [[ -n $game ]] && kill -0 "$game" 2>/dev/null; then kill "$game"; fi
    if [[ -n $runner ]]; then wait "$runner" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/data"
xvfb-run -a -s "-screen 0 1920x1080x24" "$exe" --data-dir "$work/data" "$@" >"$work/game.log" 2>&1 &
runner=$!
sleep "$warmup"

# xvfb-run starts the game as its own child, beside the X server.
for p in $(pgrep -P "$runner" || true); do
    if [[ $(readlink -f "/proc/$p/exe" 2>/dev/null) == "$exe" ]]; then game=$p; fi
done
if [[ -z $game ]]; then
    echo "the game is not running after ${warmup} s; its log:" >&2
    cat "$work/game.log" >&2
    exit 1
fi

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

sample >"$work/before"
sleep "$window"
sample >"$work/after"

# Threads that used nothing (the GL driver's workers, mostly) are counted, not listed.
awk -v hz="$(getconf CLK_TCK)" -v window="$window" '
    NR == FNR { ticks[$1] = $3; ns[$1] = $4; next }
    { used = ($3 - ticks[$1]) / hz; run = ($4 - ns[$1]) / 1e9; total += used; totalRun += run
      if (run >= 0.0005 || used > 0) printf "%-8s %-16s %.3f s  (on a CPU %.4f s)\n", $1, $2, used, run
      else idle++ }
    END { if (idle) printf "%d more threads used under 0.0005 s\n", idle
          printf "total %.3f s of CPU in %d s  (on a CPU %.4f s)\n", total, window, totalRun }
' "$work/before" "$work/after"
