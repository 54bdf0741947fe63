#!/usr/bin/env bash
# The Debian package installs into a clean Debian 12 root (see
# ../publish/bundle/clean-root.sh) with apt, pulling what it needs from the
# archive; the installed programs answer --version, the installed Glimmora
# plays the demo show (its first picture on the screen, its sound on the sink),
# the desktop and MIME databases learn the suite's entries and types, and
# `apt-get remove` leaves no file of the package behind.
#   installed-package.sh BUILD_DIR
# Works on a copy of the kept root; exit 77 (skipped, with the reason) where
# the root cannot be made.
set -euo pipefail
build=$(realpath "$1")
src=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../publish/bundle/clean-root.sh
source "$src/tests/publish/bundle/clean-root.sh"

work=$(mktemp -d /tmp/glimm-package-XXXXXX)
cleanup() {
    stop_root_player
    rm -rf "$work"
}
trap cleanup EXIT

cmake --build "$build" --target package >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "the package was not made"; }
deb=$(ls "$build"/glimmora_*_amd64.deb)
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB"

# A copy of the kept root, so every run starts clean; downloaded packages are
# kept beside the root for the next run.
copy="$work/root"
cp -a "$root" "$copy"
archives="$cache/apt-archives"
mkdir -p "$archives/partial"
cp "$deb" "$copy/tmp/"
in_root() { # in_root COMMAND: a shell command line inside the copy, with the archive cache
    unshare -m --propagation private bash -c '
        set -e
        mount -t proc proc "$1/proc"
        mount --bind "$2" "$1/var/cache/apt/archives"
        exec chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
            DEBIAN_FRONTEND=noninteractive sh -c "$3"
    ' _ "$copy" "$archives" "$1"
}

cp /etc/resolv.conf "$copy/etc/resolv.conf" 2>/dev/null || true
if ! in_root "apt-get update -qq" >"$work/update.log" 2>&1; then
    tail -n 5 "$work/update.log"
    skip "the package archive cannot be reached from the root (see the log above)"
fi
# As a user installs it; the two database packages are named so that their
# triggers (which the package relies on) run, the rest comes from Depends.
in_root "apt-get install -y -q --no-install-recommends /tmp/$(basename "$deb") desktop-file-utils shared-mime-info" \
    >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log"; fail "apt-get install failed"; }
echo "installed: $(grep -c '^Setting up' "$work/install.log") packages set up"

in_root "Glimmora --version && Montarra --version && montarra-cli --version" >"$work/version.txt" 2>&1 ||
    { cat "$work/version.txt"; fail "an installed program does not answer --version"; }
grep -q "^Glimmora " "$work/version.txt" || fail "Glimmora --version: $(cat "$work/version.txt")"
grep -q "GNU GPL version 3 or later" "$work/version.txt" || fail "no licence in --version"
echo "version: $(head -n 1 "$work/version.txt")"

grep -q "^application/x-glimmora-show$" "$copy/usr/share/mime/types" ||
    fail "the MIME database does not know the show type"
grep -q "glimmora.desktop" "$copy/usr/share/applications/mimeinfo.cache" ||
    fail "the desktop database does not know Glimmora"
echo "databases: the show type and the desktop entries are known"

# The demo show, made with this build's own tool, played by the installed player.
bash "$src/demo/make-demo-show" "$copy/demo" "$build/bin/montarra-cli" >/dev/null
play_in_root "$copy" "$work/player.log" "Glimmora /demo/show.ini"
expect_first_picture "$work/player.log" "$build/installed-package.png"
expect_sound "$work/player.log"
stop_root_player

in_root "dpkg -L glimmora" >"$work/files.txt"
in_root "apt-get remove -y -q glimmora" >"$work/remove.log" 2>&1 || { tail -n 20 "$work/remove.log"; fail "apt-get remove failed"; }
left=""
while read -r path; do
    [ -n "$path" ] && [ "$path" != "/." ] || continue
    [ -d "$copy$path" ] && continue # folders the package shares with others
    [ -e "$copy$path" ] || [ -L "$copy$path" ] && left+="$path "
done <"$work/files.txt"
[ -z "$left" ] || fail "left behind by apt-get remove: $left"
for folder in /usr/lib/glimmora /usr/share/glimmora /usr/share/doc/glimmora; do
    [ ! -e "$copy$folder" ] || fail "left behind by apt-get remove: $folder"
done
in_root "dpkg-query -W -f='\${Status}' glimmora 2>/dev/null" >"$work/status.txt" || true
case "$(cat "$work/status.txt")" in
    ""|*not-installed*) ;;
    *) fail "dpkg still lists glimmora: $(cat "$work/status.txt")" ;;
esac
grep -q "glimmora" "$copy/usr/share/applications/mimeinfo.cache" 2>/dev/null &&
    fail "the desktop database still names Glimmora after the removal"
grep -q "^application/x-glimmora-show$" "$copy/usr/share/mime/types" &&
    fail "the MIME database still knows the show type after the removal"
echo "removed: no file of the package is left ($(wc -l <"$work/files.txt") paths checked)"
echo "PASS: the package installs, plays the demo and is removed cleanly in a clean Debian 12 root"
