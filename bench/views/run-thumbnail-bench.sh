#!/usr/bin/env bash
# Thumbnails of camera photos in the authoring program's show view, against
# vipsthumbnail, and the show window's decode of the same photos against
# djpeg. Every program runs pinned to one core, on the same files, in one run.
#
#   bench/views/run-thumbnail-bench.sh [BUILD_DIR] [COUNT]
#
# COUNT photos of 24 megapixels (default 200) are made in a temporary folder:
# half get an EXIF preview (exiv2 -it), half keep none. Printed: the worker's
# time to its first thumbnail and to its end, the worst lateness of a 10 ms
# timer on the window thread, its peak memory, and the ratios.
set -euo pipefail

build=${1:-build}
count=${2:-200}
tool="$build/bin/views_thumbnail_bench"
[ -x "$tool" ] || { echo "build $tool first" >&2; exit 2; }
for peer in vipsthumbnail djpeg exiv2 taskset; do
    command -v "$peer" >/dev/null || { echo "$peer is missing (scripts/setup installs it)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/glimm-views-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen VIPS_CONCURRENCY=1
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
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
field() { awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }'; }

echo
echo "== thumbnails (88 x 88), one core =="
for set in exif plain; do
    line=$($core "$tool" worker "$work/$set" 2>/dev/null)
    ours=$(echo "$line" | field total_ms)
    mkdir -p "$work/vips-$set"
    vips=$(seconds vipsthumbnail "$work/$set"/*.jpg -s 88x88 -o "$work/vips-$set/%s.jpg")
    echo "$set: $line"
    echo "$set: vipsthumbnail ${vips} s; throughput ours / vipsthumbnail: $(ratio "$vips" "$(awk -v m="$ours" 'BEGIN { print m / 1000 }')")x"
done
line=$($core "$tool" worker "$work/all" 2>/dev/null)
echo "all $count, alternating: $line"

echo
echo "== show window decode for 1920 x 1080, one core =="
decode=$($core "$tool" decode "$work/plain" 1920 1080 2>/dev/null)
echo "$decode" | head -1
ours=$(echo "$decode" | head -1 | field total_ms)
echo "$decode" | awk '$1 == "scale" { print $3, $2 }' >"$work/scales"
djpeg_all() {
    while read -r n f; do djpeg -scale "1/$n" -outfile /dev/null "$f"; done <"$work/scales"
}
export -f djpeg_all
export work
floor=$(seconds bash -c djpeg_all)
echo "djpeg -scale (same files, same scales): ${floor} s"
echo "ours / djpeg: $(ratio "$(awk -v m="$ours" 'BEGIN { print m / 1000 }')" "$floor")"
