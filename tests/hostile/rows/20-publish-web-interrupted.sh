# publish-web interrupted by Ctrl+C or SIGTERM removes its work folder, in
# which protected pictures lie decrypted; while it works every file there is
# the user's alone; the folder a SIGKILL leaves is removed by the next run.
convert -size 3000x2000 gradient:red-blue JPEG:big.jpg
echo secret-password >password
mkdir show
cp big.jpg show/guarded.jpg
"$cli" scramble --password-stdin show/guarded.jpg <password >/dev/null
rm show/guarded.jpg
# Distinct files, each decoded and scaled: slow enough to be caught mid-run.
{
    for i in $(seq 1 6); do cp show/guarded.XGP "show/guarded$i.XGP"; echo "guarded$i.XGP"; done
    for i in $(seq 1 400); do cp big.jpg "show/p$i.jpg"; echo "p$i.jpg"; done
} >show/list.txt
(cd show && "$cli" show-write show.ini IMAGEINFOTYPE=2 IMAGEINFO=list.txt TIMER=2 >/dev/null)

# start_publish: publish-web in the background; sets pid and work (its work
# folder) once that holds a few pictures, checking their modes meanwhile.
start_publish() {
    "$cli" publish-web --password-stdin show/show.ini web <password >/dev/null 2>publish.log &
    pid=$!
    work=$(wait_for_path '.web.part-*' 60) || fail "no work folder appeared"
    wait_for_path "$work/media/0008.jpg" 60 >/dev/null || fail "the run wrote no pictures"
    [ "$(stat -c %a "$work")" = 700 ] || fail "the work folder is $(stat -c %a "$work")"
    local open
    open=$(find "$work" -mindepth 1 \( -type f ! -perm 0600 \) -o \( -type d ! -perm 0700 \) |
        head -n 3)
    [ -z "$open" ] || fail "others may open $open"
}

for signal in INT TERM; do
    start_publish
    kill -s "$signal" "$pid"
    rc=0
    wait "$pid" || rc=$?
    [ $rc -eq 1 ] || fail "publish-web stopped by SIG$signal exited with $rc, expected 1"
    grep -q cancelled publish.log || fail "no word of the cancel: $(tail -n 2 publish.log)"
    [ ! -e web ] || fail "SIG$signal left web/"
    ls -A | grep -q '^\.web\.part-' && fail "SIG$signal left $(ls -A | grep '^\.web\.part-')"
done

start_publish
kill -s KILL "$pid"
wait "$pid" || true
[ -d "$work" ] || fail "a killed run cannot remove its folder; expected it still there"
echo secret-password | expect_exit 0 "$cli" publish-web --password-stdin show/show.ini web
[ ! -e "$work" ] || fail "the next run left the killed run's $work"
ls -A | grep -q '^\.web\.part-' && fail "work folders left: $(ls -A | grep '^\.web\.part-')"
[ "$(ls web/media | grep -c '\.jpg$')" -eq 406 ] || fail "the finished folder is not complete"
[ "$(stat -c %a web/media/0001.jpg)" = "$(printf '%o' $((0666 & ~$(umask))))" ] ||
    fail "the finished folder's files are $(stat -c %a web/media/0001.jpg)"
check_victims
