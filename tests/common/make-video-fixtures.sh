#!/usr/bin/env bash
# Makes the video clips the tests read and play, with Debian's ffmpeg.
#   make-video-fixtures.sh OUTDIR
# Small sizes and one second each keep the build fast; the colours are plain
# so a screenshot can be checked by pixels.
set -euo pipefail
out=$1
mkdir -p "$out"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

bars="testsrc=size=160x120:rate=10"
ff -f lavfi -i "$bars" -t 1 -c:v mjpeg -q:v 4 "$out/bars-mjpeg.avi"
ff -f lavfi -i "$bars" -t 1 -c:v cinepak "$out/bars-cinepak.avi"
ff -f lavfi -i "$bars" -t 1 -c:v msvideo1 "$out/bars-msvideo1.avi"
ff -f lavfi -i "$bars" -t 1 -c:v rawvideo -pix_fmt bgr24 "$out/bars-raw.avi"
# MPEG-1 allows only the standard frame rates.
ff -f lavfi -i "testsrc=size=160x120:rate=25" -t 1 -c:v mpeg1video -f mpeg1video "$out/bars.mpeg"

# One flat colour for the window tests: 320 x 240, 1 s, easy to find on screen.
flat="color=c=0x2050d0:size=320x240:rate=10"
ff -f lavfi -i "$flat" -t 1 -c:v mjpeg -q:v 2 "$out/flat-mjpeg.avi"
ff -f lavfi -i "$flat" -t 1 -c:v cinepak "$out/flat-cinepak.avi"
ff -f lavfi -i "$flat" -t 1 -c:v msvideo1 "$out/flat-msvideo1.avi"
ff -f lavfi -i "$flat" -t 1 -c:v rawvideo -pix_fmt bgr24 "$out/flat-raw.avi"
ff -f lavfi -i "color=c=0x2050d0:size=320x240:rate=25" -t 1 -c:v mpeg1video -f mpeg1video \
    "$out/flat.mpeg"

# Today's clips: the containers and codecs phones and cameras write, one
# second of the same bars each; the MOV keeps its index at the start and the
# MP4 at its end, as ffmpeg writes them by default, so both reading paths run.
ff -f lavfi -i "$bars" -t 1 -c:v libx264 -pix_fmt yuv420p "$out/bars-h264.mp4"
ff -f lavfi -i "$bars" -t 1 -c:v libx264 -pix_fmt yuv420p -movflags +faststart "$out/bars-h264.mov"
ff -f lavfi -i "$bars" -f lavfi -i "sine=duration=1" -t 1 -c:v libx265 -pix_fmt yuv420p \
    -tag:v hvc1 -x265-params log-level=error -c:a aac -f mp4 "$out/bars-hevc.m4v"
ff -f lavfi -i "$bars" -f lavfi -i "sine=duration=1" -t 1 -c:v libvpx-vp9 -b:v 100k \
    -c:a libopus "$out/bars-vp9.webm"
ff -f lavfi -i "$bars" -t 1 -c:v libaom-av1 -cpu-used 8 -b:v 100k "$out/bars-av1.mkv"
touch "$out/stamp"
