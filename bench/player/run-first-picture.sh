#!/usr/bin/env bash
# Time from start to the first picture on screen, Glimmora against feh on the
# same folder, full screen under a fresh Xvfb and PulseAudio.
#   bench/player/run-first-picture.sh [RUNS] [PICTURES] [EARLIER_GLIMMORA]
# RUNS (default 7) starts of each program, the median is printed; PICTURES
# (default 1) JPEGs in the folder: the first one shown is a flat colour the
# probe looks for, the others are copies of a photo-sized gradient.
# EARLIER_GLIMMORA, another build's Glimmora, is timed in the same rounds.
# The programs take turns start by start, so a busier moment of the machine
# falls on all of them alike.
# Prints the times, the ratio (goal: at most 1.2) and Glimmora's resident
# memory at the first picture (goal for a show of pictures: at most 60 MB).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${GLIMM_BUILD_DIR:-$root/build}"
runs=${1:-7}
count=${2:-1}
earlier=${3:-}
glimmora="$build/bin/Glimmora"
cli="$build/bin/montarra-cli"
command -v feh >/dev/null || { echo "first-picture: feh is not installed (scripts/setup)" >&2; exit 2; }
[ -x "$glimmora" ] || { echo "first-picture: $glimmora is not built" >&2; exit 2; }
[ -z "$earlier" ] || [ -x "$earlier" ] || { echo "first-picture: $earlier is no program" >&2; exit 2; }

work=$(mktemp -d /tmp/glimm-first-XXXXXX)
# shellcheck source=../../scripts/lib/servers.sh
source "$root/scripts/lib/servers.sh"
trap 'stop_test_servers; rm -rf "$work"' EXIT
GLIMM_SCREEN=1280x800x24 start_test_servers >/dev/null

mkdir -p "$work/pictures"
colour="200,40,160"
convert -size 1920x1080 "xc:rgb($colour)" -quality 92 "$work/pictures/a0000.jpg"
if [ "$count" -gt 1 ]; then
    convert -size 1920x1080 gradient:navy-gold -quality 85 "$work/other.jpg"
    for i in $(seq 1 $((count - 1))); do
        cp "$work/other.jpg" "$(printf '%s/pictures/b%05d.jpg' "$work" "$i")"
    done
fi
(cd "$work" && "$cli" show-write show.ini IMAGEINFO=pictures IMAGEINFOTYPE=1 TIMER=0 \
    FULLSCREEN=1 SHOWERROR=0 BGS_FILE= >/dev/null)

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
probe() { # label command... : one start, "SECONDS RSS_KB" appended to the label's file
    local label=$1 out
    shift
    out=$(/usr/bin/python3 "$root/bench/player/first-picture.py" "$colour" "$@") || {
        echo "first-picture: $label never showed the picture" >&2
        exit 1
    }
    echo "$out" >>"$work/$label.times"
}
summary() { # label: "MEDIAN_SECONDS MEDIAN_RSS_KB"
    echo "$(cut -d' ' -f1 "$work/$1.times" | median) $(cut -d' ' -f2 "$work/$1.times" | median)"
}

for i in $(seq 1 "$runs"); do
    probe feh feh --fullscreen --auto-zoom "$work/pictures"
    probe glimmora "$glimmora" "$work/show.ini"
    [ -z "$earlier" ] || probe earlier "$earlier" "$work/show.ini"
done
read -r feh_s feh_kb <<<"$(summary feh)"
read -r glim_s glim_kb <<<"$(summary glimmora)"
printf 'first picture, %d picture(s), median of %d starts (machine shared, load %s)\n' \
    "$count" "$runs" "$(cut -d' ' -f1 /proc/loadavg)"
printf '  feh       %6.3f s  %6.1f MB\n' "$feh_s" "$(echo "$feh_kb / 1024" | bc -l)"
printf '  Glimmora  %6.3f s  %6.1f MB\n' "$glim_s" "$(echo "$glim_kb / 1024" | bc -l)"
if [ -n "$earlier" ]; then
    read -r old_s old_kb <<<"$(summary earlier)"
    printf '  earlier   %6.3f s  %6.1f MB  (%s)\n' "$old_s" "$(echo "$old_kb / 1024" | bc -l)" "$earlier"
    printf '  ratio earlier/feh %.2f\n' "$(echo "$old_s / $feh_s" | bc -l)"
fi
printf '  ratio Glimmora/feh %.2f (goal <= 1.20); Glimmora RSS goal <= 60 MB\n' \
    "$(echo "$glim_s / $feh_s" | bc -l)"
