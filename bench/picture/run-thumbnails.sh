#!/usr/bin/env bash
# Thumbnails of 50 photos of 12 to 24 megapixels: our path (CPicture with an
# 88 x 88 hint, then RenderToBitmap) against vipsthumbnail and ImageMagick on
# the same files in the same run. Every tool runs on one core; times are
# wall clock and CPU (user + system) seconds for the whole set, and the ratios
# say how many times longer the peer takes than we do.
#
#   bench/picture/run-thumbnails.sh [BUILD_DIR] [COUNT]
set -euo pipefail

build=${1:-build}
count=${2:-50}
tool="$build/bin/picture_thumbnails"
[ -x "$tool" ] || { echo "build $tool first" >&2; exit 2; }
for peer in vipsthumbnail convert; do
    command -v "$peer" >/dev/null || { echo "$peer is missing (scripts/setup installs it)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/glimm-thumbs-XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen VIPS_CONCURRENCY=1 MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1

echo "making $count photos in $work ..."
"$tool" make-photos "$work/photos" "$count"
du -sh "$work/photos" | awk '{print "photos: " $1}'

# Runs a command once to warm the file cache, then times a second run.
measure() {
    local name=$1
    shift
    "$@" >/dev/null 2>&1
    /usr/bin/time -f "%e %U %S" -o "$work/$name.time" "$@" >/dev/null 2>&1
    read -r wall user sys <"$work/$name.time"
    echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')"
}

ours=$(measure ours "$tool" thumbnails "$work/photos" "$work/ours")
mkdir -p "$work/vips"
vips=$(measure vips vipsthumbnail "$work"/photos/*.jpg -s 88x88 -o "$work/vips/%s.jpg")
magick_all() {
    mkdir -p "$work/magick"
    for f in "$work"/photos/*.jpg; do
        convert -define jpeg:size=176x176 "$f" -thumbnail 88x88 "$work/magick/$(basename "$f")"
    done
}
export -f magick_all
export work
magick=$(measure magick bash -c magick_all)

made=$(ls "$work/ours" | wc -l)
[ "$made" -eq "$count" ] || { echo "only $made of $count thumbnails made" >&2; exit 1; }

printf '%-34s %9s %9s\n' "tool ($count photos)" "wall s" "cpu s"
printf '%-34s %9s %9s\n' "CPicture + RenderToBitmap" $ours
printf '%-34s %9s %9s\n' "vipsthumbnail -s 88x88" $vips
printf '%-34s %9s %9s\n' "convert -thumbnail 88x88" $magick
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
read -r ow oc <<<"$ours"
read -r vw vc <<<"$vips"
read -r mw mc <<<"$magick"
echo "ratio vipsthumbnail / ours: wall $(ratio "$vw" "$ow"), cpu $(ratio "$vc" "$oc")"
echo "ratio convert / ours:       wall $(ratio "$mw" "$ow"), cpu $(ratio "$mc" "$oc")"
