#!/usr/bin/env bash
# Runs the real Glimmora for a long time on a looping show and watches what it
# holds: resident memory, open descriptors and threads.
#   bench/soak/run-soak.sh [STEPS]          three shows, STEPS Right keys each
# Environment:
#   SOAK_KINDS="pictures sounds video"     which shows to run (default these three;
#                                          "clip" is pictures and the video, no sounds;
#                                          "loop" is one picture and the video)
#   SOAK_SMALL=1                           five small entries (the quick check)
#   SOAK_BATCH=250                         Right keys between two samples (a multiple
#                                          of 25 keeps every sample on the same entry)
#   SOAK_CHECK=1                           exit 1 when a show grows: RSS more than
#                                          SOAK_LIMIT_KB (4096) after warm-up, any
#                                          descriptor or thread, or the player dies
#   GLIMM_BUILD_DIR                        where Glimmora and montarra-cli are built
#   GLIMM_PLAYER_WRAPPER                   a command put before Glimmora (it must exec it)
# Each show loops (WRAP=1) full screen at 1280x800 under its own Xvfb and a
# PulseAudio null sink; the sink is unloaded and loaded again half way, and
# one picture of the show cannot be decoded. Keys go through the X server.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${GLIMM_BUILD_DIR:-$root/build}"
steps=${1:-10000}
kinds=${SOAK_KINDS:-pictures sounds video}
limit_kb=${SOAK_LIMIT_KB:-4096}
batch=${SOAK_BATCH:-250}
warmup=$(((steps / 4 + batch - 1) / batch * batch))
[ "$warmup" -ge "$batch" ] || warmup=$batch
glimmora="$build/bin/Glimmora"
cli="$build/bin/montarra-cli"
for tool in "$glimmora" "$cli"; do
    [ -x "$tool" ] || { echo "soak: $tool is not built" >&2; exit 2; }
done

work=$(mktemp -d /tmp/glimm-soak-XXXXXX)
# shellcheck source=../../scripts/lib/servers.sh
source "$root/scripts/lib/servers.sh"
# shellcheck source=../../scripts/lib/player.sh
source "$root/scripts/lib/player.sh"
trap 'stop_player_and_servers; rm -rf "$work"' EXIT
GLIMM_SCREEN=1280x800x24 start_test_servers >/dev/null

# --- the media, made here -------------------------------------------------
mkdir -p "$work/media"
cd "$work/media"
# A show of 25 entries (5 when small): the pictures, one broken picture, and
# the video or one more picture. Samples every 250 steps land on the same
# entry, so they compare like with like.
if [ "${SOAK_SMALL:-0}" = 1 ]; then
    sizes=(640x480 800x600 1024x768 400x300)
else
    # 0.3 to 12 megapixels; the large ones as JPEG, as cameras write them.
    sizes=(640x480 800x600 1024x768 1280x960 1600x1200 2048x1536 2592x1944 3264x2448
        4000x3000 1920x1080 1280x720 960x640 720x480 1200x1600 3000x2000 2400x1600
        1500x1000 1024x1024 2000x3000 800x800 3648x2736 4032x3024 1440x1080 2560x1440)
