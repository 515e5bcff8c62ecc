#!/usr/bin/env bash
# cmake --install into a fresh prefix, then the installed game run by a player who cannot
# write the installation: it runs from there, and everything it writes goes to the player's
# XDG folders, the settings copied there from the installation on first start.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
# shellcheck source=scripts/installed_game.sh
source "$(dirname "$0")/../../scripts/installed_game.sh"
installed_work install-test

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "$(cat "$work/install.log")"
game=$prefix/lib/zelk
[ -L "$prefix/bin/zelk" ] && [ "$(readlink -f "$prefix/bin/zelk")" = "$game/zelk" ] ||
    fail "bin/zelk does not lead to the installed game"
for f in zelk.ini cinematics.ini leveldata.PCK maps.pck interface.pck; do
    [ -f "$game/$f" ] || fail "$f is not installed"
done
for f in Saves Screenshots Dcp.ZPR; do
    [ ! -e "$game/$f" ] || fail "the build's $f is installed"
done
cmp -s "$game/zelk.ini" "$build/defaults/zelk.ini" || fail "zelk.ini is not the default"
desktop=$prefix/share/applications/example.zelk.zelk.desktop
grep -qx "Exec=$prefix/bin/zelk" "$desktop" || fail "the desktop entry starts $(grep Exec "$desktop")"
grep -qx "Icon=zelk" "$desktop" || fail "the desktop entry has no icon"
grep -q '^\.SH OPTIONS' "$prefix/share/man/man6/zelk.6" || fail "the manual page is not installed"
icon=$prefix/share/icons/hicolor/256x256/apps/zelk.png
# A PNG of 256 x 256 with transparency (colour type 6).
header=$(od -An -tx1 -j12 -N14 "$icon" | tr -d ' \n')
[ "${header:0:26}" = "49484452000001000000010008" ] || fail "the icon is not a 256 x 256 PNG: $header"
[ "${header:26:2}" = "06" ] || fail "the icon has no transparency: $header"

# The player: an ordinary user when this runs as root, otherwise this user with the
# installation made read-only.
player_home
[ "$(id -u)" -eq 0 ] || chmod -R a-w "$prefix"
run() { play_installed XDG_DATA_HOME="$home/data" "${as_player[@]}" "$prefix/bin/zelk"; }
run
config=$home/.config/zelk
data=$home/data/zelk
cmp -s "$config/zelk.ini" "$game/zelk.ini" || fail "zelk.ini was not copied to $config"
cmp -s "$config/cinematics.ini" "$game/cinematics.ini" || fail "cinematics.ini was not copied"
check_player_files "$prefix" "$data"
[ ! -e "$data/Dcp.ZPR" ] || fail "the temporary-file list was left in $data"

# The player's own settings stay theirs on the next start.
printf '"//ZELK Startup Information"\r\n0\r\n1\r\n1\r\n1\r\n1\r\n' >"$config/zelk.ini"
run
grep -q $'^0\r$' "$config/zelk.ini" || fail "the player's settings were replaced"
echo "install: the installed game runs and keeps the player's files in the XDG folders"
