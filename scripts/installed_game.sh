# shellcheck shell=bash disable=SC2034 # $as_player is for the scripts that source this
# Sourced by the checks that run an installed game as a player would:
# tests/app/install_test.sh (after cmake --install) and packaging/check_package.sh (after
# dpkg --install).
#
#   installed_work NAME   $work, a new directory below /tmp itself (so that the unprivileged
#                         player can reach it), removed at the end
#   fail MESSAGE          says FAIL: MESSAGE and ends the check
#   player_home           the player's home $home with its temporary folder $home/tmp; when
#                         this runs as root (who may write anywhere) it belongs to nobody and
#                         $as_player runs a command as nobody, otherwise $as_player is empty;
#                         $input, a script that saves a screenshot (F12) and the game (F6); and
#                         the moment before the game runs ($work/before)
#   play_installed [VAR=VALUE]... COMMAND...
#                         the game COMMAND with nothing in its environment but PATH, HOME,
#                         TMPDIR and the VARs: 40 frames of level 1:1 headless with $input
#   check_player_files INSTALLATION DATA [FIND TEST]...
#                         the screenshot and the saved game in DATA, nothing written into
#                         INSTALLATION (but what the FIND TESTs leave out) since the game first
#                         ran, nothing left in the temporary folder

installed_work() {
    work=$(mktemp -d "/tmp/$1-XXXXXX")
    chmod 755 "$work"
    trap 'rm -rf "$work"' EXIT
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

player_home() {
    home=$work/home
    mkdir -p "$home/tmp"
    as_player=()
    if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody "$home"
        as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    input=$work/input.txt
    printf '20 key F12 down\n21 key F12 up\n25 key F6 down\n26 key F6 up\n' >"$input"
    chmod 644 "$input"
    touch "$work/before"
}

play_installed() {
    env -i PATH=/usr/bin:/bin HOME="$home" TMPDIR="$home/tmp" "$@" --headless --virtual-clock \
        --battle 1:1 --frames 40 --input "$input" >"$work/game.log" 2>&1 ||
        fail "the installed game failed: $(cat "$work/game.log")"
}

check_player_files() {
    local installation=$1 data=$2 written
    shift 2
    ls "$data"/Screenshots/zelk-*.png >/dev/null 2>&1 || fail "no screenshot in $data/Screenshots"
    [ -f "$data/Saves/save001.sav" ] || fail "no saved game in $data/Saves"
    written=$(find "$installation" -newer "$work/before" "$@" | head -5)
    [ -z "$written" ] || fail "the game wrote into its installation: $written"
    [ -z "$(ls -A "$home/tmp")" ] || fail "left in the temporary directory: $(ls -A "$home/tmp")"
}
