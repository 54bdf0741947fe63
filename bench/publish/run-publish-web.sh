#!/usr/bin/env bash
# A show of COUNT (200) photos of 24 megapixels published as a web page by
# montarra-cli, against `convert -resize 2560x2560` of the same photos, in
# the same run. Prints wall and CPU seconds of each and the ratio convert /
# ours: above 1 means publishing the whole show is faster than ImageMagick
# only resizing its pictures.
#
#   bench/publish/run-publish-web.sh [BUILD_DIR] [COUNT]
set -euo pipefail

build=${1:-build}
count=${2:-200}
cli="$build/bin/montarra-cli"
maker="$build/bin/web_bench_photos"
for tool in "$cli" "$maker"; do
    [ -x "$tool" ] || { echo "build $tool first" >&2; exit 2; }
done
command -v convert >/dev/null || { echo "convert is missing (scripts/setup installs it)" >&2; exit 2; }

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

# Warm the file cache for both.
cat "$work"/photos/*.jpg >/dev/null
ours=$(measure ours "$cli" publish-web "$work/show.ini" "$work/web")
magick_all() {
    mkdir -p "$work/magick"
    for f in "$work"/photos/*.jpg; do
        convert "$f" -resize 2560x2560 "$work/magick/$(basename "$f")"
    done
}
export -f magick_all
export work
magick=$(measure magick bash -c magick_all)

published=$(ls "$work/web/media" | grep -c '^[0-9]*\.jpg$' || true)
resized=$(ls "$work/magick" | wc -l)
[ "$published" -eq "$count" ] || { echo "only $published of $count pictures published" >&2; exit 1; }
[ "$resized" -eq "$count" ] || { echo "convert made only $resized of $count" >&2; exit 1; }
identify -format '%w x %h\n' "$work/web/media/0001.jpg" | sed 's/^/published size: /'

printf '%-36s %9s %9s\n' "tool ($count photos)" "wall s" "cpu s"
printf '%-36s %9s %9s\n' "montarra-cli publish-web" $ours
printf '%-36s %9s %9s\n' "convert -resize 2560x2560" $magick
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
read -r ow oc <<<"$ours"
read -r mw mc <<<"$magick"
echo "ratio convert / ours: wall $(ratio "$mw" "$ow"), cpu $(ratio "$mc" "$oc")"