fi
formats=(jpg bmp gif)
pictures=()
for i in "${!sizes[@]}"; do
    size=${sizes[$i]}
    format=${formats[$((i % 3))]}
    w=${size%x*}
    h=${size#*x}
    # BMP and GIF stay below 3 MP: nobody keeps 12 MP photos in those.
    if [ "$format" != jpg ] && [ $((w * h)) -gt 3000000 ]; then format=jpg; fi
    name=$(printf 'p%02d.%s' "$i" "$format")
    convert -size "$size" "gradient:hsl($((i * 37 % 360)),80%,40%)-hsl($((i * 53 % 360)),60%,75%)" \
        -fill white -font Liberation-Sans -pointsize $((h / 8)) -gravity center \
        -annotate 0 "$i" "$name"
    pictures+=("$name")
done
# One picture that cannot be decoded, as a cut-off download leaves it.
head -c 600 "${pictures[0]}" >broken.jpg
for i in 0 1 2; do
    sox -n -r 22050 -c 1 "s$i.wav" synth "$((i + 1)).5" sine $((330 + i * 110)) vol 0.3
done
ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=320x240:rate=15:duration=1" \
    -c:v mjpeg -q:v 5 clip.avi

make_show() { # kind -> show folder
    local kind=$1 dir="$work/$1" entries=() i
    mkdir -p "$dir"
    # Shows name their files relative to themselves: the media sit beside the show.
    ln "$work"/media/* "$dir/"
    local names=("${pictures[@]}")
    if [ "$kind" = loop ]; then
        # Every other step starts the video: the quickest way to play it often.
        entries=("${pictures[0]}" clip.avi)
        names=()
    fi
    local last=$((${#names[@]} - 1))
    for i in "${!names[@]}"; do
        # The last picture stands in for the video in shows without one.
        if [ "$i" -eq "$last" ]; then
            [ "$kind" = video ] || [ "$kind" = clip ] || entries+=("${pictures[$i]}")
            continue
        fi
        local entry="${pictures[$i]}"
        # A class A sound on most pictures; every fourth has none.
        if [ "$kind" != pictures ] && [ "$kind" != clip ] && [ $((i % 4)) -ne 3 ]; then
            entry+=";[SOUND]=s$((i % 3)).wav;[SOUNDTYPE]=A"
        fi
        entries+=("$entry")
        [ "$i" -eq 1 ] && entries+=("broken.jpg")
        if [ "$i" -eq 2 ] && { [ "$kind" = video ] || [ "$kind" = clip ]; }; then
            entries+=("clip.avi")
        fi
    done
    (cd "$dir" && "$cli" list-write --yes list.txt "${entries[@]}" >/dev/null &&
        "$cli" show-write show.ini IMAGEINFO=list.txt IMAGEINFOTYPE=2 TIMER=0 WRAP=1 \
            FULLSCREEN=1 SHOWERROR=0 SHOWPATH=0 BGS_FILE= >/dev/null)
    echo "$dir/show.ini"
}

# --- measuring -------------------------------------------------------------
# Qt's shared thread pool (its threads are named "Thread (pooled)") grows with
# the work up to one thread per core and lets idle threads go after 30 s, each
# with the wake-up descriptor of its event dispatcher: bounded, and on a
# machine of many cores never the same twice. Those threads and one
# descriptor each are counted apart.
pooled_threads() {
    { cat "/proc/$player_pid"/task/*/comm 2>/dev/null || true; } | grep -c '^Thread (pooled)$' || true
}

sample() { # -> "rss_kb fds threads pooled"
    local rss threads fds pooled
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$player_pid/status")
    threads=$(awk '/^Threads:/ {print $2}' "/proc/$player_pid/status")
    fds=$(find "/proc/$player_pid/fd" -mindepth 1 -maxdepth 1 | wc -l)
    pooled=$(pooled_threads)
    echo "$rss $((fds - pooled)) $((threads - pooled)) $pooled"
}

