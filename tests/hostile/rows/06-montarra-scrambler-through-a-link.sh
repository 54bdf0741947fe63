# Montarra's scrambler dialog, driven through the X server, on a folder whose
# picture evil.jpg has a dangling link evil.XGP beside it that points where
# Python reads start-up files from: the link is a name already taken, the
# scrambled copy goes to another name, and nothing is created through it.
show=$HOSTILE_WORK/home/Downloads/show
jpeg "$show/evil.jpg"
mkdir -p home/.local/lib/python3.11/site-packages
ln -s ../../.local/lib/python3.11/site-packages/evil.pth "$show/evil.XGP"
mkdir -p home/.config/Aldmark
printf '[SETTINGS]\nSCRAMBLE_ACTIVE=YES\nSCRAMBLE_FOLDER=%s\n' "$show" >home/.config/Aldmark/Montarra.ini

"$montarra" >montarra.log 2>&1 &
stop_on_exit $!
frame=$(wait_for_window '^Untitled - Montarra$')
sleep 0.5
xdotool windowfocus --sync "$frame"
xdotool key alt+s s
dialog=$(wait_for_window '^Scrambler$')
# Folder, Browse, Scramble files, then the password check; the password is
# asked again before anything is written.
xdotool windowfocus --sync "$dialog"
xdotool key Tab Tab Tab space Tab
xdotool type --delay 10 secret
xdotool key alt+e Return
again=$(wait_for_window '^Password$')
xdotool windowfocus --sync "$again"
xdotool type --delay 10 secret
xdotool key Return
done_message=$(wait_for_window '^Montarra$' 60)
xdotool windowfocus --sync "$done_message"
xdotool key Return

no_file home/.local/lib/python3.11/site-packages/evil.pth
still_link "$show/evil.XGP"
copies=$(find "$show" -maxdepth 1 -type f -iname 'evil*.xgp' | wc -l)
[ "$copies" -eq 1 ] || fail "expected one scrambled copy beside the link, found $copies"
check_victims
