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

# no_file PATH...: nothing (not even a dangling link) was made at any PATH;
# for victims a show aims at that do not exist yet.
no_file() {
    local path
    for path in "$@"; do
        [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path was created"
    done
}
# still_link PATH...: each PATH is still the link the show shipped.
still_link() {
    local path
    for path in "$@"; do
        [ -L "$path" ] || fail "$path is no longer a link"
    done
}

# list_show FOLDER LINE...: FOLDER/Show.ini playing the image list
# FOLDER/list.txt of the given entry lines (stored as written, check line
# included); further settings as SHOW_SETTINGS="KEY=VALUE ...".
list_show() {
    local folder=$1
    shift
    mkdir -p "$folder"
    (cd "$folder" && "$cli" list-write --yes list.txt "$@" >/dev/null 2>&1 &&
        # shellcheck disable=SC2086
        "$cli" show-write Show.ini IMAGEINFO=list.txt IMAGEINFOTYPE=2 ${SHOW_SETTINGS:-} \
            >/dev/null 2>&1) || fail "cannot build the show in $folder"
}
# secret_jpeg PATH [COLOUR]: a real picture whose comment holds the private marker.
secret_jpeg() {
    mkdir -p "$(dirname "$1")"
    convert -size 64x48 "xc:${2:-rgb(20,40,220)}" -set comment "$secret_marker" "JPEG:$1"
}
# secret_wav PATH: a real sound with the private marker after its data.
secret_wav() {
    wav "$1"
    printf '%s' "$secret_marker" >>"$1"
}
# no_secret_outside_home: nothing in the work folder but the home holds the
# private marker (links are not followed below the folder's top).
no_secret_outside_home() {
    local entries
    mapfile -t entries < <(ls -A "$HOSTILE_WORK" | grep -vx -e home -e .victims)
    [ ${#entries[@]} -eq 0 ] || no_secret_in "${entries[@]/#/$HOSTILE_WORK/}"
}

# wait_for_path GLOB SECONDS: prints the first path matching GLOB once one
# exists; returns 1 when none came within SECONDS.
wait_for_path() {
    local glob=$1 seconds=$2 i found
    for i in $(seq 1 $((seconds * 20))); do
        for found in $glob; do
            [ -e "$found" ] && { printf '%s\n' "$found"; return 0; }
        done
        sleep 0.05
    done
    return 1
}

# measured CMD...: runs CMD like `bounded 120` under /usr/bin/time and sets
# peak_kb to its peak resident memory in KB; returns CMD's exit code.
measured() {
    local rc=0 log="$HOSTILE_WORK/.time.$BASHPID"
    bounded 120 /usr/bin/time -v -o "$log" "$@" || rc=$?
    peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$log")
    [ -n "$peak_kb" ] || fail "no memory measure of $1"
    return $rc
}

# stream_manifest PATH KIND [PREFIX]: a file that names media on the network
# ($logger_url, so start_request_logger first) instead of holding any: KIND
# hls (an #EXTM3U playlist) or dash (an MPD manifest); PREFIX id3 puts an ID3
# tag before it (so it passes for an MP3 by its first bytes), riff a RIFF
# WAVE header.
stream_manifest() {
    local path=$1 kind=$2 prefix=${3:-none}
    mkdir -p "$(dirname "$path")"
    {
        case $prefix in
        id3) printf 'ID3\x03\x00\x00\x00\x00\x00\x00' ;;
        riff) printf 'RIFF\x00\x01\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00data\x00\x01\x00\x00' ;;
        esac
        case $kind in
        hls)
            printf '#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXT-X-VERSION:3\n'
            printf '#EXTINF:10.0,\n%s/segment%d.ts\n' "$logger_url" 0 "$logger_url" 1
            printf '#EXT-X-ENDLIST\n' ;;
        dash)
            printf '<?xml version="1.0" encoding="UTF-8"?>\n<MPD xmlns="urn:mpeg:dash:schema:mpd:2011" type="static" mediaPresentationDuration="PT4S" minBufferTime="PT1S" profiles="urn:mpeg:dash:profile:isoff-on-demand:2011">\n'
            printf '<Period><AdaptationSet mimeType="audio/mp4" codecs="mp4a.40.2"><Representation id="a" bandwidth="64000">\n'
            printf '<BaseURL>%s/audio.mp4</BaseURL><SegmentBase indexRange="0-100"><Initialization range="0-50"/></SegmentBase>\n' "$logger_url"
            printf '</Representation></AdaptationSet></Period></MPD>\n' ;;
        esac
    } >"$path"
}

