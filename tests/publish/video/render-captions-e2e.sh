#!/usr/bin/env bash
# `render --captions` draws what the player's info window would show: the
# list's info text, and where a line has none, the caption stored in the
# picture (EXIF ImageDescription here). A picture with neither gets no band
# of text. Text is found as bright pixels in the lower third of a dark frame.
set -euo pipefail
cli=$(realpath "${1:?usage: render-captions-e2e.sh MONTARRA_CLI}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

for name in own stored none; do
    convert -size 640x360 "xc:rgb(20,20,60)" "JPEG:$name.jpg"
done
exiv2 -M 'set Exif.Image.ImageDescription Harbour at dawn' stored.jpg
exiv2 -M 'set Exif.Image.ImageDescription Not this one' own.jpg
"$cli" list-write show.lst "own.jpg;[INFO]=A text of the list" stored.jpg none.jpg >/dev/null
"$cli" show-write show.ini TIMER=2 IMAGEINFOTYPE=2 IMAGEINFO=show.lst BGCOLOR_R=20 \
    BGCOLOR_G=20 BGCOLOR_B=60 >/dev/null
"$cli" render show.ini out.mp4 --size 640x360 --fps 5 --captions >/dev/null 2>&1 || fail "render failed"

# Share of bright pixels in the frame's lower third at a time.
bright_at() {
    ffmpeg -loglevel error -ss "$1" -i out.mp4 -frames:v 1 -vf "crop=640:120:0:240" -f rawvideo \
        -pix_fmt gray - | od -An -v -tu1 | tr -s ' ' '\n' | awk 'NF { n++; if ($1 > 150) b++ } END { printf "%.4f\n", b / n }'
}
own=$(bright_at 1)
stored=$(bright_at 3)
none=$(bright_at 5)
echo "bright share in the lower third: list text $own, stored caption $stored, neither $none"
awk -v v="$own" 'BEGIN { exit !(v > 0.002) }' || fail "the list's info text is not drawn"
awk -v v="$stored" 'BEGIN { exit !(v > 0.002) }' || fail "the stored caption is not drawn"
awk -v v="$none" 'BEGIN { exit !(v < 0.001) }' || fail "a picture without a text has a caption band"
