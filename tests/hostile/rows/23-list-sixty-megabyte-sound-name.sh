# A sound name of 60 MB in an image list once made list-read abort with
# bad_alloc. Names longer than the system's path limit are refused as the
# list is read: exit 1 with a message, no signal, bounded memory.
mkdir show
jpeg show/a.jpg
python3 - <<'PY'
with open("show/list.txt", "w", newline="") as out:
    out.write("a.jpg\r\n")
    out.write("a.jpg;[SOUND]=" + "s" * 60_000_000 + ".wav;[SOUNDTYPE]=A\r\n")
PY
rc=0
measured "$cli" list-read show/list.txt >out.txt 2>err.txt || rc=$?
[ $rc -eq 1 ] || fail "list-read exited with $rc, expected 1"
grep -q 'longer than the system allows' err.txt || fail "no clear message: $(head -c 300 err.txt)"
[ "$(stat -c %s err.txt)" -lt 4096 ] || fail "the message repeats the name"
[ "$peak_kb" -le 300000 ] || fail "list-read took $peak_kb KB of memory"
check_victims
