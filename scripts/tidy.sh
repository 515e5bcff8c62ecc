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
# clang-tidy reads the build's commands as the compiler ran them, from a database of its own
# that holds the files to check: GCC's precompiled header is not clang's (the header is read
# as text, from a copy without the compiled one beside it), and the files of a unity batch
# are checked together, through a copy of the batch the build compiles (as fast as checking
# one of them: most of the time goes on the headers they share), placed in the database's
# copy of the source tree's folders with their .clang-tidy files, so that the batch's files
# are checked with their own folder's settings. The generated sources the build writes are
# not checked, only the files of the repository.
db=$build/tidy-database
rm -rf "$db"
mkdir -p "$db"
python3 - "$build/compile_commands.json" "$db" "$root" "${TIDY_FOLDERS:-src|tools|tests}" <<'PYTHON'
import hashlib, json, os, re, shutil, sys
built, db, root, folders = sys.argv[1:]
folders = re.compile("^" + re.escape(root) + "/(" + folders + ")/")
entries = []
for entry in json.load(open(built)):
    command = entry["command"].replace(" -Winvalid-pch", "")
    for header in set(re.findall(r" -include (\S+/cmake_pch\.hxx)\b", command)):
        folder = hashlib.md5(header.encode()).hexdigest()[:12]
        copy = os.path.join(db, "pch", folder, "cmake_pch.hxx")
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        shutil.copyfile(header, copy)
        command = command.replace(" -include " + header, " -include " + copy)
    file = entry["file"]
    if not re.search(r"/Unity/unity_\d+_cxx\.cxx$", file):
        if folders.match(file):
            entries.append(dict(entry, command=command))
        continue
    sources = re.findall(r'^#include "(.*)"$', open(file).read(), re.M)
    if not sources or not any(folders.match(source) for source in sources):
        continue
    # The batch's copy in its first file's folder, below the copies of the .clang-tidy files
    # from the root down to that folder.
    where = os.path.relpath(os.path.dirname(sources[0]), root)
    parts = [] if where == "." else where.split(os.sep)
    for depth in range(len(parts) + 1):
        config = os.path.join(root, *parts[:depth], ".clang-tidy")
        if os.path.exists(config):
            os.makedirs(os.path.join(db, "tree", *parts[:depth]), exist_ok=True)
            shutil.copyfile(config, os.path.join(db, "tree", *parts[:depth], ".clang-tidy"))
    name = hashlib.md5(file.encode()).hexdigest()[:12] + "_" + os.path.basename(file)
    copy = os.path.join(db, "tree", *parts, name)
    os.makedirs(os.path.dirname(copy), exist_ok=True)
    shutil.copyfile(file, copy)
    entries.append(dict(entry, file=copy, command=command.replace(file, copy)))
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
