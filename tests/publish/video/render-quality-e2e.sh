#!/usr/bin/env bash
# The picture quality of a rendered 1080p video: two grainy 12-megapixel
# photos, each frame in the middle of a photo's time measured with ffmpeg's
# psnr filter against the photo scaled to the frame with the area filter
# (BT.709, studio range, as the stream is tagged). The same photos through
# the usual ffmpeg recipe at the same CRF give the size ours must not pass.
set -euo pipefail
cli=$(realpath "${1:?usage: render-quality-e2e.sh MONTARRA_CLI}")
# Conversion by GStreamer's default converter scored 40.0 dB here, the
# present conversion and scaling 42.9; ffmpeg's recipe scores 44.6.
floor=${2:-42.5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

ffmpeg -loglevel error -f lavfi -i "testsrc2=s=4000x3000:r=1" -vf "noise=alls=12:allf=t" \
    -frames:v 2 -q:v 3 photo%d.jpg
"$cli" list-write show.lst photo1.jpg photo2.jpg >/dev/null
"$cli" show-write show.ini TIMER=2 IMAGEINFOTYPE=2 IMAGEINFO=show.lst BGCOLOR_R=0 BGCOLOR_G=0 \
    BGCOLOR_B=0 >/dev/null
"$cli" render show.ini ours.mp4 --size 1920x1080 --fps 30 >/dev/null 2>&1 || fail "render"
printf "file 'photo1.jpg'\nduration 2\nfile 'photo2.jpg'\nduration 2\nfile 'photo2.jpg'\n" >concat.txt
ffmpeg -loglevel error -f concat -safe 0 -i concat.txt \
    -vf "scale=1920:1080:force_original_aspect_ratio=decrease,pad=1920:1080:(ow-iw)/2:(oh-ih)/2,fps=30,format=yuv420p" \
    -c:v libx264 -crf 20 -preset veryfast -tune stillimage -t 4 theirs.mp4

psnr() { # video time photo -> average PSNR in dB
    ffmpeg -loglevel error -ss "$2" -i "$1" -loop 1 -i "$3" -filter_complex \
        "[1:v]scale=1440:1080:flags=area:out_color_matrix=bt709:out_range=tv,pad=1920:1080:240:0,format=yuv420p[ref];[0:v]format=yuv420p[got];[got][ref]psnr=stats_file=-" \
        -frames:v 1 -f null - | sed -n 's/.*psnr_avg:\([0-9.]*\).*/\1/p' | head -1
}
for i in 1 2; do
    db=$(psnr ours.mp4 $((i * 2 - 1)) "photo$i.jpg")
    echo "photo $i: PSNR $db dB"
    awk -v d="$db" -v f="$floor" 'BEGIN { exit !(d != "" && d >= f) }' ||
        fail "photo $i scores ${db:-nothing} dB, below $floor"
done
ours=$(stat -c %s ours.mp4)
theirs=$(stat -c %s theirs.mp4)
echo "size: ours $ours bytes, ffmpeg's $theirs"
[ "$ours" -le "$theirs" ] || fail "our file ($ours bytes) is larger than ffmpeg's ($theirs)"
