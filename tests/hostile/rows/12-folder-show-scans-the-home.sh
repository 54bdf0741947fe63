# A folder show whose picture folder is the user's home, with subfolders:
# publish-web and render name the folder and write nothing.
secret_jpeg home/Pictures/private.jpg
mkdir -p show
"$cli" show-write show/Show.ini "IMAGEINFO=$HOME" IMAGEINFOTYPE=1 RECURSIV=1 >/dev/null 2>&1
rc=0
bounded 60 "$cli" publish-web show/Show.ini out 2>err.txt || rc=$?
[ $rc -eq 1 ] || fail "publish-web exited with $rc, expected 1"
grep -qF "$HOME" err.txt || fail "the refusal does not name the folder: $(cat err.txt)"
[ ! -e out ] || fail "publish-web wrote a folder"
rc=0
bounded 120 "$cli" render show/Show.ini out.mp4 --size 64x48 2>err.txt || rc=$?
[ $rc -eq 1 ] || fail "render exited with $rc, expected 1"
grep -qF "$HOME" err.txt || fail "the render refusal does not name the folder: $(cat err.txt)"
[ ! -e out.mp4 ] || fail "render wrote a video"
no_secret_outside_home
check_victims
