#!/usr/bin/env bash
# montarra-cli render on a generated show, checked from the outside with
# ffprobe, ffmpeg and the astats filter: codecs, length, the colour in the
# middle of each entry, sound where sounds play and silence elsewhere, a
# cancel that leaves nothing, a folder that cannot be written.
#
# The show: TIMER=2; red, green (class B tone of 2.5 s), blue, a 1 s yellow
# video with a 660 Hz sound; a 1.5 s background played once and paused for
# image sounds. The player's rules give: red 0-2 s, green 2-5 s (the timer
# finds the tone playing at 4 s, the poll at 5 s finds it ended), blue 5-7 s,
# the video 7-9 s (it ends at 8 s, the timer fires at 9 s and finds no next
# entry): 9 s in all. Sound: background 0-1.5 s, tone 2-4.5 s, video 7-8 s.
set -euo pipefail
cli=${1:?usage: render-e2e.sh MONTARRA_CLI}
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

for c in red:200,40,40 green:40,200,40 blue:40,40,200; do
    convert -size 640x480 "xc:rgb(${c#*:})" "BMP3:${c%%:*}.bmp"
done
sox -n -r 44100 -c 1 tone.wav synth 2.5 sine 880 vol 0.5
sox -n -r 22050 -c 2 bg.wav synth 1.5 sine 220 vol 0.5
ffmpeg -loglevel error -f lavfi -i color=c=0xDCDC28:s=320x240:r=25:d=1 \
    -f lavfi -i sine=frequency=660:duration=1 -c:v mjpeg -q:v 2 -c:a pcm_s16le -shortest clip.avi
"$cli" list-write show.lst "red.bmp;[INFO]=First picture" \
    "green.bmp;[SOUND]=tone.wav;[SOUNDTYPE]=B" blue.bmp clip.avi >/dev/null
"$cli" show-write show.ini TIMER=2 IMAGEINFOTYPE=2 IMAGEINFO=show.lst BGS_FILE=bg.wav \
    BGS_REPEAT=0 BGS_MUTE=1 >/dev/null

# --- a render at a small size, started elsewhere: names in the show are
# relative to its folder ----------------------------------------------------
(cd / && "$cli" render "$work/show.ini" "$work/out.mp4" --size 320x240 --fps 10) \
    2>/dev/null >render.txt || fail "render exited with $?"
grep -q "90 frames, 9.000 s" render.txt || fail "unexpected summary: $(cat render.txt)"
codecs=$(ffprobe -v error -show_entries stream=codec_name -of csv=p=0 out.mp4 | tr '\n' ' ')
[ "$codecs" = "h264 aac " ] || fail "codecs: $codecs"
duration=$(ffprobe -v error -select_streams v -show_entries stream=duration -of csv=p=0 out.mp4)
awk -v d="$duration" 'BEGIN { exit !(d >= 8.9 && d <= 9.1) }' || fail "video lasts $duration s"
# A still's frames are one buffer pushed again with new times: the file must
# still hold every frame, each at its own tenth of a second.
# (The first frame carries the encoder's note as side data: an extra empty row.)
ffprobe -v error -select_streams v -show_entries frame=pts_time -of csv=p=0 out.mp4 |
    awk -F, '$1 != "" { print $1 }' >times.txt
awk '{ if ($1 + 0 < (NR - 1) / 10 - 0.001 || $1 + 0 > (NR - 1) / 10 + 0.001) {
           print "frame " NR " at " $1 " s"; bad = 1 } }
     END { if (NR != 90) { print NR " frames in the file"; bad = 1 }; exit bad }' times.txt >bad.txt ||
    fail "frame times: $(head -3 bad.txt)"

# The middle of each entry, read in the middle of the frame.
# shellcheck source=video-checks.sh
source "$(dirname "$0")/video-checks.sh"
check_colour 1 200 40 40
check_colour 3.5 40 200 40
check_colour 6 40 40 200
check_colour 8 220 220 40

loud 0.2 1.1   # background
silent 1.7 0.2 # background over, no image sound yet
loud 2.2 2.1   # class B tone
silent 4.7 2.1 # tone over; the background played once
loud 7.2 0.6   # the video's own sound
silent 8.2 0.7 # the video has ended

# --- transitions: a cross-fade and a push, seen in frames mid-way ----------
# TIMER=2 with 1 s transitions: red 0-2 s, green comes in 2-3 s and stands
# until 5 s, blue comes in 5-6 s and stands until 8 s, as the player times it.
mkdir fade
cp red.bmp green.bmp blue.bmp fade/
(cd fade && "$cli" list-write show.lst red.bmp green.bmp blue.bmp >/dev/null)
(cd fade && "$cli" show-write show.ini TIMER=2 IMAGEINFOTYPE=2 IMAGEINFO=show.lst TRANSITION=1 \
    TRANSTIME=1000 >/dev/null)
(cd fade && "$cli" render show.ini out.mp4 --size 320x240 --fps 10 2>/dev/null >render.txt) ||
    fail "transition render exited with $?"
