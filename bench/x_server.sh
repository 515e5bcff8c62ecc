# shellcheck shell=bash
# Sourced by the bench scripts that run the real game on an X server of their own.
#
#   bench_work NAME     a temporary directory of this run in $work, which is the game's TMPDIR
#                       too; at the end every process in $pids is ended and $work removed
#   start_x_server      Xvfb (1280 x 1024, no GPU) on a free display, DISPLAY exported and
#                       $server its process; with WM=1 a window manager (openbox) runs too
#
# The scripts add their own processes to $pids; the first are ended first.
pids=()

bench_work() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/$1-XXXXXX")
    export TMPDIR=$work
    trap bench_cleanup EXIT
}

bench_cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}

start_x_server() {
    local fd display
    # The X server picks a free display number and writes it to the pipe when it is ready.
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    server=$!
    pids+=("$server")
    read -r -t 10 -u "$fd" display || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
    export DISPLAY=:$display
    if [ "${WM:-0}" = 1 ]; then
        openbox >/dev/null 2>&1 &
        pids+=("$!")
        sleep 1
    fi
}
