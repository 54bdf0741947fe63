#!/usr/bin/env bash
# montarra-cli render of a show that the H.264 encoder cuts into several
# chunks (quick pictures, a video longer than the longest chunk, sounds),
# checked from the outside: one file whose frames come each at its own tenth
# of a second with none missing or doubled, decode timestamps that only go
# up, a file ffmpeg decodes without a complaint, the right colour in the
# middle of every segment and on both sides of the cut inside the video, and
# the sound over the joins.
#
# The show: TIMER=2; red, green, blue, an 11.5 s video (yellow for 6 s, then
# cyan) with its own 660 Hz sound, white, magenta; a 5.5 s background played
# once. The player's rules give: red 0-2 s, green 2-4 s, blue 4-6 s, the video
# 6-18 s (it ends at 17.5 s, the next tick is at 18 s), white 18-20 s,
# magenta 20-22 s: 220 frames at 10 a second.
set -euo pipefail
cli=${1:?usage: render-chunks-e2e.sh MONTARRA_CLI}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

for c in red:200,40,40 green:40,200,40 blue:40,40,200 white:230,230,230 magenta:200,40,200; do
    convert -size 640x480 "xc:rgb(${c#*:})" "BMP3:${c%%:*}.bmp"
done
sox -n -r 22050 -c 2 bg.wav synth 5.5 sine 220 vol 0.5
ffmpeg -loglevel error -f lavfi -i color=c=0xDCDC28:s=320x240:r=25:d=6 \
    -f lavfi -i color=c=0x28DCDC:s=320x240:r=25:d=5.5 \
    -f lavfi -i sine=frequency=660:duration=11.5 \
    -filter_complex "[0:v][1:v]concat=n=2:v=1:a=0[v]" -map "[v]" -map 2:a \
    -c:v mjpeg -q:v 2 -c:a pcm_s16le clip.avi
"$cli" list-write show.lst red.bmp green.bmp blue.bmp clip.avi white.bmp magenta.bmp >/dev/null
"$cli" show-write show.ini TIMER=2 IMAGEINFOTYPE=2 IMAGEINFO=show.lst BGS_FILE=bg.wav \
    BGS_REPEAT=0 BGS_MUTE=1 >/dev/null

"$cli" render show.ini out.mp4 --size 320x240 --fps 10 2>/dev/null >render.txt ||
    fail "render exited with $?"
grep -q "220 frames, 22.000 s" render.txt || fail "unexpected summary: $(cat render.txt)"

# Every chunk's stream begins with x264's note of its settings: several notes,
# several chunks.
chunks=$(grep -a -o "x264 - core" out.mp4 | wc -l)
[ "$chunks" -ge 6 ] || fail "the video was made in $chunks chunks, not cut at the segments"

# One video stream and one sound stream, of the show's length.
codecs=$(ffprobe -v error -show_entries stream=codec_name -of csv=p=0 out.mp4 | tr '\n' ' ')
[ "$codecs" = "h264 aac " ] || fail "codecs: $codecs"
for kind in v a; do
    d=$(ffprobe -v error -select_streams $kind -show_entries stream=duration -of csv=p=0 out.mp4)
    awk -v d="$d" 'BEGIN { exit !(d >= 21.9 && d <= 22.1) }' || fail "stream $kind lasts $d s"
done

# Each frame at its own tenth of a second, in order, none missing or doubled.
ffprobe -v error -select_streams v -show_entries frame=pts_time -of csv=p=0 out.mp4 |
    awk -F, '$1 != "" { print $1 }' >times.txt
awk '{ if ($1 + 0 < (NR - 1) / 10 - 0.001 || $1 + 0 > (NR - 1) / 10 + 0.001) {
           print "frame " NR " at " $1 " s"; bad = 1 } }
     END { if (NR != 220) { print NR " frames in the file"; bad = 1 }; exit bad }' times.txt \
    >bad.txt || fail "frame times: $(head -3 bad.txt)"
# Decode times only go up, across the joins too.
ffprobe -v error -select_streams v -show_entries packet=dts_time -of csv=p=0 out.mp4 |
    awk 'NR > 1 && $1 + 0 <= last + 0 { print "packet " NR " decoded at " $1 " after " last; bad = 1 }
         { last = $1 } END { exit bad }' >bad.txt || fail "decode times: $(head -3 bad.txt)"
errors=$(ffmpeg -v error -i out.mp4 -f null - 2>&1)
[ -z "$errors" ] || fail "ffmpeg found errors: $(echo "$errors" | head -3)"

# shellcheck source=video-checks.sh
source "$(dirname "$0")/video-checks.sh"
check_colour 1 200 40 40
check_colour 3 40 200 40
check_colour 5 40 40 200
check_colour 9 220 220 40 # the video's first colour
check_colour 15 40 220 220 # the video's second, before and after its cut at 16 s
check_colour 17 40 220 220
check_colour 19 230 230 230
check_colour 21 200 40 200

loud 0.2 5.1    # the background, over the joins at 2 and 4 s
loud 6.5 10.5   # the video's sound, over its cut at 16 s
silent 18.5 3.3 # both over

# --- pictures only: nothing else has started GStreamer before the encoder ----
"$cli" list-write pictures.lst red.bmp green.bmp >/dev/null
"$cli" show-write pictures.ini TIMER=2 IMAGEINFOTYPE=2 IMAGEINFO=pictures.lst >/dev/null
"$cli" render pictures.ini pictures.mp4 --size 160x120 --fps 5 2>/dev/null >render.txt ||
    fail "pictures-only render exited with $?"
frames=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames \
    -of csv=p=0 pictures.mp4)
[ "$frames" = 20 ] || fail "the pictures-only video has $frames frames, not 20"
echo "chunked render end to end: all checks passed"
