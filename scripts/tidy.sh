#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy (tests/.clang-tidy for the tests) over every source
# file of src/, tools/ and tests/ (and the headers they include from there), as compiled by the
# plain build in BUILD_DIR (default: build; scripts/build.sh writes its compile_commands.json),
# one job per core. Any finding fails the run. TIDY_FOLDERS names the folders to check instead,
# e.g. TIDY_FOLDERS='src|tools'.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy.sh: $build/compile_commands.json is missing: run scripts/build.sh first" >&2
    exit 1
fi
# The generated sources the build writes are not checked, only the files of the repository.
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "^$root/(${TIDY_FOLDERS:-src|tools|tests})/" \
    > "$build/tidy.log" 2>&1 || {
    # The findings without their colours, each once (a header's come once per includer).
    sed 's/\x1b\[[0-9;]*m//g' "$build/tidy.log" | grep -E 'warning:|error:' | sort -u >&2 ||
        tail -n 40 "$build/tidy.log" >&2
    echo "tidy.sh: clang-tidy found the faults above (the whole output: $build/tidy.log)" >&2
    exit 1
}
