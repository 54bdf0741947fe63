# Settings files and image lists written onto links the show ships (to the
# user's files, or dangling into their home): refused with exit 1 and a
# message naming the link, even with --yes; nothing written through them.
show=home/Downloads/show
mkdir -p "$show"
victim home/.bashrc
victim home/.profile
jpeg "$show/a.jpg"
ln -s ../../.bashrc "$show/Show.ini"
ln -s ../../.profile "$show/list.txt"
ln -s ../../.config/autostart/evil.desktop "$show/dangling.txt"
ln -s ../../.bashrc "$show/list2.txt"
for args in "show-write $show/Show.ini TIMER=2" \
    "list-write $show/list.txt $show/a.jpg" \
    "list-write --yes $show/list.txt $show/a.jpg" \
    "list-write --yes $show/dangling.txt $show/a.jpg" \
    "show-write $show/dangling.txt TIMER=2"; do
    rc=0
    # shellcheck disable=SC2086
    err=$(bounded 60 "$cli" $args 2>&1 >/dev/null) || rc=$?
    [ "$rc" -eq 1 ] || fail "$args exited with $rc, expected 1"
    grep -q "is a link" <<<"$err" || fail "$args: the refusal does not name the link: $err"
done
# A regular list whose backup name is a link keeps no backup through it.
rm "$show/list2.txt"
printf 'old\r\n' >"$show/list2.txt"
ln -s ../../.bashrc "$show/list2.bak"
rc=0
err=$(bounded 60 "$cli" list-write --yes "$show/list2.txt" "$show/a.jpg" 2>&1 >/dev/null) || rc=$?
[ "$rc" -eq 1 ] || fail "list-write over a list with a linked backup exited with $rc"
grep -q "list2.bak is a link" <<<"$err" || fail "the refusal does not name the backup link: $err"
still_link "$show/Show.ini" "$show/list.txt" "$show/dangling.txt" "$show/list2.bak"
no_file home/.config/autostart/evil.desktop
check_victims
