# Glimmora /show on a file that is no picture: instead of an empty grey
# window, a message says which file and what is wrong with it.
start_accessibility_bus
printf 'GIF89a and then nothing of a picture\n' >'holiday.gif'
"$glimmora" /show holiday.gif &
player=$!
stop_on_exit $player
wait_for_text Glimmora "holiday.gif"
screen_texts Glimmora | grep -qF "the picture is damaged or cut off" ||
    fail "no reason given: $(screen_texts Glimmora)"
answer_and_close $player
check_victims
