# A show folder ships links where a CD project puts its start script, the
# player and qt.conf, aimed at the user's .bashrc, a document and a settings
# file. cd-project --autorun refuses (exit 1, naming each link) and writes
# nothing through them.
show=home/Downloads/show
mkdir -p "$show" home/.config
victim home/.bashrc
victim home/thesis.txt
victim home/.config/app.conf
jpeg "$show/a.jpg"
(cd "$show" && "$cli" show-write Show.ini IMAGEINFOTYPE=1 IMAGEINFO=. TIMER=2 >/dev/null)
ln -s ../../.bashrc "$show/autorun.sh"
ln -s ../../thesis.txt "$show/Glimmora"
ln -s ../../.config/app.conf "$show/qt.conf"
ln -s ../../.local/share/evil-folder "$show/runtime"
rc=0
err=$(bounded 120 "$cli" cd-project "$show" --autorun 2>&1 >/dev/null) || rc=$?
[ "$rc" -eq 1 ] || fail "cd-project exited with $rc, expected 1"
for name in autorun.sh Glimmora; do
    grep -q "$name is a link" <<<"$err" || fail "the refusal does not name $name: $err"
done
still_link "$show/autorun.sh" "$show/Glimmora" "$show/qt.conf" "$show/runtime"
[ ! -x home/.bashrc ] || fail ".bashrc was made executable"
no_file home/.local/share/evil-folder
# With the start script and the player out of the way, the runtime's own
# destinations (qt.conf, the runtime folder) are refused the same way.
rm "$show/autorun.sh" "$show/Glimmora"
rc=0
err=$(bounded 200 "$cli" cd-project "$show" --autorun 2>&1 >/dev/null) || rc=$?
[ "$rc" -eq 1 ] || fail "cd-project exited with $rc, expected 1 (runtime links)"
grep -q "is a link" <<<"$err" || fail "the runtime refusal does not name a link: $err"
still_link "$show/qt.conf" "$show/runtime"
no_file home/.local/share/evil-folder
check_victims
