#!/usr/bin/env bash
# Hostile sizes against the real montarra-cli: a list of 10 million lines, a
# picture header claiming 2 GiB (and a sparse 3 GiB file named like a photo),
# and a folder of 100,000 entries with unreadable subfolders. Prints each
# case's exit code, peak memory and time, and the first line of its message.
#   bench/limits/run-limits.sh [build]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
cli="$build/bin/montarra-cli"
[ -x "$cli" ] || { echo "build montarra-cli first: cmake --build build --target montarra-cli" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/glimm-limits-XXXXXX")
chmod 755 "$work"
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT

# A plain user: root passes every permission check, so unreadable folders
# only show their effect to someone else.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

measure() { # name, then the command
    local name=$1
    shift
    local status=0
    /usr/bin/time -f '%M %e' -o "$work/time" "$@" >"$work/out" 2>"$work/err" || status=$?
    local kib seconds
    read -r kib seconds < <(tail -n 1 "$work/time")
    local said
    said=$(head -n 1 "$work/err" | cut -c1-60)
    [ -z "$said" ] && said=$(tail -n 1 "$work/out" | cut -c1-60)
    printf '%-30s exit %-2s %8s MiB %7s s  %s\n' "$name" "$status" \
        "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')" "$seconds" "$said"
}

echo "making the inputs in $work"
# 10 million entry lines with a check line that does not match.
python3 - "$work/list.txt" <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    block = b"".join(b"pictures\\photo%07d.jpg\r\n" % i for i in range(100000))
    for _ in range(100):
        f.write(block)
    f.write(b";[CRC]=000000000000\r\n")
PY
# BMP header: 32768 x 16384 pixels at 32 bits, 2 GiB of pixels claimed.
python3 - "$work/claims-2gib.bmp" "$work/claims-2gib.gif" <<'PY'
import struct, sys
pixels = 32768 * 16384 * 4
bmp = b"BM" + struct.pack("<IHHI", 54 + pixels, 0, 0, 54)
bmp += struct.pack("<IiiHHIIiiII", 40, 32768, 16384, 1, 32, 0, pixels, 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(bmp + b"\0" * 64)
gif = b"GIF89a" + struct.pack("<HHBBB", 65535, 65535, 0, 0, 0)
gif += b",\0\0\0\0" + struct.pack("<HH", 65535, 65535) + b"\0\x02\x02\x44\x01\0;"
open(sys.argv[2], "wb").write(gif)
PY
truncate -s 3G "$work/sparse-3gib.jpg"
# 100,000 entries: 99,900 files and 100 folders nobody but root may read.
mkdir -p "$work/folder"
(cd "$work/folder" && seq -f 'photo%06g.jpg' 1 99900 | xargs touch)
for i in $(seq 1 100); do
    mkdir -p "$work/folder/sub$i"
    touch "$work/folder/sub$i/hidden.jpg"
    chmod 300 "$work/folder/sub$i"
done

echo
measure "list of 10,000,000 lines" "$cli" list-read "$work/list.txt"
measure "BMP claiming 2 GiB" "$cli" picture "$work/claims-2gib.bmp"
measure "GIF claiming 65535 x 65535" "$cli" picture "$work/claims-2gib.gif"
measure "sparse 3 GiB file as .jpg" "$cli" picture "$work/sparse-3gib.jpg"
measure "scan 100,000 entries" "${as_user[@]}" "$cli" scan --recursive "$work/folder"
