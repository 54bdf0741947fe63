#!/usr/bin/env bash
# montarra-cli render on a show of today's formats, checked by the colour in
# the middle of the frames ffmpeg reads back: PNG, WebP, TIFF, HEIC, AVIF and
# JPEG XL pictures, an animated WebP (its first frame stands for it) and
# clips in MP4 (H.264), WebM (VP9) and MKV (HEVC).
#
# TIMER=1, each picture one flat colour for a second; each clip lasts 1.5 s,
# so the timer finds it playing at its first second and ended at its second:
# the pictures fill 0-7 s, the clips 7-9, 9-11 and 11-13 s, the last
# picture 13-14 s.
set -euo pipefail
cli=${1:?usage: render-formats-e2e.sh MONTARRA_CLI}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
ff() { ffmpeg -nostdin -loglevel error -y "$@"; }

flat() { convert -size 320x240 "xc:rgb($1)" "${@:2}"; }
flat 200,40,40 PNG24:red.png
flat 40,200,40 -define webp:lossless=true green.webp
flat 40,40,200 -compress lzw blue.tif
flat 220,220,40 PNG24:yellow.png && heif-enc -q 95 yellow.png -o yellow.heic >/dev/null
flat 200,40,200 PNG24:magenta.png && heif-enc -A -q 95 magenta.png -o magenta.avif >/dev/null
flat 40,200,200 PNG24:cyan.png && cjxl cyan.png cyan.jxl -d 0 >/dev/null 2>&1
flat 230,130,30 PNG24:orange.png
flat 128,128,128 PNG24:grey.png
convert -delay 50 orange.png grey.png -loop 0 -define webp:lossless=true animated.webp
flat 250,250,250 PNG24:white.png
ff -f lavfi -i color=c=0x7828A0:s=320x240:r=25:d=1.5 -c:v libx264 -pix_fmt yuv420p purple.mp4
ff -f lavfi -i color=c=0x286428:s=320x240:r=25:d=1.5 -c:v libvpx-vp9 -b:v 200k darkgreen.webm
ff -f lavfi -i color=c=0xA06428:s=320x240:r=25:d=1.5 -c:v libx265 -pix_fmt yuv420p \
    -x265-params log-level=error brown.mkv
"$cli" list-write show.lst red.png green.webp blue.tif yellow.heic magenta.avif cyan.jxl \
    animated.webp purple.mp4 darkgreen.webm brown.mkv white.png >/dev/null
"$cli" show-write show.ini TIMER=1 IMAGEINFOTYPE=2 IMAGEINFO=show.lst BGS_FILE= >/dev/null

"$cli" render show.ini out.mp4 --size 320x240 --fps 10 2>err.txt >render.txt ||
    fail "render exited with $?: $(cat err.txt)"
grep -q "140 frames, 14.000 s" render.txt || fail "unexpected summary: $(cat render.txt)"

# shellcheck source=video-checks.sh
source "$here/video-checks.sh"
check_colour 0.5 200 40 40   # PNG
check_colour 1.5 40 200 40   # WebP
check_colour 2.5 40 40 200   # TIFF
check_colour 3.5 220 220 40  # HEIC
check_colour 4.5 200 40 200  # AVIF
check_colour 5.5 40 200 200  # JPEG XL
check_colour 6.2 230 130 30  # animated WebP: its first frame,
check_colour 6.8 230 130 30  # all its second long
check_colour 7.7 120 40 160  # H.264 in MP4
check_colour 9.7 40 100 40   # VP9 in WebM
check_colour 11.7 160 100 40 # HEVC in MKV
check_colour 13.5 250 250 250
echo "render of today's formats: all checks passed"
