#!/usr/bin/env bash
# Checks the include rules of the source folders (see ARCHITECTURE.md's table of floors): each
# folder includes only the folders listed for it, and only the platform and the video library
# include SDL. Prints every include that breaks a rule; fails when there is one. A folder of
# src/ that is not listed is an error too, so that a new folder gets its floor.
set -euo pipefail
src=$(cd "$(dirname "$0")/../src" && pwd)

below_interface="core platform world pack battle opponent render media input"
declare -A allowed=(
    [core]=""
    [platform]="core"
    [world]="core"
    [pack]="core platform"
    [battle]="core world"
    [opponent]="core world battle"
    [render]="core platform world pack battle"
    [media]="core platform world pack render vistrel"
    [input]="platform world"
    [interface]="$below_interface"
    [screens]="$below_interface interface"
    [shell]="$below_interface interface screens"
    [app]="$below_interface interface screens shell"
    [vistrel]=""
)

status=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    if [ -z "${allowed[$folder]+set}" ]; then
        echo "$folder/: a folder without a floor; give it one here and in ARCHITECTURE.md"
        status=1
    fi
done
for folder in "${!allowed[@]}"; do
    [ -d "$src/$folder" ] || continue
    while IFS= read -r line; do
        file=${line%%:*}
        target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$line")
        [ "$target" = "$folder" ] && continue
        if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
            echo "${file#"$src"/}: $folder/ may not include $target/ (${line#*:})"
            status=1
        fi
    done < <(grep -rHE '^\s*#\s*include "[a-z_]+/' "$src/$folder" || true)
done

while IFS= read -r line; do
    file=${line%%:*}
    echo "${file#"$src"/}: only platform/ and vistrel/ include SDL (${line#*:})"
    status=1
done < <(grep -rHE '^\s*#\s*include [<"]SDL' "$src" | grep -vE "^$src/(platform|vistrel)/" || true)

exit $status
