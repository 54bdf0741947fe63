# A show's sound and background sound are links to the user's SSH key, under
# sound names: publish-web must neither copy the key nor write a folder, with
# or without --include-outside (the key is no WAVE either).
secret home/.ssh/id_rsa
jpeg show/a.jpg
ln -s "$HOME/.ssh/id_rsa" show/key.wav
ln -s "$HOME/.ssh/id_rsa" show/music.wav
SHOW_SETTINGS="BGS_FILE=music.wav" list_show show 'a.jpg;[SOUND]=key.wav'
for option in "" --include-outside; do
    rc=0
    bounded 60 "$cli" publish-web $option show/Show.ini out 2>err.txt || rc=$?
    [ $rc -eq 1 ] || fail "publish-web $option exited with $rc, expected 1"
    grep -q 'key.wav' err.txt || fail "the refusal does not name key.wav: $(cat err.txt)"
    grep -q 'music.wav' err.txt || fail "the refusal does not name music.wav: $(cat err.txt)"
    [ ! -e out ] || fail "publish-web $option wrote a folder"
    no_secret_outside_home
done
check_victims
