# Checks on a rendered out.mp4 in the current folder, shared by the render
# tests. Source it after defining fail(). Frames are 160 x 120.

# The colour in the middle of the frame shown at a time.
check_colour() { # time r g b
    local rgb
    rgb=$(ffmpeg -loglevel error -ss "$1" -i out.mp4 -frames:v 1 -vf crop=8:8:156:116 \
        -f rawvideo -pix_fmt rgb24 - | od -An -tu1 -N3 | tr -s ' ')
    read -r r g b <<<"$rgb"
    for pair in "$r:$2" "$g:$3" "$b:$4"; do
        local got=${pair%%:*} want=${pair#*:}
        [ $((got > want ? got - want : want - got)) -le 16 ] ||
            fail "colour at $1 s is $r,$g,$b, not $2,$3,$4"
    done
}

level() { # start length -> RMS level in dB ("-inf" for silence)
    ffmpeg -ss "$1" -t "$2" -i out.mp4 -vn -af astats=metadata=0 -f null - 2>&1 |
        grep -m1 "RMS level dB" | sed 's/.*: //'
}
loud() { awk -v l="$(level "$1" "$2")" 'BEGIN { exit !(l != "-inf" && l > -30) }' ||
    fail "no sound at $1 s"; }
silent() {
    local l
    l=$(level "$1" "$2")
    [ "$l" = "-inf" ] || awk -v l="$l" 'BEGIN { exit !(l < -60) }' || fail "sound ($l dB) at $1 s"
}
