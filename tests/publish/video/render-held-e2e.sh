#!/usr/bin/env bash
# A show of stills whose frames are mostly copies written without x264 (see
# H264HeldFrames): three grainy photos of 11 s each at 10 frames a second, checked from the outside. ffprobe must see a constant 10 fps
# stream of 330 frames lasting 33 s; ffmpeg must decode every frame without a
# complaint; within each hold, every frame after the encoded ones must be the
# same picture as the hold's first copy; the copies must really be ours (a
# few bytes each, not x264's); key frames at most 10 s apart, so the long
# holds get new ones; and the picture in the middle of each hold is its photo.
# Then the file is played in Chromium and seeked (video-in-chromium.js) when
# its browser test's node modules are there.
set -euo pipefail
cli=$(realpath "${1:?usage: render-held-e2e.sh MONTARRA_CLI}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Grainy, so that x264's frames of a hold differ from one another and only
# real copies are the same.
for c in red:200,40,40 green:40,200,40 blue:40,40,200; do
    convert -size 640x480 "xc:rgb(${c#*:})" -attenuate 0.6 +noise Gaussian "${c%%:*}.jpg"
done
"$cli" list-write show.lst red.jpg green.jpg blue.jpg >/dev/null
"$cli" show-write show.ini TIMER=11 IMAGEINFOTYPE=2 IMAGEINFO=show.lst BGCOLOR_R=0 BGCOLOR_G=0 \
    BGCOLOR_B=0 >/dev/null
"$cli" render show.ini out.mp4 --size 320x240 --fps 10 >render.txt 2>&1 ||
    fail "render: $(tail -3 render.txt)"

entry() { ffprobe -v error -select_streams v -show_entries "stream=$1" -of csv=p=0 out.mp4; }
rate=$(entry r_frame_rate)
frames=$(entry nb_frames)
duration=$(entry duration)
[ "$rate" = "10/1" ] || fail "frame rate $rate"
[ "$frames" = 330 ] || fail "$frames frames"
awk -v d="$duration" 'BEGIN { exit !(d >= 32.95 && d <= 33.05) }' || fail "lasts $duration s"
avg=$(ffprobe -v error -select_streams v -show_entries stream=avg_frame_rate -of csv=p=0 out.mp4)
[ "$avg" = "10/1" ] || fail "average frame rate $avg: the frames are not evenly spaced"

errors=$(ffmpeg -v error -i out.mp4 -f null - 2>&1)
[ -z "$errors" ] || fail "ffmpeg found errors: $(echo "$errors" | head -3)"

# Every frame's checksum, in order of display.
ffmpeg -v error -i out.mp4 -map 0:v -f framemd5 - | grep -v '^#' | awk -F, '{ print $6 }' \
    >sums.txt
[ "$(wc -l <sums.txt)" = 330 ] || fail "$(wc -l <sums.txt) frames decoded"
# The holds: 0-109, 110-219, 220-329, each cut after 10 s for a key frame.
# x264 encodes the first twelve frames of each chunk; from then on all are one.
same() { # first last
    local n
    n=$(sed -n "$(($1 + 1)),$(($2 + 1))p" sums.txt | sort -u | wc -l)
    [ "$n" = 1 ] || fail "frames $1 to $2 are $n different pictures, not one"
}
same 12 99
same 122 209
same 232 319
# x264's own frames of the same photo differ here (the grain): the check
# above would catch copies that are not copies.
n=$(sed -n '1,6p' sums.txt | sort -u | wc -l)
[ "$n" -gt 1 ] || fail "x264's first frames are all alike: the checks above prove nothing"

# The copies are ours, not x264's: their slices name the PPS added for
# them (id 1; x264's is 0), 88 in each of the three long chunks.
ffmpeg -v trace -i out.mp4 -map 0:v -c copy -bsf:v trace_headers -f null - 2>&1 |
    grep -a 'Slice Header\|pic_parameter_set_id' >headers.txt || true
small=$(awk '/Slice Header/ { slice = 1; next } slice && /pic_parameter_set_id/ {
             if ($NF == 1) n++; slice = 0 } END { print n + 0 }' headers.txt)
[ "$small" = 264 ] || fail "$small frames are copies, not 264"

# Key frames at most 10 s apart.
ffprobe -v error -select_streams v -show_entries packet=pts_time,flags -of csv=p=0 out.mp4 |
    awk -F, '$2 ~ /K/ { print $1 }' | sort -n >keys.txt
awk 'NR == 1 && $1 > 0.01 { bad = 1 } NR > 1 && $1 - last > 10.001 { bad = 1 } { last = $1 }
     END { if (33 - last > 10.001) bad = 1; exit bad }' keys.txt ||
    fail "key frames further apart than 10 s: $(tr '\n' ' ' <keys.txt)"

# Each photo in its hold's copies.
rgb_at() { # time -> "r g b" of the middle of the frame
    ffmpeg -loglevel error -ss "$1" -i out.mp4 -frames:v 1 -vf crop=64:64:128:88,scale=1:1:flags=area \
        -f rawvideo -pix_fmt rgb24 - | od -An -tu1 -N3 | tr -s ' '
}
check() { # time r g b
    read -r r g b <<<"$(rgb_at "$1")"
    for pair in "$r:$2" "$g:$3" "$b:$4"; do
        local got=${pair%%:*} want=${pair#*:}
        [ $((got > want ? got - want : want - got)) -le 24 ] ||
            fail "colour at $1 s is $r,$g,$b, not $2,$3,$4"
    done
}
check 5 200 40 40
check 16 40 200 40
check 27 40 40 200
check 32.5 40 40 200

browser="$here/../../../publish/web/tests/browser"
if [ ! -d "$browser/node_modules/puppeteer-core" ]; then
    (cd "$browser" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefer-offline --no-audit --no-fund >/dev/null)
fi
NODE_PATH="$browser/node_modules" node --test "$here/video-in-chromium.js" >chromium.txt 2>&1 ||
    fail "Chromium did not play or seek the file: $(grep -a -m3 'Error\|not ok' chromium.txt)"
echo "ok: $frames frames at $rate, $duration s, $small copies, played and seeked in Chromium, key frames at $(tr '\n' ' ' <keys.txt)"
