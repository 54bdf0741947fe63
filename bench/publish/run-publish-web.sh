#!/usr/bin/env bash
# A show of COUNT (100) photos of 24 megapixels published as a web page by
# montarra-cli, against `vipsthumbnail -s 2560` of the same photos run by
# `xargs -P$(nproc)`, both pinned to the same cores, in the same run; with
# WITH_CONVERT=1 also against `convert -resize 2560x2560` one after another.
# Prints wall and CPU seconds of each and the ratios peer / ours: above 1
# means publishing the whole show is faster than the peer only resizing its
# pictures.
#
#   bench/publish/run-publish-web.sh [BUILD_DIR] [COUNT]
set -euo pipefail

build=${1:-build}
count=${2:-100}
cli="$build/bin/montarra-cli"
maker="$build/bin/web_bench_photos"
for tool in "$cli" "$maker"; do
    [ -x "$tool" ] || { echo "build $tool first" >&2; exit 2; }
done
for peer in vipsthumbnail taskset xargs; do
    command -v "$peer" >/dev/null || { echo "$peer is missing (scripts/setup installs it)" >&2; exit 2; }
done
with_convert=${WITH_CONVERT:-0}
if [ "$with_convert" = 1 ]; then
    command -v convert >/dev/null || { echo "convert is missing (scripts/setup installs it)" >&2; exit 2; }
fi
cores=$(nproc)
pin="taskset -c 0-$((cores - 1))"

work=$(mktemp -d "${TMPDIR:-/tmp}/glimm-web-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "making $count photos of 24 megapixels in $work ..."
"$maker" "$work/photos" "$count"
du -sh "$work/photos" | awk '{print "photos: " $1}'
"$cli" show-write "$work/show.ini" "IMAGEINFO=$work/photos" IMAGEINFOTYPE=1 TIMER=5 >/dev/null

measure() {
    local name=$1
    shift
    /usr/bin/time -f "%e %U %S" -o "$work/$name.time" "$@" >/dev/null 2>&1
    read -r wall user sys <"$work/$name.time"
    echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')"
}

# Warm the file cache for all.
cat "$work"/photos/*.jpg >/dev/null
echo "cores: $cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
ours=$(measure ours $pin "$cli" publish-web "$work/show.ini" "$work/web")
vips_all() {
    mkdir -p "$work/vips"
    ls "$work"/photos/*.jpg | VIPS_CONCURRENCY=1 xargs -P"$cores" -n 4 \
        vipsthumbnail -s 2560 -o "$work/vips/%s.jpg[Q=90]"
}
magick_all() {
    mkdir -p "$work/magick"
    for f in "$work"/photos/*.jpg; do
        convert "$f" -resize 2560x2560 "$work/magick/$(basename "$f")"
    done
}
export -f vips_all magick_all
export work cores
vips=$(measure vips $pin bash -c vips_all)
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

published=$(ls "$work/web/media" | grep -c '^[0-9]*\.jpg$' || true)
resized=$(ls "$work/vips" | wc -l)
[ "$published" -eq "$count" ] || { echo "only $published of $count pictures published" >&2; exit 1; }
[ "$resized" -eq "$count" ] || { echo "vipsthumbnail made only $resized of $count" >&2; exit 1; }
identify -format '%w x %h\n' "$work/web/media/0001.jpg" | sed 's/^/published size: /'

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-44s %9s %9s\n' "tool ($count photos, $cores cores)" "wall s" "cpu s"
printf '%-44s %9s %9s\n' "montarra-cli publish-web" $ours
printf '%-44s %9s %9s\n' "vipsthumbnail -s 2560, xargs -P$cores" $vips
read -r ow oc <<<"$ours"
read -r vw vc <<<"$vips"
echo "ratio vipsthumbnail / ours: wall $(ratio "$vw" "$ow"), cpu $(ratio "$vc" "$oc")"
if [ "$with_convert" = 1 ]; then
    magick=$(measure magick bash -c magick_all)
    [ "$(ls "$work/magick" | wc -l)" -eq "$count" ] || { echo "convert made too few" >&2; exit 1; }
    printf '%-44s %9s %9s\n' "convert -resize 2560x2560" $magick
    read -r mw mc <<<"$magick"
    echo "ratio convert / ours: wall $(ratio "$mw" "$ow"), cpu $(ratio "$mc" "$oc")"
fi