grep -q "80 frames, 8.000 s" fade/render.txt || fail "transition summary: $(cat fade/render.txt)"
(
    cd fade
    check_colour 1 200 40 40
    check_colour 2.5 120 120 40 # half red, half green in every pixel
    check_colour 4 40 200 40
    check_colour 5.5 40 120 120
    check_colour 7 40 40 200
)
# Push from the left: mid-way the green picture fills the left half, red the right.
(cd fade && "$cli" show-write show.ini TIMER=2 IMAGEINFOTYPE=2 IMAGEINFO=show.lst TRANSITION=7 \
    TRANSTIME=1000 >/dev/null)
rm fade/out.mp4
(cd fade && "$cli" render show.ini out.mp4 --size 320x240 --fps 10 2>/dev/null >/dev/null) ||
    fail "push render exited with $?"
colour_at() { # time x y -> "r g b" of an 8 x 8 patch
    ffmpeg -loglevel error -ss "$1" -i fade/out.mp4 -frames:v 1 -vf "crop=8:8:$2:$3" \
        -f rawvideo -pix_fmt rgb24 - | od -An -tu1 -N3 | tr -s ' '
}
near() { # "r g b" r g b
    local r g b
    read -r r g b <<<"$1"
    for pair in "$r:$2" "$g:$3" "$b:$4"; do
        local got=${pair%%:*} want=${pair#*:}
        [ $((got > want ? got - want : want - got)) -le 16 ] || return 1
    done
}
left=$(colour_at 2.5 60 116)
right=$(colour_at 2.5 252 116)
near "$left" 40 200 40 || fail "push mid-way, left: $left, not green"
near "$right" 200 40 40 || fail "push mid-way, right: $right, not red"

# --- WebM by the name, with a video that has no sound track ------------------
ffmpeg -loglevel error -y -f lavfi -i color=c=0xDCDC28:s=320x240:r=25:d=1 -c:v mjpeg clip.avi
timeout 120 "$cli" render show.ini out.webm --size 160x120 --fps 5 2>/dev/null >/dev/null ||
    fail "webm render failed"
codecs=$(ffprobe -v error -show_entries stream=codec_name -of csv=p=0 out.webm | tr '\n' ' ')
[ "$codecs" = "vp9 opus " ] || fail "webm codecs: $codecs"

# --- an existing file is not replaced ---------------------------------------
before=$(md5sum <out.mp4)
if "$cli" render show.ini out.mp4 --size 160x120 --fps 5 2>err.txt >/dev/null; then
    fail "an existing file was replaced"
fi
[ "$(md5sum <out.mp4)" = "$before" ] || fail "the existing file changed"
grep -q "exists already" err.txt || fail "no reason given: $(cat err.txt)"

# --- cancel after 30% -------------------------------------------------------
mkdir cancel
# Large and smooth, so the render lasts well beyond the moment it is stopped.
"$cli" render show.ini cancel/out.mp4 --size 1920x1080 --fps 60 2>progress.txt >/dev/null &
pid=$!
for _ in $(seq 1 600); do
    percent=$(sed -n 's/^render: \([0-9]*\)%.*/\1/p' progress.txt | tail -1)
    [ -n "$percent" ] && [ "$percent" -ge 30 ] && break
    sleep 0.05
done
# Held still while the interrupt is sent: on many cores the rest of this
# short render can be done before a signal sent to a running process lands.
kill -STOP "$pid"
[ -n "$percent" ] && [ "$percent" -lt 100 ] || fail "the render never reached 30% or ended first"
kill -INT "$pid"
kill -CONT "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 1 ] || fail "cancelled render exited with $status"
grep -q "cancelled" progress.txt || fail "no word of the cancel"
[ -z "$(ls -A cancel)" ] || fail "cancel left $(ls -A cancel)"

# --- a folder that cannot be written -----------------------------------------
mkdir locked
chmod 555 locked
run=("$cli")
if [ "$(id -u)" -eq 0 ]; then
    # Permissions do not stop root: the render runs as nobody.
    chmod 755 "$work"
    chmod -R a+r "$work"
    run=(setpriv --reuid=65534 --regid=65534 --clear-groups "$cli")
fi
status=0
"${run[@]}" render show.ini locked/out.mp4 --size 160x120 --fps 5 2>err.txt >/dev/null ||
    status=$?
[ "$status" -eq 1 ] || fail "read-only folder: exit $status"
grep -q "cannot write in .*locked: Permission denied" err.txt || fail "reason: $(cat err.txt)"
[ -z "$(ls -A locked)" ] || fail "the locked folder got $(ls -A locked)"

# --- a disk that fills up: a 64 KiB tmpfs in a mount namespace of its own ----
mkdir full
if unshare -m --propagation private true 2>/dev/null; then
    status=0
    unshare -m --propagation private sh -c '
        mount -t tmpfs -o size=64k tmpfs full 2>/dev/null || exit 77
        "$1" render show.ini full/out.mp4 --size 320x240 --fps 10 2>err.txt >/dev/null
        status=$?
        ls -A full >left.txt
        exit $status' sh "$cli" || status=$?
    if [ "$status" -eq 77 ]; then
        echo "skipped the full-disk check: tmpfs cannot be mounted here"
    else
        [ "$status" -eq 1 ] || fail "full disk: exit $status"
        grep -qi "no space left" err.txt || fail "full disk, reason: $(cat err.txt)"
        [ ! -s left.txt ] || fail "the full disk kept $(cat left.txt)"
    fi
else
    echo "skipped the full-disk check: no mount namespace here"
fi
echo "render end to end: all checks passed"
