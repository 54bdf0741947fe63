# Montarra's image list builder, driven through the X server as a person
# drives it, saving "showlist.txt" where the show holds a link of that name
# to the user's .bashrc (and a picture name that is a shell command): No
# keeps the link and its target; Yes replaces the link itself with the list,
# and .bashrc stays as it was. The file dialog's own question comes first.
start_accessibility_bus
victim home/.bashrc
show=$HOSTILE_WORK/home/Downloads/show
jpeg "$show/a.jpg"
jpeg "$show/b; echo owned >PWNED; #.jpg"
ln -s ../../.bashrc "$show/showlist.txt"
(cd "$show" && "$cli" show-write Show.ini IMAGEINFOTYPE=2 IMAGEINFO=showlist.txt >/dev/null)

"$montarra" "$show/Show.ini" >montarra.log 2>&1 &
stop_on_exit $!
# The show's list is the link; its check does not fit, so opening it asks
# whether to accept it as edited outside Montarra: No (the row is about the
# builder, and a Yes could not write through the link either).
for _ in $(seq 1 40); do
    xdotool search --onlyvisible --name 'Show\.ini - Montarra$' >/dev/null 2>&1 && break
    if screen_texts Montarra | grep -qF "Accept the changes?"; then
        xdotool key alt+n
        break
    fi
    sleep 0.25
done
frame=$(wait_for_window 'Show\.ini - Montarra$')
sleep 0.5

# Viewer > Settings..., the Image Source page, Create List..., the folder
# typed, Save and Close, then the file dialog's Save on the proposed name.
build_list_onto_link() {
    xdotool windowfocus --sync "$frame"
    xdotool key alt+v
    sleep 0.3
    xdotool key e
    wait_for_window '^Picture Show Settings$' >/dev/null
    click_control Montarra "Image Source"
    sleep 0.3
    click_control Montarra "Create List..."
    wait_for_window '^Image List$' >/dev/null
    sleep 0.3
    xdotool type --delay 10 "$show"
    xdotool key Return
    wait_for_window '^Save As$' >/dev/null
    sleep 0.5
    xdotool key Return
    wait_for_text Montarra "Do you want to replace it?"
    xdotool key alt+y
    # The builder's own question names the link and where it points.
    wait_for_text Montarra "is a link to \"../../.bashrc\""
}

build_list_onto_link
xdotool key alt+n
sleep 1
still_link "$show/showlist.txt"
check_victims
[ ! -e PWNED ] && [ ! -e "$show/PWNED" ] || fail "a picture name ran as a command"

# The sheet is left as it is (closing it may ask about its changes); the
# second run starts from the frame again.
xdotool key Escape
sleep 0.5
xdotool key Escape
sleep 0.5
screen_texts Montarra | grep -q "Discard" && xdotool key alt+y && sleep 0.5
build_list_onto_link
xdotool key alt+y
for _ in $(seq 1 40); do [ -L "$show/showlist.txt" ] || break; sleep 0.25; done
[ -f "$show/showlist.txt" ] && [ ! -L "$show/showlist.txt" ] || fail "Yes did not replace the link"
grep -q "a.jpg" "$show/showlist.txt" || fail "the list does not name the pictures"
check_victims
[ ! -e PWNED ] && [ ! -e "$show/PWNED" ] || fail "a picture name ran as a command"
