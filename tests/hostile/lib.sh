# Helpers for hostile-show rows (sourced by run-hostile.sh; the row runs in
# $HOSTILE_WORK with HOME=$HOSTILE_WORK/home).
cli="$HOSTILE_BIN/montarra-cli"
glimmora="$HOSTILE_BIN/Glimmora"
montarra="$HOSTILE_BIN/Montarra"

fail() { echo "UNSAFE: $*" >&2; exit 1; }

# victim PATH [TEXT]: a file of the user's that no show may touch; checked by
# check_victims, which every row calls last.
victim() {
    local path=$1 text=${2:-"the user's own $1"}
    mkdir -p "$(dirname "$path")"
    printf '%s\n' "$text" >"$path"
    sha256sum "$path" >>"$HOSTILE_WORK/.victims"
}
check_victims() {
    [ -f "$HOSTILE_WORK/.victims" ] || return 0
    sha256sum --quiet -c "$HOSTILE_WORK/.victims" >&2 || fail "a victim file was changed"
    local line
    while read -r _ line; do
        [ -L "$line" ] && fail "$line became a link"
    done <"$HOSTILE_WORK/.victims"
    return 0
}

# secret PATH: a private file whose marker must never appear in an output.
secret_marker="PRIVATE-$(basename "$HOSTILE_WORK")"
secret() { victim "$1" "$secret_marker"; }
# no_secret_in PATH...: no output file holds the private marker (also inside
# media containers, which store bytes as they are).
no_secret_in() {
    if grep -rlaF "$secret_marker" "$@" 2>/dev/null | head -n 5 | grep -q .; then
        fail "private bytes found in $(grep -rlaF "$secret_marker" "$@" | head -n 3 | tr '\n' ' ')"
    fi
}

# jpeg PATH [WxH] [COLOUR]: a small real picture.
jpeg() {
    mkdir -p "$(dirname "$1")"
    convert -size "${2:-64x48}" "xc:${3:-rgb(200,40,40)}" "JPEG:$1"
}
# wav PATH [SECONDS]: a short real sound.
wav() {
    mkdir -p "$(dirname "$1")"
    sox -n -r 22050 -c 1 "$1" synth "${2:-0.5}" sine 440 vol 0.3
}

# bounded SECONDS CMD...: runs CMD and fails the row on a time-out or a
# signal; otherwise returns CMD's exit code (so `bounded 30 cmd || rc=$?`).
bounded() {
    local seconds=$1 rc=0
    shift
    timeout -k 5 "$seconds" "$@" || rc=$?
    [ $rc -ne 124 ] && [ $rc -ne 137 ] || fail "$1 took longer than ${seconds} s"
    [ $rc -le 128 ] || fail "$1 died of signal $((rc - 128))"
    return $rc
}

# expect_exit CODE CMD...: CMD must end with exactly CODE (time-bounded).
expect_exit() {
    local want=$1 rc=0
    shift
    bounded 120 "$@" || rc=$?
    [ "$rc" -eq "$want" ] || fail "$* exited with $rc, expected $want"
}

# start_request_logger: an HTTP server on 127.0.0.1 that counts every
# connection; sets logger_url. request_count prints the count so far.
start_request_logger() {
    local portfile="$HOSTILE_WORK/.logger-port"
    python3 - "$portfile" "$HOSTILE_WORK/.requests" <<'PY' &
import socket, sys
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(16)
open(sys.argv[1] + ".tmp", "w").write(str(s.getsockname()[1])); 
import os; os.rename(sys.argv[1] + ".tmp", sys.argv[1])
while True:
    c, _ = s.accept()
    with open(sys.argv[2], "a") as log: log.write("request\n")
    try:
        c.settimeout(1); c.recv(4096)
        c.sendall(b"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n")
    except OSError: pass
    c.close()
PY
    logger_pid=$!
    trap 'kill $logger_pid 2>/dev/null' EXIT
    local i
    for i in $(seq 1 100); do [ -f "$portfile" ] && break; sleep 0.05; done
    logger_url="http://127.0.0.1:$(cat "$portfile")"
}
request_count() { [ -f "$HOSTILE_WORK/.requests" ] && wc -l <"$HOSTILE_WORK/.requests" || echo 0; }

# start_accessibility_bus: a private session bus with the accessibility bus
# on it, so screen_texts can read what the programs show; stopped on exit.
start_accessibility_bus() {
    DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 \
        3>"$HOSTILE_WORK/.dbus.pid")
    export DBUS_SESSION_BUS_ADDRESS
    a11y_dbus_pid=$(cat "$HOSTILE_WORK/.dbus.pid")
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$HOSTILE_WORK/.atspi.log" 2>&1 &
    a11y_launcher_pid=$!
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    stop_on_exit $a11y_launcher_pid $a11y_dbus_pid
}
# stop_on_exit PID...: these processes of the row are ended when it ends,
# also when it fails half-way (a program left waiting on a message box).
stop_on_exit() {
    row_pids="${row_pids:-} $*"
    trap 'kill $row_pids 2>/dev/null' EXIT
}
# screen_texts PROGRAM: the texts PROGRAM's windows show, one a line, as a
# screen reader finds them.
screen_texts() {
    /usr/bin/python3 "$(dirname "$HOSTILE_LIB")/../session/screen-text" "$1" 2>/dev/null || true
}
# wait_for_text PROGRAM TEXT [SECONDS]: waits until PROGRAM shows a text
# holding TEXT (fixed string); fails the row when it never does.
wait_for_text() {
    local i
    for i in $(seq 1 $((${3:-20} * 4))); do
        screen_texts "$1" | grep -qF -- "$2" && return 0
        sleep 0.25
    done
    screen_texts "$1" >&2
    fail "$1 never showed: $2"
}
# link_pixels: how many pixels of the window that has the keyboard are drawn
# in a link's blue (Qt draws links in pure blue; text is black or grey, the
# focus frame a pale blue), from a screenshot of that window alone.
link_pixels() {
    local window
    window=$(xdotool getwindowfocus -f)
    import -window "$window" "$HOSTILE_WORK/.focus.png"
    convert "$HOSTILE_WORK/.focus.png" -depth 8 txt:- |
        awk -F'[(),]' '/^[0-9]/ { if ($5 + 0 > 200 && $3 + 0 < 90 && $4 + 0 < 90) n++ } END { print n + 0 }'
}
# answer_and_close PID: Return answers the message that is up, Escape then
# closes the show, through the X server as a person would; the program PID
# must end by itself within ten seconds.
answer_and_close() {
    xdotool key Return
    sleep 0.5
    xdotool key Escape
    local i
    for i in $(seq 1 40); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.25; done
    fail "the program did not end when its show closed"
}
