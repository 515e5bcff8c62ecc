#!/usr/bin/env bash
# Checks the include rules of the source folders (see ARCHITECTURE.md): each folder of the
# lower floors includes only the folders listed for it, and only the platform and the video
# library include SDL. Prints every include that breaks a rule; fails when there is one.
set -euo pipefail
src=$(cd "$(dirname "$0")/../src" && pwd)

declare -A allowed=(
    [core]=""
    [platform]="core"
    [world]="core"
    [battle]="core world"
    [opponent]="core world battle"
    [pack]="core platform"
)

status=0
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
