#!/usr/bin/env bash
# The Debian package checked as a distribution would: lintian, appstreamcli and
# desktop-file-validate on what it holds; then installed into a temporary root with
# dpkg --root (no chroot: the package has no maintainer scripts, and the temporary root's own
# dpkg database knows nothing of the host's packages, so its dependencies are not checked
# there); the game run from that root headless by an unprivileged player; a second install
# over the first; and a purge, after which the root holds nothing but dpkg's own database.
#   check_package.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
# shellcheck source=scripts/installed_game.sh
source "$(dirname "$0")/../scripts/installed_game.sh"
installed_work package-test

# lintian: no errors; the warnings and notes left are the ones the README explains.
lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.txt")"
unexplained=$({ grep -E '^[WE]: ' "$work/lintian.txt" || true; } | awk '{print $3}' | sort -u |
    while read -r tag; do grep -q "\`$tag\`" "$(dirname "$0")/../README.md" || echo "$tag"; done)
[ -z "$unexplained" ] || fail "lintian tags that the README's packaging section does not explain: $unexplained
$(cat "$work/lintian.txt")"

contents=$work/contents
dpkg-deb -x "$deb" "$contents"
appstreamcli validate --no-net --explain "$contents"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.txt" 2>&1 ||
    fail "appstreamcli: $(cat "$work/appstream.txt")"
desktop-file-validate "$contents"/usr/share/applications/*.desktop ||
    fail "desktop-file-validate"
# The manual page renders without a warning.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$contents/usr/share/man/man6/zelk.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page: $warnings"
for f in usr/games/zelk usr/lib/games/zelk/libvistrel.so usr/share/games/zelk/leveldata.PCK \
    usr/share/games/zelk/zelkintroduction.avi usr/share/games/zelk/zelk.ini \
    usr/share/icons/hicolor/256x256/apps/zelk.png usr/share/doc/zelk/copyright \
    usr/share/doc/zelk/changelog.gz; do
    [ -f "$contents/$f" ] || fail "/$f is not in the package"
done
[ ! -e "$contents/usr/share/games/zelk/libvistrel.so" ] || fail "libvistrel.so is in the data"
# The dependencies on libraries, as dpkg-shlibdeps found them.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libavcodec59 libc6; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done

# A root of its own: dpkg's database and nothing else.
root=$work/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_root() {
    dpkg --root="$root" --log=/dev/null --force-depends --force-not-root "$@" >>"$work/dpkg.log" 2>&1 ||
        fail "dpkg $*: $(cat "$work/dpkg.log")"
}
snapshot() { (cd "$root" && find . ! -path './var/lib/dpkg*' | sort); }
snapshot >"$work/empty.txt"
dpkg_root --install "$deb"
[ "$(snapshot | wc -l)" -gt "$(wc -l <"$work/empty.txt")" ] || fail "nothing was installed"

# The player runs the installed game from that root.
player_home
play_installed "${as_player[@]}" "$root/usr/games/zelk"
cmp -s "$home/.config/zelk/zelk.ini" "$root/usr/share/games/zelk/zelk.ini" ||
    fail "zelk.ini was not copied to ~/.config/zelk"
check_player_files "$root" "$home/.local/share/zelk" ! -path "$root/var/lib/dpkg*"
# Root itself, who may write anywhere, keeps its files in the XDG folders too.
rm -rf "$home/.config" "$home/.local"
play_installed "$root/usr/games/zelk"
check_player_files "$root" "$home/.local/share/zelk" ! -path "$root/var/lib/dpkg*"

# Installed again over itself, then purged: nothing is left.
dpkg_root --install "$deb"
dpkg_root --purge zelk
left=$(snapshot | comm -13 "$work/empty.txt" -)
[ -z "$left" ] || fail "left behind after the removal: $left"
[ ! -e "$root/var/lib/dpkg/info/zelk.list" ] || fail "dpkg still lists zelk's files"
echo "package: $(basename "$deb") passes lintian, appstreamcli and desktop-file-validate, runs from a root of its own and leaves nothing behind"
