# Starts and stops the X server and sound server that tests and the headless
# demo need. Source it, call start_test_servers, and stop_test_servers on exit.
# Only the processes started here are stopped, by their PIDs.

GLIMM_XVFB_PID=""
GLIMM_PULSE_PID=""
GLIMM_RUNTIME_DIR=""

_glimm_free_display() {
    local n
    for n in $(seq 90 140); do
        if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
            echo "$n"
            return 0
        fi
    done
    return 1
}

start_test_servers() {
    local display
    display=$(_glimm_free_display) || { echo "servers: no free X display" >&2; return 1; }
    Xvfb ":${display}" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    GLIMM_XVFB_PID=$!
    export DISPLAY=":${display}"
    local i
    for i in $(seq 1 100); do
        if xdpyinfo >/dev/null 2>&1; then break; fi
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || { echo "servers: Xvfb did not start" >&2; return 1; }

    GLIMM_RUNTIME_DIR=$(mktemp -d /tmp/glimm-runtime-XXXXXX)
    chmod 700 "$GLIMM_RUNTIME_DIR"
    export XDG_RUNTIME_DIR="$GLIMM_RUNTIME_DIR"
    pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n --use-pid-file=no \
        --load="module-native-protocol-unix auth-anonymous=1" \
        --load="module-null-sink sink_name=test_null" \
        --load=module-always-sink >"$GLIMM_RUNTIME_DIR/pulse.log" 2>&1 &
    GLIMM_PULSE_PID=$!
    for i in $(seq 1 100); do
        if pactl info >/dev/null 2>&1; then break; fi
        sleep 0.1
    done
    pactl info >/dev/null 2>&1 || { echo "servers: PulseAudio did not start" >&2; return 1; }
    pactl set-default-sink test_null >/dev/null 2>&1 || true
    export GLIMM_PULSE_SINK=test_null
    echo "servers: Xvfb on $DISPLAY (pid $GLIMM_XVFB_PID), PulseAudio in $XDG_RUNTIME_DIR (pid $GLIMM_PULSE_PID)"
}

stop_test_servers() {
    if [ -n "$GLIMM_PULSE_PID" ]; then
        kill "$GLIMM_PULSE_PID" 2>/dev/null || true
        wait "$GLIMM_PULSE_PID" 2>/dev/null || true
        GLIMM_PULSE_PID=""
    fi
    if [ -n "$GLIMM_XVFB_PID" ]; then
        kill "$GLIMM_XVFB_PID" 2>/dev/null || true
        wait "$GLIMM_XVFB_PID" 2>/dev/null || true
        GLIMM_XVFB_PID=""
    fi
    if [ -n "$GLIMM_RUNTIME_DIR" ]; then
        rm -rf "$GLIMM_RUNTIME_DIR"
        GLIMM_RUNTIME_DIR=""
    fi
}
