#!/usr/bin/env bash
# The picture worker on every core: the shared thumbnail cache filled by
# `montarra-cli thumbnails` against `vipsthumbnail -s 128` run in parallel by
# xargs over the same photos, on all cores and on one core; and the show
# window's decode of the same photos for 1920 x 1080 (one core) against
# `djpeg -scale M/8` at the scales the decoder took. Both sides of each ratio
# run in the same run, pinned to the same cores.
#
#   bench/views/run-parallel-thumbnails.sh [BUILD_DIR] [COUNT]
#
# COUNT (200) photos of 24 megapixels without EXIF previews are made in a
# temporary folder; the thumbnail cache is a fresh folder of the run.
set -euo pipefail

build=${1:-build}
count=${2:-200}
cli="$build/bin/montarra-cli"
tool="$build/bin/views_thumbnail_bench"
for program in "$cli" "$tool"; do
    [ -x "$program" ] || { echo "build $program first" >&2; exit 2; }
done
for peer in vipsthumbnail djpeg taskset xargs; do
    command -v "$peer" >/dev/null || { echo "$peer is missing (scripts/setup installs it)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/glimm-parallel-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
cores=$(nproc)
all="taskset -c 0-$((cores - 1))"
one="taskset -c 0"

echo "making $count photos of 6000 x 4000 in $work ..."
"$tool" make-photos "$work/photos" "$count" 10 2>/dev/null
cat "$work"/photos/*.jpg >/dev/null
echo "cores: $cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"

wall() {
    /usr/bin/time -f "%e" -o "$work/time" "$@" >/dev/null 2>&1 || true
    cat "$work/time"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

ours_thumbnails() {
    rm -rf "$work/cache"
    XDG_CACHE_HOME="$work/cache" wall "$@" "$cli" thumbnails "$work/photos"
}
vips_thumbnails() {
    # $1: parallel jobs
    local jobs=$1
    shift
    rm -rf "$work/vips" && mkdir "$work/vips"
    wall "$@" bash -c "ls '$work'/photos/*.jpg | VIPS_CONCURRENCY=1 xargs -P$jobs -n 8 vipsthumbnail -s 128 -o '$work/vips/%s.png'"
}

echo
echo "== thumbnails (128, shared cache) of $count photos, empty cache =="
ours=$(ours_thumbnails $all)
vips=$(vips_thumbnails "$cores" $all)
echo "all $cores cores: ours ${ours} s, vipsthumbnail xargs -P$cores ${vips} s; vipsthumbnail / ours: $(ratio "$vips" "$ours")x"
ours=$(ours_thumbnails $one)
vips=$(vips_thumbnails 1 $one)
echo "one core: ours ${ours} s, vipsthumbnail ${vips} s; vipsthumbnail / ours: $(ratio "$vips" "$ours")x"
made=$(find "$work/cache/thumbnails/normal" -name '*.png' | wc -l)
[ "$made" -eq "$count" ] || echo "WARNING: $made of $count thumbnails in the cache"

echo
echo "== show window decode for 1920 x 1080, one core =="
decode=$($one "$tool" decode "$work/photos" 1920 1080 2>/dev/null)
echo "$decode" | head -1
ours=$(echo "$decode" | head -1 | awk '{ for (i = 1; i < NF; ++i) if ($i == "total_ms") print $(i + 1) / 1000 }')
echo "$decode" | awk '$1 == "scale" { print $3, $2 }' >"$work/scales"
djpeg_all() {
    while read -r n f; do djpeg -scale "$n/8" -outfile /dev/null "$f"; done <"$work/scales"
}
export -f djpeg_all
export work
floor=$(wall $one bash -c djpeg_all)
echo "djpeg -scale M/8 (same files, same scales): ${floor} s; ours ${ours} s; ours / djpeg: $(ratio "$ours" "$floor")"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
