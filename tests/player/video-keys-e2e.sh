#!/usr/bin/env bash
# Right keys through the X server on a looping show of a picture and a video,
# in bursts (25 ms apart) and one by one at random 10-200 ms gaps, so keys
# keep arriving while the video opens. After each round the screen must show
# the entry the keys count to (the picture after an even number, the video
# after an odd one), and the player must still be there.
#   tests/player/video-keys-e2e.sh BUILD_DIR [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
rounds=${2:-8}
work=$(mktemp -d /tmp/glimm-video-keys-XXXXXX)
# shellcheck source=../../scripts/lib/servers.sh
source "$root/scripts/lib/servers.sh"
# shellcheck source=../../scripts/lib/player.sh
source "$root/scripts/lib/player.sh"
trap 'stop_player_and_servers; rm -rf "$work"' EXIT
GLIMM_SCREEN=640x480x24 start_test_servers >/dev/null

cd "$work"
convert -size 640x480 xc:'#20c040' picture.jpg
# The movie plays in the middle at its own size: the lower right corner shows
# the picture or, on the video entry, the bare window.
ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=320x240:rate=15:duration=1" \
    -c:v mjpeg -q:v 5 clip.avi
"$build/bin/montarra-cli" list-write --yes list.txt picture.jpg clip.avi >/dev/null
"$build/bin/montarra-cli" show-write show.ini IMAGEINFO=list.txt IMAGEINFOTYPE=2 TIMER=0 \
    WRAP=1 FULLSCREEN=1 SHOWERROR=0 SHOWPATH=0 BGS_FILE= >/dev/null
player_start "$build/bin/Glimmora" "$work/show.ini" "$work/player.log"
fail() { echo "FAIL: $*"; sed 's/^/  player: /' "$work/player.log"; exit 1; }
# "picture" when the corner shows the picture's green, else "video".
shown() {
    import -window root "$work/shot.png"
    local rgb
    rgb=$(convert "$work/shot.png" -format '%[fx:int(255*p{600,440}.r)] %[fx:int(255*p{600,440}.g)] %[fx:int(255*p{600,440}.b)]' info:)
    read -r r g b <<<"$rgb"
    if [ $((r < 60 && g > 160 && b < 100)) = 1 ]; then echo picture; else echo video; fi
}

player_settle
[ "$(shown)" = picture ] || fail "the show did not start on its picture"
RANDOM=7 # the same rounds every run
total=0
for round in $(seq 1 "$rounds"); do
    if [ $((round % 2)) = 1 ]; then
        n=$((RANDOM % 40 + 1))
        # shellcheck disable=SC2046
        xdotool key --delay 25 $(printf 'Right %.0s' $(seq 1 "$n"))
    else
        n=$((RANDOM % 7 + 1))
        for _ in $(seq 1 "$n"); do
            xdotool key Right
            sleep "0.$(printf '%03d' $((RANDOM % 190 + 10)))"
        done
    fi
    total=$((total + n))
    # Until the player has worked off the keys and the video has ended.
    sleep 1.5
    player_settle
    kill -0 "$player_pid" 2>/dev/null || fail "round $round: the player is gone"
    expected=picture
    [ $((total % 2)) = 1 ] && expected=video
    got=$(shown)
    echo "round $round: $n keys, $total in all: $got"
    [ "$got" = "$expected" ] || fail "round $round: expected the $expected"
done
echo "all $rounds rounds ended on the entry their keys count to"
