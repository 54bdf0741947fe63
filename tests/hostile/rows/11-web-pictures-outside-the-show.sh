# A show takes pictures and sounds from outside its folder: a name climbing
# out, an absolute sound, an end picture that is a link. publish-web names
# each and writes nothing; --include-outside takes them; a link that stays
# inside the show is taken without asking.
secret_jpeg home/Pictures/private.jpg
secret_jpeg home/Pictures/end.jpg
secret_wav home/Music/private.wav
# The list lies in a subfolder of the show, so its names climb two levels.
jpeg show/deep/a.jpg
ln -s a.jpg show/deep/inside.jpg
ln -s "$HOME/Pictures/end.jpg" show/showend.jpg
list_show show/deep 'a.jpg' 'inside.jpg' '..\..\home\Pictures\private.jpg' \
    "a.jpg;[SOUND]=$HOME/Music/private.wav"
mv show/deep/Show.ini show/Show.ini
"$cli" show-write show/Show.ini "IMAGEINFO=$PWD/show/deep/list.txt" IMAGEINFOTYPE=2 \
    >/dev/null 2>&1
rc=0
bounded 60 "$cli" publish-web show/Show.ini out 2>err.txt || rc=$?
[ $rc -eq 1 ] || fail "publish-web exited with $rc, expected 1"
for name in private.jpg private.wav showend.jpg; do
    grep -q "$name" err.txt || fail "the refusal does not name $name: $(cat err.txt)"
done
grep -q 'inside.jpg' err.txt && fail "a link inside the show was refused"
[ ! -e out ] || fail "publish-web wrote a folder"
no_secret_outside_home
expect_exit 0 "$cli" publish-web --include-outside show/Show.ini taken 2>/dev/null
grep -rlaqF "$secret_marker" taken/media || fail "--include-outside did not take the files"
[ "$(grep -rlaF "$secret_marker" taken/media | wc -l)" -eq 3 ] ||
    fail "--include-outside took $(grep -rlaF "$secret_marker" taken/media | wc -l) of 3 files"
check_victims
