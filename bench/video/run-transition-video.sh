#!/usr/bin/env bash
# A show of N pictures (default 100) rendered at 1080p30 with and without 1 s
# cross-fades: render time, times faster than real time, and the speed with
# cross-fades against the speed without (the fades make the video longer:
# each picture's time runs from the end of its fade, as in the player).
#   run-transition-video.sh [BUILD_DIR] [N]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath "${1:-$root/build}")
count=${2:-100}
cli="$build/bin/montarra-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir pics
# Photo-sized pictures, each its own: a test card turned by its number.
for i in $(seq -w 1 "$count"); do
    ffmpeg -loglevel error -f lavfi -i "testsrc2=s=2400x1600,hue=h=$((10#$i * 7))" -frames:v 1 \
        "pics/p$i.jpg"
done
speed() { # NAME SETTINGS...
    local name=$1
    shift
    "$cli" show-write "$name.ini" IMAGEINFOTYPE=1 IMAGEINFO=pics TIMER=2 "$@" >/dev/null
    local start end seconds
    start=$(date +%s.%N)
    "$cli" render "$name.ini" "$name.mp4" --size 1920x1080 --fps 30 >/dev/null 2>&1
    end=$(date +%s.%N)
    seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$name.mp4")
    awk -v n="$name" -v s="$seconds" -v t="$(echo "$end - $start" | bc)" \
        'BEGIN { printf "%-14s %7.1f s of video in %6.1f s: %5.1fx real time\n", n, s, t, s / t }'
    echo "$seconds $(echo "$end - $start" | bc)" >"$name.speed"
}
echo "$count pictures, 1920x1080 at 30 frames a second, TIMER=2, $(nproc) cores"
speed cuts TRANSITION=0
speed cross-fades TRANSITION=1 TRANSTIME=1000
read -r cs ct <cuts.speed
read -r fs ft <cross-fades.speed
awk -v cs="$cs" -v ct="$ct" -v fs="$fs" -v ft="$ft" \
    'BEGIN { printf "speed without fades / speed with fades: %.2f\n", (cs / ct) / (fs / ft) }'
