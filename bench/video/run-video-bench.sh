#!/usr/bin/env bash
# A show of generated 12-megapixel photos (5 s each) published as a 1080p30
# H.264 video by `montarra-cli render`, against the usual ffmpeg recipe (the
# concat demuxer, each picture held 5 s, scaled and padded to 1920 x 1080,
# x264 at the same CRF, preset and tune, silent AAC sound) in the same run.
# Prints both wall times, their ratio, our real-time factor, both peak
# memories and both CPU times (on a shared machine the wall times follow the
# load; the CPU times say how much work each did). Both run pinned to the
# same cores (taskset), once on 4 cores and once on 8, and the PSNR of a
# frame in the middle of the first photo is measured for both against the
# photo scaled by ffmpeg's area filter, each in the matrix its file uses.
#
#   bench/video/run-video-bench.sh [build] [pictures] [core sets]
#   (default: build, 100, "0-3 0-7")
set -euo pipefail
build=${1:-build}
count=${2:-100}
read -r -a coresets <<<"${3:-0-3 0-7}"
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

psnr() { # video photo matrix -> PSNR in dB of the frame at 2.5 s
    ffmpeg -loglevel error -ss 2.5 -i "$1" -loop 1 -i "$2" -filter_complex \
        "[1:v]scale=1440:1080:flags=area:out_color_matrix=$3:out_range=tv,pad=1920:1080:240:0,format=yuv420p[ref];[0:v]format=yuv420p[got];[got][ref]psnr=stats_file=-" \
        -frames:v 1 -f null - | sed -n 's/.*psnr_avg:\([0-9.]*\).*/\1/p' | head -1
}
seconds=$((count * 5))
check() { ffprobe -v error -select_streams v -show_entries stream=duration,nb_frames -of csv=p=0 "$1"; }
for cores in "${coresets[@]}"; do
    rm -f ours.mp4 ffmpeg.mp4
    echo "=== pinned to cores $cores ==="
    read -r ours ours_kib ours_cpu < <(measure ours taskset -c "$cores" "$cli" render show.ini \
        ours.mp4 --size 1920x1080 --fps 30)
    read -r theirs theirs_kib theirs_cpu < <(measure ffmpeg taskset -c "$cores" ffmpeg -y -f concat \
        -safe 0 -i concat.txt -f lavfi -i anullsrc=r=48000:cl=stereo \
        -vf "scale=1920:1080:force_original_aspect_ratio=decrease,pad=1920:1080:(ow-iw)/2:(oh-ih)/2,fps=30,format=yuv420p" \
        -c:v libx264 -crf 20 -preset veryfast -tune stillimage -c:a aac -shortest ffmpeg.mp4)
    echo "video: $count pictures, $seconds s at 1920x1080, 30 fps"
    echo "  ours   (duration,frames): $(check ours.mp4)   size $(stat -c %s ours.mp4) bytes"
    echo "  ffmpeg (duration,frames): $(check ffmpeg.mp4)   size $(stat -c %s ffmpeg.mp4) bytes"
    echo "  PSNR of the first photo: ours $(psnr ours.mp4 "${photos[0]}" bt709) dB," \
        "ffmpeg's $(psnr ffmpeg.mp4 "${photos[0]}" bt601) dB"
    awk -v o="$ours" -v t="$theirs" -v s="$seconds" -v om="$ours_kib" -v tm="$theirs_kib" \
        -v oc="$ours_cpu" -v tc="$theirs_cpu" 'BEGIN {
        printf "montarra-cli render: %.1f s wall, %.1f s CPU, peak %.0f MB\n", o, oc, om / 1024
        printf "ffmpeg recipe:       %.1f s wall, %.1f s CPU, peak %.0f MB\n", t, tc, tm / 1024
        printf "ratio ffmpeg/ours:   %.2f wall, %.2f CPU (above 1: we are faster)\n", t / o, tc / oc
        printf "real-time factor:    %.1fx (video seconds per wall second)\n", s / o
    }'
    echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc --all) cores"
done
