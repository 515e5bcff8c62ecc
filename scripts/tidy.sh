#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over every source file of src/ and tools/ (and the
# headers they include from there), as compiled by the plain build in BUILD_DIR (default:
# build; scripts/build.sh writes its compile_commands.json), one job per core. Any finding
# fails the run. TIDY_FOLDERS='src|tools|tests' checks the tests as well (not clean yet, and
# twice the time).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy.sh: $build/compile_commands.json is missing: run scripts/build.sh first" >&2
    exit 1
fi
# A unity build compiles a test executable's files through a generated file that includes
# them: clang-tidy checks each of them with that file's command, from a database of its own.
db=$build
if grep -q '/Unity/unity_[0-9]*_cxx\.cxx"' "$build/compile_commands.json"; then
    db=$build/tidy-database
    mkdir -p "$db"
    python3 - "$build/compile_commands.json" "$db/compile_commands.json" <<'PYTHON'
import json, re, sys
entries = []
for entry in json.load(open(sys.argv[1])):
    if not re.search(r"/Unity/unity_\d+_cxx\.cxx$", entry["file"]):
        entries.append(entry)
        continue
    for source in re.findall(r'^#include "(.*)"$', open(entry["file"]).read(), re.M):
        entries.append(dict(entry, file=source, command=entry["command"].replace(entry["file"], source)))
json.dump(entries, open(sys.argv[2], "w"), indent=1)
PYTHON
fi
# The generated sources the build writes are not checked, only the files of the repository.
run-clang-tidy -quiet -p "$db" -j "$(nproc)" "^$root/(${TIDY_FOLDERS:-src|tools})/" \
    > "$build/tidy.log" 2>&1 || {
    # The findings without their colours, each once (a header's come once per includer).
    sed 's/\x1b\[[0-9;]*m//g' "$build/tidy.log" | grep -E 'warning:|error:' | sort -u >&2 ||
        tail -n 40 "$build/tidy.log" >&2
    echo "tidy.sh: clang-tidy found the faults above (the whole output: $build/tidy.log)" >&2
    exit 1
}
