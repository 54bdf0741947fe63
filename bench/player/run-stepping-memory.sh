#!/usr/bin/env bash
# Peak memory of stepping through camera photos: Glimmora against feh on the
# same COUNT (8) photos of 24 megapixels in a 1920 x 1080 screen under a fresh
# Xvfb, the Right key held (as the keyboard's repeat gives it: PRESSES presses,
# one every DELAY ms) until the show has gone round several times. Both run in
# this one run, taking turns RUNS times; prints each one's peak resident memory
# (VmHWM), the median, and the ratio Glimmora / feh. GLIMM_TRY="VAR=VALUE ..."
# also runs Glimmora with those variables in the same turns.
#
#   bench/player/run-stepping-memory.sh [RUNS] [COUNT] [PRESSES] [DELAY_MS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${GLIMM_BUILD_DIR:-$root/build}"
runs=${1:-3}
count=${2:-8}
presses=${3:-60}
delay=${4:-40}
glimmora="$build/bin/Glimmora"
cli="$build/bin/montarra-cli"
maker="$build/bin/views_thumbnail_bench"
for tool in "$glimmora" "$cli" "$maker"; do
    [ -x "$tool" ] || { echo "stepping-memory: build $tool first" >&2; exit 2; }
done
for peer in feh xdotool; do
    command -v "$peer" >/dev/null || { echo "stepping-memory: $peer is missing (scripts/setup)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/glimm-stepping-XXXXXX)
# shellcheck source=../../scripts/lib/servers.sh
source "$root/scripts/lib/servers.sh"
trap 'stop_test_servers; rm -rf "$work"' EXIT
GLIMM_SCREEN=1920x1080x24 start_test_servers >/dev/null

QT_QPA_PLATFORM=offscreen "$maker" make-photos "$work/pictures" "$count" "$count" 2>/dev/null
cat "$work"/pictures/*.jpg >/dev/null
(cd "$work" && "$cli" show-write show.ini IMAGEINFO=pictures IMAGEINFOTYPE=1 TIMER=0 WRAP=1 \
    FULLSCREEN=1 SHOWERROR=0 BGS_FILE= >/dev/null)

peak_kb() { awk '$1 == "VmHWM:" { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
step() { # label command... : one run, the peak in KB appended to the label's file
    local label=$1 pid peak
    shift
    "$@" >/dev/null 2>&1 &
    pid=$!
    sleep 2.5
    xdotool mousemove 960 540
    xdotool key --delay "$delay" --repeat "$presses" Right
    sleep 1
    peak=$(peak_kb "$pid")
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "stepping-memory: $label ended while stepping" >&2
        exit 1
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    sleep 0.3
    echo "$peak" >>"$work/$label.peaks"
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

echo "cores: $(nproc); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq 1 "$runs"); do
    step feh feh --fullscreen --auto-zoom "$work/pictures"
    step glimmora "$glimmora" "$work/show.ini"
    [ -z "${GLIMM_TRY:-}" ] || step try env $GLIMM_TRY "$glimmora" "$work/show.ini"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
feh_kb=$(median <"$work/feh.peaks")
glim_kb=$(median <"$work/glimmora.peaks")
printf 'peak RSS stepping %d photos of 24 MP at 1920 x 1080, %d Right presses %d ms apart, median of %d\n' \
    "$count" "$presses" "$delay" "$runs"
printf '  feh       %7.1f MB  (runs: %s)\n' "$(echo "$feh_kb / 1024" | bc -l)" "$(tr '\n' ' ' <"$work/feh.peaks")"
printf '  Glimmora  %7.1f MB  (runs: %s)\n' "$(echo "$glim_kb / 1024" | bc -l)" "$(tr '\n' ' ' <"$work/glimmora.peaks")"
printf '  ratio Glimmora / feh %.2f\n' "$(echo "$glim_kb / $feh_kb" | bc -l)"
if [ -s "$work/try.peaks" ]; then
    try_kb=$(median <"$work/try.peaks")
    printf '  Glimmora with %s  %7.1f MB  ratio / feh %.2f\n' "$GLIMM_TRY" \
        "$(echo "$try_kb / 1024" | bc -l)" "$(echo "$try_kb / $feh_kb" | bc -l)"
fi
