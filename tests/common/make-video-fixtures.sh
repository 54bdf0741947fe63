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
touch "$out/stamp"
