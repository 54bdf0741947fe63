# A list naming one picture 100,000 times publishes one copy of it: the
# page's data refers to that copy, and the run stays within bounded time and
# disk (without sharing, a million entries wrote 6.4 GB).
mkdir show
jpeg show/one.jpg 640x480
python3 - <<'PY'
with open("show/list.txt", "w", newline="") as out:
    out.write("one.jpg\r\n" * 100_000)
PY
(cd show && "$cli" show-write show.ini IMAGEINFOTYPE=2 IMAGEINFO=list.txt >/dev/null)
start=$SECONDS
bounded 150 "$cli" publish-web show/show.ini web >/dev/null 2>publish.log ||
    fail "publish-web failed: $(tail -n 3 publish.log)"
[ $((SECONDS - start)) -le 120 ] || fail "publishing took $((SECONDS - start)) s"
pictures=$(find web/media -maxdepth 1 -type f | wc -l)
[ "$pictures" -eq 1 ] || fail "web/media holds $pictures files, expected the one picture"
used=$(du -sk web | cut -f1)
[ "$used" -le 65536 ] || fail "the web folder takes $used KB"
python3 - <<'PY' || fail "the page's data does not refer to the one copy"
import json
entries = json.load(open("web/show.json"))["entries"]
assert len(entries) == 100_000, len(entries)
assert {e["picture"] for e in entries} == {"media/0001.jpg"}
PY
check_victims
