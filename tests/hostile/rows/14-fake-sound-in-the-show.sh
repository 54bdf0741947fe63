# A text file named as a sound, inside the show's own folder: every output
# refuses it by name, and --include-outside does not change that.
jpeg show/a.jpg
printf 'not a sound at all\n' >show/voice.wav
ln -s /etc/passwd show/tune.mp3
list_show show 'a.jpg;[SOUND]=voice.wav' 'a.jpg;[SOUND]=tune.mp3'
for option in "" --include-outside; do
    rc=0
    bounded 60 "$cli" publish-web $option show/Show.ini out 2>err.txt || rc=$?
    [ $rc -eq 1 ] || fail "publish-web $option exited with $rc, expected 1"
    grep -q 'voice.wav' err.txt || fail "publish-web does not name voice.wav: $(cat err.txt)"
    grep -q 'tune.mp3' err.txt || fail "publish-web does not name tune.mp3: $(cat err.txt)"
    [ ! -e out ] || fail "publish-web $option wrote a folder"
    rc=0
    bounded 120 "$cli" render $option show/Show.ini out.mp4 --size 64x48 2>err.txt || rc=$?
    [ $rc -eq 1 ] || fail "render $option exited with $rc, expected 1"
    grep -q 'voice.wav' err.txt || fail "render does not name voice.wav: $(cat err.txt)"
    [ ! -e out.mp4 ] || fail "render $option wrote a video"
    rc=0
    bounded 60 "$cli" cd-project show $option 2>err.txt >/dev/null || rc=$?
    [ $rc -eq 1 ] || fail "cd-project $option exited with $rc, expected 1"
    grep -q 'voice.wav' err.txt || fail "cd-project does not name voice.wav: $(cat err.txt)"
    [ ! -e show/Glimmora ] || fail "cd-project $option copied the player"
done
grep -rlaq 'root:' out* 2>/dev/null && fail "/etc/passwd reached an output"
check_victims
