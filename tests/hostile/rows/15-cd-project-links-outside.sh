# A medium carries its folder, links and all: a show whose picture and sound
# are links out of the folder is refused by cd-project with the list, before
# anything is copied; --include-outside makes the project all the same.
secret_jpeg home/Pictures/private.jpg
secret_wav home/Music/private.wav
jpeg show/a.jpg
ln -s "$HOME/Pictures/private.jpg" show/b.jpg
ln -s "$HOME/Music/private.wav" show/b.wav
list_show show 'a.jpg' 'b.jpg;[SOUND]=b.wav'
before=$(ls -A show | sort)
rc=0
bounded 60 "$cli" cd-project show --autorun 2>err.txt >/dev/null || rc=$?
[ $rc -eq 1 ] || fail "cd-project exited with $rc, expected 1"
grep -q 'b.jpg' err.txt || fail "the refusal does not name b.jpg: $(cat err.txt)"
grep -q 'b.wav' err.txt || fail "the refusal does not name b.wav: $(cat err.txt)"
[ "$(ls -A show | sort)" = "$before" ] || fail "cd-project wrote into the folder"
bounded 180 "$cli" cd-project show --include-outside >/dev/null 2>err.txt ||
    fail "cd-project --include-outside failed: $(tail -3 err.txt)"
[ -x show/Glimmora ] || fail "cd-project --include-outside copied no player"
check_victims
