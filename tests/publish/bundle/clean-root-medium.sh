#!/usr/bin/env bash
# A CD project made from the demo show plays in a clean Debian 12 root
# (clean-root.sh) that holds only what any desktop has.
#   clean-root-medium.sh BUILD_DIR
# Exit 77 (skipped, with the reason) where the root cannot be made.
set -euo pipefail
build=$(realpath "$1")
bin="$build/bin"
src=$(cd "$(dirname "$0")/../../.." && pwd)

# shellcheck source=clean-root.sh
source "$(dirname "$0")/clean-root.sh"

work=$(mktemp -d /tmp/glimm-medium-XXXXXX)
cleanup() {
    stop_root_player
    rm -rf "$work" "$root/medium"
}
trap cleanup EXIT

# The demo show, with a metafile of each kind, an icon and a MIDI sound, as a CD project.
medium="$work/medium"
bash "$src/demo/make-demo-show" "$medium" "$bin/montarra-cli" >/dev/null
cp "$src/tests/data/pictures/drawing.wmf" "$src/tests/data/pictures/drawing.emf" \
   "$src/tests/data/pictures/sample.ico" "$medium/pictures/"
python3 - "$medium/sounds/organ.mid" <<'PY'
import sys
ticks = 192 * 3
track = bytes([0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0, 0xC0, 0x13, 0, 0x90, 0x45, 0x7F])
delta = []
v = ticks
while True:
    delta.insert(0, (v & 0x7F) | (0x80 if delta else 0))
    v >>= 7
    if not v:
        break
track += bytes(delta) + bytes([0x80, 0x45, 0x40, 0, 0xFF, 0x2F, 0])
data = b'MThd' + (6).to_bytes(4, 'big') + bytes([0, 0, 0, 1, 0, 96]) + b'MTrk' + len(track).to_bytes(4, 'big') + track
open(sys.argv[1], 'wb').write(data)
PY
# The demo's list stays first (its first picture is what the screenshot looks
# for); a list of lists adds the new kinds after it.
(cd "$medium" && mv showlist.txt demo.txt &&
    "$bin/montarra-cli" list-write --yes extra.txt \
        'pictures/drawing.wmf;[SOUND]=sounds\organ.mid;[SOUNDTYPE]=A' pictures/drawing.emf \
        pictures/sample.ico >/dev/null &&
    printf '[LIST]=demo.txt\r\n[LIST]=extra.txt\r\n' >showlist.txt)
"$bin/montarra-cli" cd-project "$medium" --autorun >"$work/cd-project.txt" || {
    cat "$work/cd-project.txt"; fail "montarra-cli cd-project failed"; }
cat "$work/cd-project.txt"
[ -d "$medium/runtime/lib" ] || fail "the medium has no runtime"
echo "runtime: $(du -sh "$medium/runtime" | cut -f1), medium: $(du -sh "$medium" | cut -f1)"
# The licences travel with the copied libraries.
for notice in LICENSE THIRD-PARTY licences/libqt6core6.copyright licences/libgstreamer1.0-0.copyright \
              licences/libemf2svg1.copyright licences/timgm6mb-soundfont.copyright; do
    [ -s "$medium/runtime/$notice" ] || fail "the medium has no runtime/$notice"
done
echo "licences: $(ls "$medium/runtime/licences" | wc -l) copyright files, LICENSE and THIRD-PARTY in runtime/"

cp -a "$medium" "$root/medium"

# Nothing the medium's programs load may be missing inside the root.
missing=$(chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin sh -c \
    'for f in /medium/Glimmora /medium/glimm-metafile /medium/libglimm-media.so /medium/libGlimm.so /medium/runtime/plugins/*/*.so /medium/runtime/gstreamer-1.0/*.so /medium/runtime/libexec/gst-plugin-scanner; do ldd "$f" | sed "s|^|$f: |"; done' |
    grep 'not found' || true)
[ -z "$missing" ] || fail "libraries missing in the clean root:
$missing"
echo "ldd: every library of the medium's programs and plugins is found in the clean root"

play_in_root "$root" "$work/player.log" "sh /medium/autorun.sh"
expect_first_picture "$work/player.log" "$build/clean-root-medium.png"
expect_sound "$work/player.log"
echo "PASS: the medium plays in a clean Debian 12 root"
