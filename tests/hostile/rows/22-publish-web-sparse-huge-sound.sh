# A 3 GiB sound that takes 4 KB on disk (a real WAV header claiming the size,
# then a hole): publish-web once read it whole into memory and wrote it cut
# short with exit 0. Now it either fails with a message, exit 1 and nothing
# left behind, or copies it whole; never a truncated copy, never the sound's
# size in memory. A 256 MiB one, under the limit, is copied whole in
# bounded blocks.
mkdir show
jpeg show/a.jpg

# sparse_wav PATH BYTES: a WAV header claiming BYTES, then a hole.
sparse_wav() {
    python3 - "$1" "$2" <<'PY'
import struct, sys
path, size = sys.argv[1], int(sys.argv[2])
rate, channels, bits = 22050, 1, 16
header = (b"RIFF" + struct.pack("<I", size - 8) + b"WAVE" +
          b"fmt " + struct.pack("<IHHIIHH", 16, 1, channels, rate,
                                rate * channels * bits // 8, channels * bits // 8, bits) +
          b"data" + struct.pack("<I", size - 44))
open(path, "wb").write(header)
PY
    truncate -s "$2" "$1"
    [ "$(du -k "$1" | cut -f1)" -le 64 ] || fail "the fixture $1 is not sparse"
}

# size in bytes, peak memory allowed in KB
for case in "$((3 << 30)) 200000" "$((256 << 20)) 120000"; do
    read -r size limit <<<"$case"
    rm -rf web show/big.wav
    sparse_wav show/big.wav "$size"
    printf 'a.jpg;[SOUND]=big.wav;[SOUNDTYPE]=A\r\n' >show/list.txt
    (cd show && "$cli" show-write show.ini IMAGEINFOTYPE=2 IMAGEINFO=list.txt >/dev/null)
    rc=0
    measured "$cli" publish-web show/show.ini web >/dev/null 2>publish.log || rc=$?
    [ "$peak_kb" -le "$limit" ] || fail "publish-web of $size bytes took $peak_kb KB of memory"
    case $rc in
    1)
        grep -q 'big.wav' publish.log || fail "the failure does not name the sound: $(cat publish.log)"
        [ ! -e web ] || fail "a failed run left web/"
        [ "$size" -gt $((2 << 30)) ] || fail "a sound of $size bytes was refused: $(tail -n 1 publish.log)"
        ;;
    0)
        copy=$(find web/media -name '*sound*' | head -n 1)
        [ -n "$copy" ] || fail "the sound was not published"
        [ "$(stat -c %s "$copy")" -eq "$size" ] || fail "the copy is cut: $(stat -c %s "$copy") bytes"
        cmp -s show/big.wav "$copy" || fail "the copy differs from the sound"
        ;;
    *) fail "publish-web exited with $rc" ;;
    esac
    if ls -A | grep -q '^\.web\.part-'; then fail "work folders left: $(ls -A | grep '^\.web\.part-')"; fi
done
check_victims
