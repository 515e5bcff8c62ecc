#!/usr/bin/env bash
# Records the kept replays again from their input (the bot's games of each arc, a game with
# F6 and F7), with the game of the build directory BUILD (default: build). Needed when the
# state digest gains a field: the replays then no longer match, by design.
#   tests/replays/record.sh [BUILD]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zelk-record-XXXXXX")
trap 'rm -rf "$work"' EXIT
# A private installation that links to the build's, so that F6 saves there and vanishes.
mkdir "$work/game"
for f in "$build/game"/*; do ln -s "$f" "$work/game/"; done
rm -f "$work/game/zelk" "$work/game/Saves" "$work/game/Replays" "$work/game"/*.ini
cp "$build/game/zelk" "$build/game"/*.ini "$work/game/"
# name, start, frames
while read -r name start frames; do
    "$work/game/zelk" --elements "$start" --seed 3 --input "$here/$name.input" --headless \
        --virtual-clock --frames "$frames" --record "$here/$name.replay"
    echo "$name.replay"
done <<'LIST'
bot-arc1-level2 1:2 3860
bot-arc2-level1 2:1 5374
bot-arc3-level1 3:1 5304
quick-save-and-load 1:2 4000
LIST
