# A list of lists that names one real list and then itself 16,000 times:
# each program reads it in bounded time, skips the self-naming with one
# warning and plays the real list. The player's warning is answered through
# the window system, as a person would.
jpeg a.jpg 320x240 'rgb(200,40,40)'
jpeg b.jpg 320x240 'rgb(40,40,200)'
"$cli" list-write --yes pics.txt a.jpg b.jpg >/dev/null
{
    printf '[LIST]=pics.txt\r\n'
    for _ in $(seq 1 16000); do printf '[LIST]=show.txt\r\n'; done
} >show.txt
"$cli" show-write show.ini IMAGEINFO=show.txt IMAGEINFOTYPE=2 TIMER=1 AUTOEXIT=1 WRAP=0 \
    SHOWERROR=0 SHOWPATH=0 BGS_FILE= >/dev/null

rc=0
out=$(measured_within 5 200 "$cli" list-read show.txt 2>list-read.err) || rc=$?
[ $rc -eq 0 ] || fail "list-read failed ($rc)"
grep -qx 'count=2' <<<"$out" || fail "list-read found: $out"
[ "$(grep -c 'named inside its own list of lists' list-read.err)" -eq 1 ] ||
    fail "list-read did not warn once: $(head -c 300 list-read.err)"

rc=0
measured_within 5 400 "$cli" publish-web show.ini web >/dev/null 2>publish.err || rc=$?
[ $rc -eq 0 ] || fail "publish-web failed ($rc): $(head -c 300 publish.err)"
[ -f web/index.html ] || fail "publish-web wrote no page"

# The player: its warning comes in seconds; Return answers it, then the two
# pictures play and the show ends.
start=$(date +%s)
"$glimmora" "$PWD/show.ini" >glimmora.log 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
[ $(($(date +%s) - start)) -lt 10 ] || fail "the player needed more than 10 s for its first window"
for _ in $(seq 1 20); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool key Return 2>/dev/null || true
    sleep 0.5
done
rc=0
for _ in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the player did not end its two-picture show"
wait "$pid" || rc=$?
trap - EXIT
[ $rc -le 128 ] || fail "the player died of signal $((rc - 128))"
[ $rc -eq 0 ] || fail "the player ended with $rc: $(tail -n 5 glimmora.log)"
check_victims
