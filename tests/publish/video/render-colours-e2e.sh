#!/usr/bin/env bash
# The colours of a rendered video as ffmpeg decodes them by the stream's own
# tags: flat colours and a grey gradient come back within 2 levels of the
# pictures, and the stream says BT.709 in the studio range, at a small size
# (where the usual default would be BT.601) and at 1080p.
set -euo pipefail
cli=$(realpath "${1:?usage: render-colours-e2e.sh MONTARRA_CLI}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

colours=(0,254,0 254,203,0 200,40,40 40,40,200 255,255,255 0,0,0 128,128,128)
pictures=()
for i in "${!colours[@]}"; do
    convert -size 640x360 "xc:rgb(${colours[$i]})" "BMP3:c$i.bmp"
    pictures+=("c$i.bmp")
done
# A horizontal ramp from black to white as large as the largest frame, so
# that it fills every frame (smaller pictures are not enlarged).
convert -size 1080x1920 gradient:white-black -rotate -90 BMP3:ramp.bmp
"$cli" list-write show.lst "${pictures[@]}" ramp.bmp >/dev/null
"$cli" show-write show.ini TIMER=1 IMAGEINFOTYPE=2 IMAGEINFO=show.lst BGCOLOR_R=0 BGCOLOR_G=0 \
    BGCOLOR_B=0 >/dev/null

rgb_at() { # file time w h x y -> "r g b" averaged over the box
    ffmpeg -loglevel error -ss "$2" -i "$1" -frames:v 1 -vf "crop=$3:$4:$5:$6,scale=1:1:flags=area" \
        -f rawvideo -pix_fmt rgb24 - | od -An -tu1 | tr -s ' ' | sed 's/^ //'
}
near() { # got want what
    local got=$1 want=$2
    [ $((got > want ? got - want : want - got)) -le 2 ] || fail "$3: $got for $want"
}

for size in 640x360 1920x1080; do
    rm -f out.mp4
    "$cli" render show.ini out.mp4 --size "$size" --fps 10 >/dev/null 2>&1 || fail "render at $size"
    tags=$(ffprobe -v error -select_streams v \
        -show_entries stream=color_range,color_space,color_transfer,color_primaries -of csv=p=0 out.mp4)
    [ "$tags" = "tv,bt709,bt709,bt709" ] || fail "colour tags at $size: $tags"
    w=${size%x*} h=${size#*x}
    for i in "${!colours[@]}"; do
        IFS=, read -r r g b <<<"${colours[$i]}"
        read -r gr gg gb <<<"$(rgb_at out.mp4 "$i.5" 16 16 $((w / 2 - 8)) $((h / 2 - 8)))"
        near "$gr" "$r" "red of ${colours[$i]} at $size"
        near "$gg" "$g" "green of ${colours[$i]} at $size"
        near "$gb" "$b" "blue of ${colours[$i]} at $size"
    done
    # The ramp at nine places across, against the picture itself scaled to
    # the frame (it fills the frame's width; the pixels are grey).
    ffmpeg -loglevel error -y -i ramp.bmp -vf "scale=$w:$h:flags=area" ramp.png
    t=${#colours[@]}.5
    for step in 1 2 3 4 5 6 7 8 9; do
        x=$((w * step / 10))
        read -r want _ <<<"$(rgb_at ramp.png 0 2 8 "$x" $((h / 2)))"
        read -r gr gg gb <<<"$(rgb_at out.mp4 "$t" 2 8 "$x" $((h / 2)))"
        near "$gr" "$want" "ramp's red at x=$x of $size"
        near "$gg" "$want" "ramp's green at x=$x of $size"
        near "$gb" "$want" "ramp's blue at x=$x of $size"
    done
done
echo "colours: ok"
