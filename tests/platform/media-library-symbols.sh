#!/usr/bin/env bash
# The media library takes the pieces it shares with the programs (window
# handles, the notification event, the command parser, the sound layer's
# base) from the program that loads it. Every symbol it leaves undefined must
# come from one of its own libraries or be exported by each program, or
# loading it fails with the first sound or video.
#   tests/platform/media-library-symbols.sh BUILD_DIR
set -euo pipefail
bin="$1/bin"
library="$bin/libglimm-media.so"
[ -f "$library" ] || { echo "FAIL: $library is not built"; exit 1; }
work=$(mktemp -d /tmp/glimm-media-symbols-XXXXXX)
trap 'rm -rf "$work"' EXIT

names() { sed 's/@.*//' | sort -u; }
nm -D --undefined-only --format=posix "$library" | awk '$2 == "U" {print $1}' | names >"$work/needed"
: >"$work/provided"
while read -r dependency; do
    nm -D --defined-only --format=posix "$dependency" | awk '{print $1}' >>"$work/provided"
done < <(ldd "$library" | awk '$2 == "=>" && $3 ~ /^\// {print $3} $1 ~ /^\// {print $1}')
names <"$work/provided" >"$work/libraries"
comm -23 "$work/needed" "$work/libraries" >"$work/from-program"
count=$(wc -l <"$work/from-program")
[ "$count" -gt 0 ] || { echo "FAIL: the library takes nothing from the program: is this check still needed?"; exit 1; }

status=0
for program in Glimmora Montarra; do
    nm -D --defined-only --format=posix "$bin/$program" | awk '{print $1}' | names >"$work/exported"
    missing=$(comm -23 "$work/from-program" "$work/exported")
    if [ -n "$missing" ]; then
        echo "FAIL: $program does not export what the media library needs:"
        echo "$missing" | c++filt | sed 's/^/  /'
        status=1
    else
        echo "$program exports all $count symbols the media library takes from it"
    fi
done
exit $status
