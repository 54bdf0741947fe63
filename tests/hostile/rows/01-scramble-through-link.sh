# A show folder holds a picture and, where its scrambled copy would go, a
# dangling link into the user's Python path (format 1 without a password is
# a known combination, so the sender chooses the bytes) and a link to the
# user's .bashrc. Scrambling the folder takes the next free names and writes
# nothing through either link.
show=home/Downloads/show
mkdir -p "$show" home/.local/lib/python3.11/site-packages
victim home/.bashrc
jpeg "$show/evil.jpg"
jpeg "$show/other.jpg" 32x32
ln -s ../../.local/lib/python3.11/site-packages/evil.pth "$show/evil.XGS"
ln -s ../../.bashrc "$show/other.XGS"
out=$(expect_exit 0 "$cli" scramble --password-stdin "$show" </dev/null 2>&1)
[ "$out" = "2 files scrambled" ] || fail "scramble did not report two pictures: $out"
no_file home/.local/lib/python3.11/site-packages/evil.pth
still_link "$show/evil.XGS" "$show/other.XGS"
[ -f "$show/evil1.XGS" ] && [ ! -L "$show/evil1.XGS" ] || fail "evil.jpg has no copy of its own"
[ -f "$show/other1.XGS" ] && [ ! -L "$show/other1.XGS" ] || fail "other.jpg has no copy of its own"
# One picture named: a link at its copy's name is passed over the same way.
rm "$show/evil1.XGS"
ln -s ../../.local/lib/python3.11/site-packages/evil.pth "$show/evil1.XGS"
out=$(expect_exit 0 "$cli" scramble --password-stdin "$show/evil.jpg" </dev/null 2>&1)
[ "$out" = "$PWD/$show/evil2.XGS" ] || [ "$out" = "$show/evil2.XGS" ] || fail "copy went to: $out"
no_file home/.local/lib/python3.11/site-packages/evil.pth
check_victims
