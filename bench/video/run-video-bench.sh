#!/usr/bin/env bash
# A show of generated 12-megapixel photos (5 s each) published as a 1080p30
# H.264 video by `montarra-cli render`, against the usual ffmpeg recipe (the
# concat demuxer, each picture held 5 s, scaled and padded to 1920 x 1080,
# x264 at the same CRF, preset and tune, silent AAC sound) in the same run.
# Prints both wall times, their ratio, our real-time factor, both peak
# memories and both CPU times (on a shared machine the wall times follow the
# load; the CPU times say how much work each did).
#
#   bench/video/run-video-bench.sh [build] [pictures]   (default: build, 100)
set -euo pipefail
build=${1:-build}
count=${2:-100}
cli=$(realpath "$build/bin/montarra-cli")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "generating $count photos of 4000 x 3000..."
# A moving test picture with grain: every photo differs and compresses like one.
ffmpeg -loglevel error -f lavfi -i "testsrc2=s=4000x3000:r=1" -vf "noise=alls=12:allf=t" \
    -frames:v "$count" -q:v 3 photo%04d.jpg
photos=(photo*.jpg)
"$cli" list-write show.lst "${photos[@]}" >/dev/null
"$cli" show-write show.ini TIMER=5 IMAGEINFOTYPE=2 IMAGEINFO=show.lst BGCOLOR_R=0 BGCOLOR_G=0 \
    BGCOLOR_B=0 >/dev/null

{
    for p in "${photos[@]}"; do
        printf "file '%s'\nduration 5\n" "$p"
    done
    # The concat demuxer takes the last duration only with the file named once more.
    printf "file '%s'\n" "${photos[-1]}"
} >concat.txt

measure() { # label command... -> "seconds peak_kib cpu_seconds"
    local label=$1
    shift
    /usr/bin/time -f "%e %M %U %S" -o "time-$label.txt" "$@" >/dev/null 2>"log-$label.txt" || {
        echo "$label failed:" >&2
        tail -5 "log-$label.txt" >&2
        exit 1
    }
    awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }' "time-$label.txt"
}

echo "rendering with montarra-cli..."
read -r ours ours_kib ours_cpu < <(measure ours "$cli" render show.ini ours.mp4 --size 1920x1080 --fps 30)
echo "rendering with ffmpeg..."
read -r theirs theirs_kib theirs_cpu < <(measure ffmpeg ffmpeg -y -f concat -safe 0 -i concat.txt \
    -f lavfi -i anullsrc=r=48000:cl=stereo \
    -vf "scale=1920:1080:force_original_aspect_ratio=decrease,pad=1920:1080:(ow-iw)/2:(oh-ih)/2,fps=30,format=yuv420p" \
    -c:v libx264 -crf 20 -preset veryfast -tune stillimage -c:a aac -shortest ffmpeg.mp4)

seconds=$((count * 5))
check() { ffprobe -v error -select_streams v -show_entries stream=duration,nb_frames -of csv=p=0 "$1"; }
echo "video: $count pictures, $seconds s at 1920x1080, 30 fps"
echo "  ours   (duration,frames): $(check ours.mp4)   size $(stat -c %s ours.mp4) bytes"
echo "  ffmpeg (duration,frames): $(check ffmpeg.mp4)   size $(stat -c %s ffmpeg.mp4) bytes"
awk -v o="$ours" -v t="$theirs" -v s="$seconds" -v om="$ours_kib" -v tm="$theirs_kib" \
    -v oc="$ours_cpu" -v tc="$theirs_cpu" 'BEGIN {
    printf "montarra-cli render: %.1f s wall, %.1f s CPU, peak %.0f MB\n", o, oc, om / 1024
    printf "ffmpeg recipe:       %.1f s wall, %.1f s CPU, peak %.0f MB\n", t, tc, tm / 1024
    printf "ratio ffmpeg/ours:   %.2f wall, %.2f CPU (above 1: we are faster)\n", t / o, tc / oc
    printf "real-time factor:    %.1fx (video seconds per wall second)\n", s / o
}'
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
