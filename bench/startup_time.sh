#!/usr/bin/env bash
# How long the game takes to start: from exec to the first frame of the main menu, on its own
# X server (Xvfb, 1280 x 1024, no GPU), in a window, full screen and headless, each RUNS
# times (default 10) from a private copy of the installation with the introduction film
# switched off. The moment is that of the menu frame's screenshot file appearing.
#
#   bench/startup_time.sh [RUNS]
#
# With WM=1 a window manager (openbox) runs too. GAME names the program (default
# build/game/zelk). Prints one line per mode: the median and the range in milliseconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
game=${GAME:-$root/build/game/zelk}

# shellcheck source=bench/x_server.sh
source "$root/bench/x_server.sh"
bench_work startup-time

# The installation: the program itself, its settings and links to everything else.
mkdir "$work/install"
for f in "$(dirname "$game")"/*; do
    case $(basename "$f") in
    zelk | *.ini) cp "$f" "$work/install/" ;;
    Saves | Screenshots | Dcp.ZPR) ;;
    *) ln -s "$f" "$work/install/" ;;
    esac
done
printf '"//ZELK Cinematics (1 on, 0 off)"\r\n0\r\n' >"$work/install/cinematics.ini"

start_x_server

# One start: milliseconds from exec to the menu's first frame (frame 2, after the loading
# screen's frame).
start_once() {
    local shot=$work/menu.png t0 t1 pid
    rm -f "$shot"
    t0=$(date +%s%N)
    "$work/install/zelk" "$@" --frames 4 --screenshot "2:$shot" >/dev/null 2>&1 &
    pid=$!
    while [ ! -e "$shot" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.002; done
    t1=$(date +%s%N)
    wait "$pid" || { echo "startup_time.sh: the game failed: $*" >&2; exit 1; }
    [ -e "$shot" ] || { echo "startup_time.sh: no menu frame: $*" >&2; exit 1; }
    echo $(((t1 - t0) / 1000000))
}

measure() { # measure NAME ARGS...: the line of one mode
    local name=$1 times=() i
    shift
    for ((i = 0; i < runs; i++)); do times+=("$(start_once "$@")"); done
    printf '%s\n' "${times[@]}" | sort -n | awk -v name="$name" '
        { t[NR] = $1 }
        END { printf "start-up %s: median %d ms (%d to %d) over %d runs\n", name,
                  t[int((NR + 1) / 2)], t[1], t[NR], NR }'
}

measure window --windowed
measure "full screen"
measure headless --headless
