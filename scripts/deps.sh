#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt that are not installed yet, and upgrades
# none that are. apt's output goes to a log in the build folder; this prints one line per step
# and, when a step fails, the end of the log.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "${PACKAGES_FILE:-$here/packages.txt}")
missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

mkdir -p "$build"
log="$(cd "$build" && pwd)/deps.log"
# The log as the user reaches it from where they are, when it lies below.
shown=$(realpath --relative-base="$PWD" "$log" 2>/dev/null || echo "$log")
: >"$log"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another apt at work (an update, another build) is waited for rather than failed on.
apt=(apt-get -y -q -o Dpkg::Use-Pty=0 -o DPkg::Lock::Timeout=600 --no-install-recommends --no-upgrade)

step() { # step TEXT COMMAND...: one line for the user, the command's output into the log
    local text=$1
    shift
    echo "$text (log: $shown)"
    echo "== $text: $*" >>"$log"
    if ! "$@" >>"$log" 2>&1; then
        echo "deps.sh: this step failed; the end of $shown:" >&2
        tail -n 25 "$log" >&2
        exit 1
    fi
}

count=${#missing[@]}
[ "$count" -eq 1 ] && noun=package || noun=packages
step "Updating the package lists" "${sudo[@]}" apt-get -q -o DPkg::Lock::Timeout=600 update
# apt keeps installed packages as they are unless a new one needs a newer version; say so.
plan=$("${apt[@]}" -s install "${missing[@]}" 2>>"$log" || true)
forced=$(awk '$1 == "Inst" && $3 ~ /^\[/ { print $2 }' <<<"$plan" | tr '\n' ' ')
[ -n "$forced" ] && echo "These installed packages must be upgraded for the new ones: $forced"
echo "== installing: ${missing[*]}" >>"$log"
step "Installing $count $noun" "${sudo[@]}" "${apt[@]}" install "${missing[@]}"