# What the player holds, by kind: thread names and descriptor targets.
holdings() {
    # Threads and descriptors come and go while we read: a vanished one is no error.
    { cat "/proc/$player_pid"/task/*/comm 2>/dev/null || true; } | sort | uniq -c | tr -s ' \n' ' '
    echo
    { find "/proc/$player_pid/fd" -mindepth 1 -maxdepth 1 -exec readlink {} \; 2>/dev/null || true; } |
        sed 's/[0-9][0-9]*/N/g' | sort | uniq -c | tr -s ' \n' ' '
    echo
}

sink_module() {
    pactl list short modules | awk '$2 == "module-null-sink" && $3 ~ /sink_name=test_null/ {print $1}'
}

reload_sink() {
    local index
    index=$(sink_module)
    [ -n "$index" ] && pactl unload-module "$index"
    sleep 1
    pactl load-module module-null-sink sink_name=test_null >/dev/null
    pactl set-default-sink test_null
}

keys=$(printf 'Right %.0s' $(seq 1 "$batch"))
failed=0
held=""
held_last=""
for kind in $kinds; do
    show=$(make_show "$kind")
    player_start "$glimmora" "$show" "$work/$kind.log"
    player_settle
    echo "== $kind: $(sample | awk '{printf "start RSS %.1f MB, %d fds, %d threads", $1/1024, $2, $3}')"
    base=""
    step=0
    started=$SECONDS
    while [ "$step" -lt "$steps" ]; do
        busy=$(player_cpu_ticks)
        # shellcheck disable=SC2086
        xdotool key --delay 25 $keys
        step=$((step + batch))
        player_settle
        # Every step paints: a player that spent no time on a batch of keys is stuck.
        if [ "$(player_cpu_ticks)" = "$busy" ] && kill -0 "$player_pid" 2>/dev/null; then
            echo "   step $step: Glimmora took none of the keys; it waits in $(cat "/proc/$player_pid/wchan" 2>/dev/null)"
            failed=1
            break
        fi
        # Samples are taken with no sound playing: a playing sound has its
        # own stream, threads and descriptors for a while.
        [ "$kind" = pictures ] || [ "$kind" = clip ] || [ "$kind" = loop ] || sleep 4
        if ! kill -0 "$player_pid" 2>/dev/null; then
            echo "   step $step: Glimmora is gone"
            failed=1
            break
        fi
        [ "$step" -eq $((steps / 2 / batch * batch)) ] && reload_sink
        read -r rss fds threads pooled <<<"$(sample)"
        printf '   step %6d  RSS %7.1f MB  fds %3d  threads %3d  (+%d pooled)  (%d s)\n' "$step" \
            "$(echo "$rss / 1024" | bc -l)" "$fds" "$threads" "$pooled" $((SECONDS - started))
        if [ "$step" -eq "$warmup" ]; then
            base="$rss $fds $threads $pooled"
            held=$(holdings)
        fi
    done
    if kill -0 "$player_pid" 2>/dev/null && [ -n "$base" ]; then
        read -r rss0 fds0 threads0 _ <<<"$base"
        grows() { [ $((rss - rss0)) -gt "$limit_kb" ] || [ "$fds" -gt "$fds0" ] || [ "$threads" -gt "$threads0" ]; }
        if grows; then
            # A video that was slow to open can still hold the last keys: what
            # is held for good is still held a few seconds later.
            held_last=$(holdings)
            sleep 3
            player_settle
            read -r rss fds threads pooled <<<"$(sample)"
            printf '   again after a pause: RSS %7.1f MB  fds %3d  threads %3d  (+%d pooled)\n' \
                "$(echo "$rss / 1024" | bc -l)" "$fds" "$threads" "$pooled"
        fi
        growth=$((rss - rss0))
        printf '   growth after warm-up (step %d to %d): RSS %+.1f MB, fds %+d, threads %+d\n' \
            "$warmup" "$step" "$(echo "$growth / 1024" | bc -l)" $((fds - fds0)) \
            $((threads - threads0))
        if grows; then
            echo "   $kind: GROWS"
            printf '   held at warm-up:\n%s\n   held at the last step:\n%s\n   held now:\n%s\n' \
                "$held" "$held_last" "$(holdings)"
            failed=1
        fi
        xdotool key Escape
        for i in $(seq 1 50); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
    else
        failed=1
    fi
    kill "$player_pid" 2>/dev/null || true
    wait "$player_pid" 2>/dev/null || true
    player_pid=""
done
if [ "${SOAK_CHECK:-0}" = 1 ] && [ "$failed" = 1 ]; then
    exit 1
fi
exit 0
