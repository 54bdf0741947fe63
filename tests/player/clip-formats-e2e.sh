#!/usr/bin/env bash
# Today's clips in a show, one row per container and codec: Glimmora plays a
# timed show (one second a picture) of a green HEIC picture, a three-second
# blue clip and a red WebP picture, full screen under Xvfb. The screen's middle is
# sampled four times a second: the clip must be seen, must hold the show for
# about its length (well beyond the one-second timer) and the red picture
# must follow it; the show then ends by itself.
#   tests/player/clip-formats-e2e.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/glimm-clip-formats-XXXXXX)
# shellcheck source=../../scripts/lib/servers.sh
source "$root/scripts/lib/servers.sh"
# shellcheck source=../../scripts/lib/player.sh
source "$root/scripts/lib/player.sh"
trap 'stop_player_and_servers; rm -rf "$work"' EXIT
GLIMM_SCREEN=640x480x24 start_test_servers >/dev/null
cd "$work"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

# The pictures around the clip are of today's formats too: a phone's HEIC
# before it, a WebP after it.
convert -size 640x480 xc:'#20c040' PNG24:first.png
heif-enc -q 95 first.png -o first.heic >/dev/null
convert -size 640x480 xc:'#d02020' -define webp:lossless=true last.webp
blue="color=c=0x2050d0:size=320x240:rate=15"
# name|ffmpeg video options (three seconds of flat blue each)
rows=(
    "h264.mp4|-c:v libx264 -pix_fmt yuv420p"
    "h264.mov|-c:v libx264 -pix_fmt yuv420p"
    "h264.m4v|-c:v libx264 -pix_fmt yuv420p -f mp4"
    "hevc.mp4|-c:v libx265 -pix_fmt yuv420p -tag:v hvc1 -x265-params log-level=error"
    "vp9.webm|-c:v libvpx-vp9 -b:v 200k"
    "vp9.mkv|-c:v libvpx-vp9 -b:v 200k"
    "av1.mkv|-c:v libaom-av1 -cpu-used 8 -b:v 100k"
    "av1.webm|-c:v libaom-av1 -cpu-used 8 -b:v 100k"
)

# "green", "blue", "red" or "other" for the middle of the screen.
middle() {
    import -window root "$work/shot.png" 2>/dev/null || { echo other; return; }
    local r g b
    read -r r g b < <(convert "$work/shot.png" -format \
        '%[fx:int(255*p{320,240}.r)] %[fx:int(255*p{320,240}.g)] %[fx:int(255*p{320,240}.b)]' info:)
    if [ $((r < 70 && g > 160 && b < 110)) = 1 ]; then echo green
    elif [ $((r < 80 && g > 50 && g < 120 && b > 170)) = 1 ]; then echo blue
    elif [ $((r > 170 && g < 80 && b < 80)) = 1 ]; then echo red
    else echo other; fi
}

failed=0
for row in "${rows[@]}"; do
    name=${row%%|*}
    # shellcheck disable=SC2086
    ff -f lavfi -i "$blue" -t 3 ${row#*|} "clip-$name"
    "$build/bin/montarra-cli" list-write --yes "list-$name.txt" first.heic "clip-$name" last.webp \
        >/dev/null
    "$build/bin/montarra-cli" show-write "show-$name.ini" IMAGEINFO="list-$name.txt" \
        IMAGEINFOTYPE=2 TIMER=1 WRAP=0 AUTOEXIT=1 FULLSCREEN=1 SHOWERROR=1 SHOWPATH=0 \
        BGS_FILE= >/dev/null
    player_start "$build/bin/Glimmora" "$work/show-$name.ini" "$work/player-$name.log"
    # The states seen, one a quarter second, until the show ends (at most 20 s).
    seen=()
    for _ in $(seq 1 80); do
        kill -0 "$player_pid" 2>/dev/null || break
        seen+=("$(middle)")
        sleep 0.25
    done
    ended=yes
    if kill -0 "$player_pid" 2>/dev/null; then ended=no; fi
    stop=$player_pid
    kill "$stop" 2>/dev/null || true
    wait "$stop" 2>/dev/null || true
    player_pid=""
    blues=0 order=""
    for state in "${seen[@]}"; do
        [ "$state" = blue ] && blues=$((blues + 1))
        # The order of the colours, each run counted once.
        [ "$state" = other ] && continue
        [ "${order##* }" = "$state" ] || order="$order $state"
    done
    verdict=ok
    # The clip holds the show for about its three seconds: the screen shows
    # it for at least two (eight samples), though the timer says one.
    if [ "$order" != " green blue red" ] || [ "$blues" -lt 8 ] || [ "$ended" != yes ]; then
        verdict=FAIL
        failed=1
        sed 's/^/    player: /' "$work/player-$name.log"
    fi
    echo "$verdict $name: seen$order, the clip for $blues quarter seconds, ended by itself: $ended"
done
[ "$failed" = 0 ] || exit 1
echo "every clip played in the show and held it until its end"
