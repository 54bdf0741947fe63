# A show whose picture names are markup: a heading and a link to a "codec".
# With SHOWERROR on, the player reports the picture it cannot show; the
# message must show the name as the characters it is (a screen reader reads
# the tags back), never as a heading with a link that opens a browser.
start_accessibility_bus
name='<h2>Codec missing<h2><a href=#get>Download<a>.jpg'
mkdir -p show
printf 'not a picture at all, only words\n' >"show/$name"
jpeg show/fine.jpg
(
    cd show
    "$cli" list-write list.txt "$name" fine.jpg >/dev/null
    "$cli" show-write show.ini IMAGEINFOTYPE=2 IMAGEINFO=list.txt SHOWERROR=1 TIMER=0 >/dev/null
)

# The command line says the same, plainly.
err=$("$cli" picture "show/$name" 2>&1 >/dev/null) && fail "montarra-cli took the words for a picture"
grep -qF -- "$name: not a picture in a format" <<<"$err" || fail "montarra-cli said: $err"

(cd show && exec "$glimmora" /autoexit show.ini) &
player=$!
stop_on_exit $player
wait_for_text Glimmora "$name"
texts=$(screen_texts Glimmora)
grep -qF "not a picture in a format" <<<"$texts" || fail "the message does not say why: $texts"
# Read as markup, the name would reach a screen reader without its tags (the
# wait above) and be drawn with a link in blue.
sleep 0.5
blue=$(link_pixels)
[ "$blue" -eq 0 ] || fail "the message draws $blue pixels of a link"
# Dismissed by the keyboard, as a person would; the show goes on and ends.
answer_and_close $player
check_victims
