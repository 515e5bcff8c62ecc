#!/usr/bin/env bash
# Runs scripts/deps.sh against stand-ins for dpkg-query, apt-get, id and sudo, and checks what
# it prints, what it asks apt for and what it does when apt fails.
set -euo pipefail
deps=$1/scripts/deps.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/deps-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL ($case): $*" >&2
    exit 1
}

mkdir -p "$work/bin"
printf 'first\nsecond\n# a comment\n\nthird\n' >"$work/packages.txt"
# dpkg-query: the packages named in $INSTALLED are installed.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
for p in $INSTALLED; do [ "$p" = "${!#}" ] && { printf 'install ok installed'; exit 0; }; done
exit 1
STUB
# apt-get: records its arguments; a simulation prints $SIMULATION; a real install prints many
# lines and fails when $APT_FAILS is set.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$CALLS"
if [[ " $* " == *" -s "* ]]; then printf '%b' "${SIMULATION:-}"; exit 0; fi
for i in $(seq 1 200); do echo "Unpacking line $i"; done
if [ -n "${APT_FAILS:-}" ] && [ "${!#}" != update ] && [ "$1" != update ]; then
    echo "E: Unable to locate package third"; exit 100
fi
exit 0
STUB
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
printf '#!/bin/sh\necho sudo >>"$CALLS"\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin"/*

run() { # run: deps.sh in a fresh build folder; sets out, err, status
    rm -rf "$work/build" "$work/calls"
    : >"$work/calls"
    set +e
    out=$(cd "$work" && PATH="$work/bin:$PATH" CALLS="$work/calls" BUILD_DIR="$work/build" \
        PACKAGES_FILE="$work/packages.txt" "$deps" 2>"$work/err")
    status=$?
    set -e
    err=$(cat "$work/err")
}

case="everything installed"
INSTALLED="first second third" run
[ $status -eq 0 ] || fail "exit status $status"
[ -z "$out$err" ] || fail "printed: $out$err"
[ ! -s "$work/calls" ] || fail "called apt: $(cat "$work/calls")"

case="two missing"
INSTALLED="second" run
[ $status -eq 0 ] || fail "exit status $status: $err"
expected="Updating the package lists (log: build/deps.log)
Installing 2 packages (log: build/deps.log)"
[ "$out" = "$expected" ] || fail "printed: $out"
grep -q -- '--no-upgrade' "$work/calls" || fail "install without --no-upgrade: $(cat "$work/calls")"
grep -E -q 'install first third$' "$work/calls" || fail "asked for: $(cat "$work/calls")"
grep -q sudo "$work/calls" || fail "not through sudo for a user who is not root"
grep -q 'Unpacking line 200' "$work/build/deps.log" || fail "apt's output is not in the log"

case="an installed package must be upgraded"
INSTALLED="second" SIMULATION='Inst libold [1.0] (1.1 Debian:12)\nInst first (2.0 Debian:12)\n' run
[ $status -eq 0 ] || fail "exit status $status: $err"
grep -q '^These installed packages must be upgraded for the new ones: libold $' <<<"$out" ||
    fail "printed: $out"
grep -q 'first' <<<"$(grep upgraded <<<"$out")" && fail "a new package is called an upgrade"

case="apt fails"
INSTALLED="" APT_FAILS=1 run
[ $status -ne 0 ] || fail "exit status 0"
grep -q 'E: Unable to locate package third' <<<"$err" || fail "the log's end is not shown: $err"
[ "$(wc -l <<<"$err")" -lt 40 ] || fail "printed the whole log"
echo "deps.sh: all cases pass"
