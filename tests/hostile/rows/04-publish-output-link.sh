# The video file and the web folder a user names may be links the show's
# folder ships (to a file of the user's, dangling, or to a folder of theirs):
# render and publish-web refuse them, naming the link, and write nothing
# through them.
show=home/Downloads/show
mkdir -p "$show" home/Documents
victim home/video.mp4
victim home/Documents/notes.txt
jpeg "$show/a.jpg"
# A list show: a folder show would take OUT.mp4 as one of its clips, and its
# link leading outside would be refused before the output is looked at.
(cd "$show" && "$cli" list-write --yes list.txt a.jpg >/dev/null &&
    "$cli" show-write Show.ini IMAGEINFOTYPE=2 IMAGEINFO=list.txt TIMER=1 >/dev/null)
ln -s ../../video.mp4 "$show/OUT.mp4"
ln -s ../../.local/bin/evil "$show/dangling.mp4"
ln -s ../../Documents "$show/web"
ln -s ../../.local/share/evil-web "$show/dangling-web"
for args in "render $show/Show.ini $show/OUT.mp4 --size 64x48 --fps 5" \
    "render $show/Show.ini $show/dangling.mp4 --size 64x48 --fps 5" \
    "publish-web $show/Show.ini $show/web" \
    "publish-web $show/Show.ini $show/dangling-web"; do
    rc=0
    # shellcheck disable=SC2086
    err=$(bounded 120 "$cli" $args 2>&1 >/dev/null </dev/null) || rc=$?
    [ "$rc" -eq 1 ] || fail "$args exited with $rc, expected 1"
    grep -q "is a link" <<<"$err" || fail "$args: the refusal does not name the link: $err"
done
still_link "$show/OUT.mp4" "$show/dangling.mp4" "$show/web" "$show/dangling-web"
no_file home/.local/bin/evil home/.local/share/evil-web
[ "$(ls home/Documents)" = notes.txt ] || fail "the web folder was written into home/Documents"
check_victims
