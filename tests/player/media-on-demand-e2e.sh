#!/usr/bin/env bash
# The media stack comes with the first sound or video, and a player without
# its media library still shows its pictures:
#   1. a show of pictures runs without Qt Multimedia and GStreamer mapped;
#   2. a show whose first picture has a sound maps them with libglimm-media.so;
#   3. Glimmora copied alone (no library beside it or installed) plays a show
#      with a sound and a video: it says sounds and videos are off, stays,
#      and steps with the Right key through the video to the next picture.
#   tests/player/media-on-demand-e2e.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/glimm-media-demand-XXXXXX)
# shellcheck source=../../scripts/lib/servers.sh
source "$root/scripts/lib/servers.sh"
# shellcheck source=../../scripts/lib/player.sh
source "$root/scripts/lib/player.sh"
trap 'stop_player_and_servers; rm -rf "$work"' EXIT
GLIMM_SCREEN=640x480x24 start_test_servers >/dev/null
fail() { echo "FAIL: $*"; [ -f "$work/player.log" ] && sed 's/^/  player: /' "$work/player.log"; exit 1; }

cd "$work"
convert -size 640x480 xc:'#20c040' green.jpg
convert -size 640x480 xc:'#2040c0' blue.jpg
sox -n -r 22050 -c 1 tone.wav synth 3 sine 440 vol 0.3
ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=320x240:rate=15:duration=1" \
    -c:v mjpeg -q:v 5 clip.avi
cli="$build/bin/montarra-cli"
"$cli" list-write --yes pictures.txt green.jpg blue.jpg >/dev/null
"$cli" list-write --yes media.txt 'green.jpg;[SOUND]=tone.wav;[SOUNDTYPE]=A' clip.avi blue.jpg >/dev/null
for show in pictures media; do
    "$cli" show-write "$show.ini" IMAGEINFO="$show.txt" IMAGEINFOTYPE=2 TIMER=0 FULLSCREEN=1 \
        SHOWERROR=0 SHOWPATH=0 BGS_FILE= >/dev/null
done

# The colour in the lower right corner: "green", "blue" or "other".
corner() {
    import -window root "$work/shot.png"
    local r g b
    read -r r g b <<<"$(convert "$work/shot.png" -format \
        '%[fx:int(255*p{600,440}.r)] %[fx:int(255*p{600,440}.g)] %[fx:int(255*p{600,440}.b)]' info:)"
    if [ $((r < 60 && g > 160 && b < 100)) = 1 ]; then echo green
    elif [ $((r < 60 && g < 100 && b > 160)) = 1 ]; then echo blue
    else echo other; fi
}
mapped() { grep -c "$1" "/proc/$player_pid/maps" || true; }
run() { # PROGRAM SHOW
    player_start "$1" "$work/$2.ini" "$work/player.log"
    player_settle
    kill -0 "$player_pid" 2>/dev/null || fail "$2: the player is gone"
    [ "$(corner)" = green ] || fail "$2: the first picture is not shown"
}
stop() { kill "$player_pid"; wait "$player_pid" 2>/dev/null || true; player_pid=""; }

run "$build/bin/Glimmora" pictures
for lib in libglimm-media.so libQt6Multimedia libgstreamer-1.0; do
    [ "$(mapped "$lib")" = 0 ] || fail "a show of pictures has $lib mapped"
done
echo "pictures: no media library, Qt Multimedia or GStreamer mapped"
stop

run "$build/bin/Glimmora" media
for lib in libglimm-media.so libQt6Multimedia libgstreamer-1.0; do
    [ "$(mapped "$lib")" != 0 ] || fail "a show with a sound has no $lib mapped"
done
echo "sound: the media library, Qt Multimedia and GStreamer are mapped"
stop

mkdir bare
cp "$build/bin/Glimmora" bare/
run "$work/bare/Glimmora" media
grep -q "Sounds and videos are off" player.log || fail "the bare player did not say why it is silent"
xdotool key Right
sleep 0.5
player_settle
kill -0 "$player_pid" 2>/dev/null || fail "the bare player ended at the video"
xdotool key Right
sleep 0.5
player_settle
[ "$(corner)" = blue ] || fail "the bare player did not step past the video to the next picture"
echo "bare player: silent, says why, and steps through the video to the next picture"
