#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over every source file of src/ and tools/ (and the
# headers they include from there), as compiled by the plain build in BUILD_DIR (default:
# build; scripts/build.sh writes its compile_commands.json), one job per core. Any finding
# fails the run. TIDY_FOLDERS='src|tools|tests' checks the tests as well (not clean yet).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy.sh: $build/compile_commands.json is missing: run scripts/build.sh first" >&2
    exit 1
fi
# clang-tidy reads the build's commands as the compiler ran them, from a database of its own
# that holds the files to check: GCC's precompiled header is not clang's (the header is read
# as text, from a copy without the compiled one beside it), and the files of a unity batch
# are checked together, through the batch the build compiles (as fast as checking one of
# them: most of the time goes on the headers they share). The generated sources the build
# writes are not checked, only the files of the repository.
db=$build/tidy-database
mkdir -p "$db"
python3 - "$build/compile_commands.json" "$db" "^$root/(${TIDY_FOLDERS:-src|tools})/" <<'PYTHON'
import hashlib, json, os, re, shutil, sys
built, db, folders = sys.argv[1], sys.argv[2], re.compile(sys.argv[3])
entries = []
for entry in json.load(open(built)):
    if re.search(r"/Unity/unity_\d+_cxx\.cxx$", entry["file"]):
        sources = re.findall(r'^#include "(.*)"$', open(entry["file"]).read(), re.M)
    else:
        sources = [entry["file"]]
    if not any(folders.match(source) for source in sources):
        continue
    command = entry["command"].replace(" -Winvalid-pch", "")
    for header in set(re.findall(r" -include (\S+/cmake_pch\.hxx)\b", command)):
        folder = hashlib.md5(header.encode()).hexdigest()[:12]
        copy = os.path.join(db, "pch", folder, "cmake_pch.hxx")
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        shutil.copyfile(header, copy)
        command = command.replace(" -include " + header, " -include " + copy)
    entries.append(dict(entry, command=command))
json.dump(entries, open(os.path.join(db, "compile_commands.json"), "w"), indent=1)
PYTHON
run-clang-tidy -quiet -p "$db" -j "$(nproc)" \
    > "$build/tidy.log" 2>&1 || {
    # The findings without their colours, each once (a header's come once per includer).
    sed 's/\x1b\[[0-9;]*m//g' "$build/tidy.log" | grep -E 'warning:|error:' | sort -u >&2 ||
        tail -n 40 "$build/tidy.log" >&2
    echo "tidy.sh: clang-tidy found the faults above (the whole output: $build/tidy.log)" >&2
    exit 1
}
