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

# measured SECONDS MEGABYTES CMD...: runs CMD as bounded does, and fails the
# row when it takes SECONDS or more or holds more than MEGABYTES at its peak
# (/usr/bin/time -v, the largest process of CMD's tree); returns CMD's code.
measured() {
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