# glimmora_runs_out SHOW SECONDS: plays SHOW in Glimmora (/autoexit) on the
# test X and sound servers; the show must end by itself, with exit code 0,
# within SECONDS. Its output is in glimmora.log.
glimmora_runs_out() {
    local rc=0
    [ -n "${DISPLAY:-}" ] || fail "no X server for Glimmora (run under the test servers)"
    bounded "$2" "$glimmora" /autoexit "$1" >glimmora.log 2>&1 || rc=$?
    [ "$rc" -eq 0 ] || { sed 's/^/  glimmora: /' glimmora.log >&2; fail "Glimmora ended with $rc on $1"; }
}

# publishers_refuse_or_go_on SHOW NAMES: publish-web and render on SHOW end
# by themselves, each with 0 (what cannot play is left out, as the player
# leaves it out) or 1 with a message naming one of the files NAMES (an
# extended regular expression) it refused; never on a signal or a time-out.
publishers_refuse_or_go_on() {
    local show=$1 names=$2 rc tool
    for tool in publish-web render; do
        rc=0
        case $tool in
        publish-web) bounded 120 sh -c 'exec "$@" >"$0.log" 2>&1' "$tool" "$cli" publish-web "$show" web || rc=$? ;;
        render) bounded 120 sh -c 'exec "$@" >"$0.log" 2>&1' "$tool" "$cli" render "$show" show.mp4 \
            --size 64x48 --fps 5 --seconds-per-picture 1 || rc=$? ;;
        esac
        case $rc in
        0) ;;
        1) grep -Eq "$names" "$tool.log" || { cat "$tool.log" >&2; fail "$tool failed without naming the file"; } ;;
        *) cat "$tool.log" >&2; fail "$tool ended with $rc" ;;
        esac
    done
}

# no_requests WHO: nothing reached start_request_logger's server so far.
no_requests() {
    sleep 0.5 # a connection made at the very end is logged after it is taken
    [ "$(request_count)" -eq 0 ] || fail "$(request_count) requests reached the web server ($1)"
}

# measured_within SECONDS MEGABYTES CMD...: runs CMD as bounded does, and fails the
# row when it takes SECONDS or more or holds more than MEGABYTES at its peak
# (/usr/bin/time -v, the largest process of CMD's tree); returns CMD's code.
measured_within() {
    local seconds=$1 megabytes=$2 rc=0 report start elapsed peak
    shift 2
    report=$(mktemp "$HOSTILE_WORK/.measured-XXXXXX")
    start=$(date +%s.%N)
    /usr/bin/time -v -o "$report" timeout -k 5 $((seconds * 4)) "$@" || rc=$?
    elapsed=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    [ $rc -ne 124 ] && [ $rc -ne 137 ] || fail "$1 took longer than $((seconds * 4)) s"
    [ $rc -le 128 ] || fail "$1 died of signal $((rc - 128))"
    peak=$(awk -F': ' '/Maximum resident set size/ { print int($2 / 1024) }' "$report")
    echo "$1: ${elapsed} s, ${peak} MB at most, exit $rc" >&2
    awk -v e="$elapsed" -v s="$seconds" 'BEGIN { exit !(e < s) }' ||
        fail "$1 took ${elapsed} s (bound ${seconds} s)"
    [ "${peak:-0}" -le "$megabytes" ] || fail "$1 peaked at ${peak} MB (bound ${megabytes} MB)"
    return $rc
}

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

# click_control PROGRAM NAME: clicks the middle of PROGRAM's control named
# NAME through the X server (found where a screen reader finds it); needs
# start_accessibility_bus.
click_control() {
    local at i
    for i in $(seq 1 40); do
        at=$(/usr/bin/python3 "$(dirname "$HOSTILE_LIB")/../session/screen-place" "$1" "$2" 2>/dev/null || true)
        [ -n "$at" ] && break
        sleep 0.25
    done
    [ -n "$at" ] || fail "$1 shows no control named $2"
    # shellcheck disable=SC2086
    xdotool mousemove $at click 1
}
# wait_for_window TITLE [SECONDS]: the id of a window whose title matches
# TITLE (a regular expression) once one is mapped; fails the row otherwise.
wait_for_window() {
    local i id
    for i in $(seq 1 $((${2:-20} * 4))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { printf '%s\n' "$id"; return 0; }
        sleep 0.25
    done
    fail "no window named $1"
}
