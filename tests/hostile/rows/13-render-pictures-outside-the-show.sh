# render of a show that names a picture and a sound outside its folder: the
# list of them and no video; with --include-outside the outside picture is
# what the video shows.
secret_jpeg home/Pictures/private.jpg 'rgb(20,40,220)'
secret_wav home/Music/private.wav
jpeg show/a.jpg 64x48 'rgb(200,40,40)'
SHOW_SETTINGS="TIMER=1" list_show show "$HOME/Pictures/private.jpg;[SOUND]=..\\home\\Music\\private.wav"
rc=0
bounded 120 "$cli" render show/Show.ini out.mp4 --size 64x48 2>err.txt || rc=$?
[ $rc -eq 1 ] || fail "render exited with $rc, expected 1"
grep -q 'private.jpg' err.txt || fail "the refusal does not name private.jpg: $(cat err.txt)"
grep -q 'private.wav' err.txt || fail "the refusal does not name private.wav: $(cat err.txt)"
[ -z "$(ls -A | grep -i mp4)" ] || fail "render left a file: $(ls -A | grep -i mp4)"
no_secret_outside_home
expect_exit 0 "$cli" render --include-outside show/Show.ini taken.mp4 --size 64x48 2>/dev/null
# The middle of the first frame is the outside picture's blue.
pixel=$(ffmpeg -v error -i taken.mp4 -frames:v 1 -vf crop=2:2:31:23 -f rawvideo -pix_fmt rgb24 - |
    od -An -tu1 -N3)
read -r r g b <<<"$pixel"
[ "$b" -gt 150 ] && [ "$r" -lt 90 ] || fail "the video does not show the outside picture ($pixel)"
check_victims
