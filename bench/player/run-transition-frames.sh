#!/usr/bin/env bash
# The player's frames during a 1 s cross-fade and during a pan-and-zoom at
# 1920 x 1080 under Xvfb: distinct frames a second and the longest gap as a
# screen probe sees them, and the player's processor time meanwhile.
#   run-transition-frames.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath "${1:-$root/build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
# shellcheck source=../../scripts/lib/servers.sh
source scripts/lib/servers.sh
# shellcheck source=../../scripts/lib/player.sh
source scripts/lib/player.sh
GLIMM_SCREEN=1920x1080x24 start_test_servers >/dev/null
trap 'stop_test_servers; rm -rf "$work"' EXIT
cli="$build/bin/montarra-cli"

# Two pictures with sharp edges everywhere, so a move of a pixel shows.
mkdir -p "$work/pics"
ffmpeg -loglevel error -f lavfi -i "testsrc2=s=1920x1080" -frames:v 1 "$work/pics/a.jpg"
ffmpeg -loglevel error -f lavfi -i "testsrc2=s=1920x1080,negate" -frames:v 1 "$work/pics/b.jpg"

measure() { # NAME SETTINGS... : starts the player, probes 1 s from the first change after 1.5 s
    local name=$1
    shift
    (cd "$work" && "$cli" show-write "$name.ini" IMAGEINFOTYPE=1 IMAGEINFO=pics FULLSCREEN=1 \
        SHOWBUTTONS=0 "$@" >/dev/null)
    player_start "$build/bin/Glimmora" "$work/$name.ini" "$work/$name.log"
    sleep 1.5
    read -r fps gap cpu < <(/usr/bin/python3 "$here/transition-frames.py" 1 "$player_pid")
    kill "$player_pid" 2>/dev/null || true
    wait "$player_pid" 2>/dev/null || true
    printf '%-28s %6.1f frames/s  longest gap %5.1f ms  player CPU %5.1f %% of a core\n' \
        "$name" "$fps" "$gap" "$cpu"
}

echo "player at 1920x1080 under Xvfb (Xvfb reports no refresh rate: the player paces at 60 Hz)"
measure cross-fade-1s TIMER=2 TRANSITION=1 TRANSTIME=1000
measure pan-and-zoom-3s TIMER=3 MOTION=1
