#!/usr/bin/env bash
# What an idle game costs: runs the real game on its own X server (Xvfb, 1280 x 1024, no GPU)
# and reads the game's CPU time from /proc over a stretch in which nobody touches it.
#
#   bench/idle_cpu.sh [battle|menu] [window|fullscreen] [SECONDS]
#
# battle (the default) idles in the first level's battle, menu at the main menu (the film
# before it skipped with Esc, which needs xdotool); window (the default) plays in an 800 x 600
# window, fullscreen full screen. With WM=1 a window manager (openbox) runs too. GAME names the program (default build/game/zelk). Prints one line:
# the share of one core, the number of threads and the X server's own share.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scene=${1:-battle}
mode=${2:-window}
seconds=${3:-20}
game=${GAME:-$root/build/game/zelk}
ticks=$(getconf CLK_TCK)

args=()
case $scene in
battle) args+=(--battle 1:1) ;;
menu) ;;
*) echo "idle_cpu.sh: the scene is battle or menu, not '$scene'" >&2; exit 2 ;;
esac
case $mode in
window) args+=(--windowed) ;;
fullscreen) ;;
*) echo "idle_cpu.sh: the mode is window or fullscreen, not '$mode'" >&2; exit 2 ;;
esac

# shellcheck source=bench/x_server.sh
source "$root/bench/x_server.sh"
# The game's temporary files go to a directory of this run, removed at the end.
bench_work idle-cpu
start_x_server

"$game" "${args[@]}" >/dev/null 2>&1 &
pid=$!
pids=("$pid" "${pids[@]}")
sleep 5 # loading and the first frames are not idle
if [ "$scene" = menu ]; then
    # The introduction film plays before the menu: Esc skips it (the pointer over the window
    # gives it the keyboard where no window manager does).
    xdotool mousemove 640 512 key Escape >/dev/null 2>&1 || true
    sleep 3
fi

cpu() { # cpu PID: user plus system time so far, in clock ticks
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}
audio_cpu() { # audio_cpu PID: the same for SDL's audio threads
    local t sum=0
    for t in /proc/"$1"/task/*; do
        case $(cat "$t/comm" 2>/dev/null) in
        SDLAudio*) sum=$((sum + $(awk '{ print $14 + $15 }' "$t/stat"))) ;;
        esac
    done
    echo "$sum"
}
kill -0 "$pid" 2>/dev/null || { echo "idle_cpu.sh: the game ended before the measurement" >&2; exit 1; }
game0=$(cpu "$pid")
audio0=$(audio_cpu "$pid")
server0=$(cpu "$server")
start=$(date +%s.%N)
sleep "$seconds"
game1=$(cpu "$pid")
audio1=$(audio_cpu "$pid")
server1=$(cpu "$server")
end=$(date +%s.%N)
threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")

awk -v g="$((game1 - game0))" -v au="$((audio1 - audio0))" -v s="$((server1 - server0))" \
    -v t="$ticks" -v a="$start" \
    -v b="$end" -v scene="$scene" -v mode="$mode" -v threads="$threads" 'BEGIN {
    wall = b - a
    printf "idle %s, %s: game %.1f%% of a core (%d threads, the audio thread %.1f%%), X server %.1f%%, over %.0f s\n",
        scene, mode, 100 * g / t / wall, threads, 100 * au / t / wall, 100 * s / t / wall, wall
}'
