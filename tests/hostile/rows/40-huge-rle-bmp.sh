# A 260 KB RLE8 BMP that claims 16384 x 16384 pixels (the most a picture may
# have): each program decodes it at the size it shows it, in bounded time and
# memory; the player, under an address-space limit of 1.5 GiB, shows it and
# ends its show normally instead of dying of an allocation failure.
python3 - big.bmp <<'PY'
import struct, sys
side = 16384
rows = bytearray()
for y in range(side):
    rows += bytes([16, 1 + (y // 2048) % 3, 0, 0])  # a short run, then the row's end
rows += bytes([0, 1])
rows += bytes(max(0, side * side // 1024 - len(rows)))  # the least the reader takes
palette = b"".join(struct.pack("<4B", b, g, r, 0)
                   for r, g, b in [(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255)])
palette += bytes(4 * 252)
offset = 14 + 40 + len(palette)
head = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 8, 1, len(rows), 2835, 2835, 256, 0)
open(sys.argv[1], "wb").write(head + info + palette + rows)
PY
jpeg before.jpg 320x240 'rgb(40,200,40)'
jpeg after.jpg 320x240 'rgb(40,40,200)'
"$cli" list-write --yes show.txt before.jpg big.bmp after.jpg >/dev/null
"$cli" show-write show.ini IMAGEINFO=show.txt IMAGEINFOTYPE=2 TIMER=1 AUTOEXIT=1 WRAP=0 \
    SHOWERROR=0 SHOWPATH=0 BGS_FILE= >/dev/null

rc=0
out=$(measured_within 5 400 "$cli" picture big.bmp) || rc=$?
[ $rc -eq 0 ] || fail "montarra-cli picture refused the picture ($rc)"
[ "$out" = $'width=16384\nheight=16384' ] || fail "montarra-cli picture printed: $out"

rc=0
measured_within 5 600 "$cli" publish-web show.ini web >/dev/null || rc=$?
[ $rc -eq 0 ] || fail "publish-web failed ($rc)"
[ -f web/index.html ] || fail "publish-web wrote no page"

rc=0
measured_within 10 600 "$cli" render show.ini show.webm --size 320x240 --fps 5 \
    --seconds-per-picture 1 >/dev/null || rc=$?
[ $rc -eq 0 ] || fail "render failed ($rc)"
[ -s show.webm ] || fail "render wrote no video"

# Three pictures a second apart, then the show ends and the player with it.
rc=0
measured_within 30 1200 prlimit --as=1610612736 \
    sh -c 'exec "$0" "$1" >glimmora.log 2>&1' "$glimmora" "$PWD/show.ini" || rc=$?
[ $rc -eq 0 ] || fail "the player ended with $rc: $(tail -n 5 glimmora.log)"
check_victims
