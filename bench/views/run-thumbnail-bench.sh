#!/usr/bin/env bash
# Thumbnails of camera photos in the authoring program's show view, against
# vipsthumbnail, and the show window's decode of the same photos against
# djpeg. Every program runs pinned to one core, on the same files, in one run.
#
#   bench/views/run-thumbnail-bench.sh [BUILD_DIR] [COUNT] [EARLIER_TOOL]
#
# EARLIER_TOOL, when given, is the views_thumbnail_bench of an earlier build:
# its worker runs on the same files in the same run, so a change is measured
# before and after under the same load.
#
# COUNT photos of 24 megapixels (default 200) are made in a temporary folder:
# half get an EXIF preview (exiv2 -it), half keep none. Printed: the worker's
# time to its first thumbnail and to its end, the worst lateness of a 10 ms
# timer on the window thread, its peak memory, and the ratios. The desktop
# thumbnail cache is a fresh folder of the run: first visits decode and write
# it, the second visit of the same COUNT photos reads it. Last, the worst
# lateness of the window's 10 ms timer while a folder of 100,000 files is
# scanned (200 of them small pictures).
set -euo pipefail

build=${1:-build}
count=${2:-200}
earlier=${3:-}
tool="$build/bin/views_thumbnail_bench"
[ -x "$tool" ] || { echo "build $tool first" >&2; exit 2; }
[ -z "$earlier" ] || [ -x "$earlier" ] || { echo "$earlier is no program" >&2; exit 2; }
for peer in vipsthumbnail djpeg exiv2 taskset convert; do
    command -v "$peer" >/dev/null || { echo "$peer is missing (scripts/setup installs it)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/glimm-views-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen VIPS_CONCURRENCY=1
# The desktop cache of this run only: the user's is never touched.
export XDG_CACHE_HOME="$work/cache"
core="taskset -c 0"
half=$((count / 2))

echo "making $count photos of 6000 x 4000 (every fifth upright) in $work ..."
"$tool" make-photos "$work/exif" "$half" 10 2>/dev/null
"$tool" make-photos "$work/plain" "$((count - half))" 10 2>/dev/null
for f in "$work"/exif/*.jpg; do
    # A camera's preview: the photo at 160 pixels on its long side.
    vipsthumbnail "$f" -s 160x160 -o "${f%.jpg}-thumb.jpg"
    exiv2 -it "$f"
    rm "${f%.jpg}-thumb.jpg"
done
# Both halves in one folder, alternating, as the same files.
mkdir "$work/all"
for f in "$work"/exif/*.jpg; do ln "$f" "$work/all/$(basename "${f%.jpg}")a.jpg"; done
for f in "$work"/plain/*.jpg; do ln "$f" "$work/all/$(basename "${f%.jpg}")b.jpg"; done
cat "$work"/all/*.jpg >/dev/null
du -sh "$work/all" | awk '{print "photos: " $1}'

# Wall-clock seconds of a command, one core.
seconds() {
    /usr/bin/time -f "%e" -o "$work/time" $core "$@" >/dev/null 2>&1
    cat "$work/time"
}
# A command on one core, its output kept in $work/out; prints its wall-clock
# and its processor seconds (user + system). Other programs on the same core
# stretch the first, hardly the second.
timed() {
    /usr/bin/time -f "%e %U %S" -o "$work/time" $core "$@" >"$work/out" 2>/dev/null
    awk '{ print $1, $2 + $3 }' "$work/time"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
field() { awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }'; }

echo
echo "== thumbnails (88 x 88), one core =="
for set in exif plain; do
    read -r _ oursCpu < <(timed "$tool" worker "$work/$set")
    line=$(cat "$work/out")
    ours=$(echo "$line" | field total_ms)
    mkdir -p "$work/vips-$set"
    read -r vips vipsCpu < <(timed vipsthumbnail "$work/$set"/*.jpg -s 88x88 -o "$work/vips-$set/%s.jpg")
    echo "$set: $line"
    echo "$set: vipsthumbnail ${vips} s; throughput ours / vipsthumbnail: $(ratio "$vips" "$(awk -v m="$ours" 'BEGIN { print m / 1000 }')")x"
    # Whole processes, our program's start-up included.
    echo "$set: processor seconds ours ${oursCpu}, vipsthumbnail ${vipsCpu}; ours / vipsthumbnail: $(ratio "$vipsCpu" "$oursCpu")x"
    if [ -n "$earlier" ]; then
        # The earlier build writes its own cache: first visits for it too.
        read -r _ beforeCpu < <(timed env XDG_CACHE_HOME="$work/cache-earlier" "$earlier" worker "$work/$set")
        line=$(cat "$work/out")
        before=$(echo "$line" | field total_ms)
        echo "$set: earlier build: $line"
        echo "$set: throughput earlier build / vipsthumbnail: $(ratio "$vips" "$(awk -v m="$before" 'BEGIN { print m / 1000 }')")x; ours / earlier: $(ratio "$before" "$ours")x"
        echo "$set: processor seconds earlier build ${beforeCpu}; earlier / vipsthumbnail: $(ratio "$vipsCpu" "$beforeCpu")x; ours / earlier: $(ratio "$beforeCpu" "$oursCpu")x"
    fi
done

echo
echo "== second visit, read from the desktop thumbnail cache, one core =="
rm -rf "$work/cache"
first=$($core "$tool" worker "$work/all" 2>/dev/null)
second=$($core "$tool" worker "$work/all" 2>/dev/null)
echo "all $count, first visit:  $first"
echo "all $count, second visit: $second"
echo "second visit: $(awk -v m="$(echo "$second" | field total_ms)" 'BEGIN { printf "%.3f", m / 1000 }') s (goal <= 0.3 s)"
echo "first / second visit: $(ratio "$(echo "$first" | field total_ms)" "$(echo "$second" | field total_ms)")x (goal >= 30x)"
rm -rf "$work/cache"
plainFirst=$($core "$tool" worker "$work/plain" 2>/dev/null)
plainSecond=$($core "$tool" worker "$work/plain" 2>/dev/null)
echo "plain (no EXIF previews) first:  $plainFirst"
echo "plain (no EXIF previews) second: $plainSecond"
echo "plain first / second visit: $(ratio "$(echo "$plainFirst" | field total_ms)" "$(echo "$plainSecond" | field total_ms)")x (goal >= 30x)"

echo
echo "== window thread while a folder of 100,000 files is scanned, one core =="
mkdir "$work/many"
(cd "$work/many" && seq -f "note%06g.txt" 1 99800 | xargs touch)
convert -size 60x40 xc:steelblue "$work/one.bmp"
for i in $(seq -f "%03g" 1 200); do cp "$work/one.bmp" "$work/many/pic$i.bmp"; done
rm -rf "$work/cache"
line=$($core "$tool" worker "$work/many" 2>/dev/null)
echo "100,000 files: $line"
echo "worst lateness of the 10 ms timer: $(echo "$line" | field worst_timer_late_ms) ms (goal <= 50 ms)"

echo
echo "== show window decode for 1920 x 1080, one core =="
decode=$($core "$tool" decode "$work/plain" 1920 1080 2>/dev/null)
echo "$decode" | head -1
ours=$(echo "$decode" | head -1 | field total_ms)
echo "$decode" | awk '$1 == "scale" { print $3, $2 }' >"$work/scales"
djpeg_all() {
    while read -r n f; do djpeg -scale "$n/8" -outfile /dev/null "$f"; done <"$work/scales"
}
export -f djpeg_all
export work
floor=$(seconds bash -c djpeg_all)
echo "djpeg -scale (same files, same scales): ${floor} s"
echo "ours / djpeg: $(ratio "$(awk -v m="$ours" 'BEGIN { print m / 1000 }')" "$floor")"
