# Starts and stops the X server and sound server that tests and the headless
# demo need. Source it, call start_test_servers, and stop_test_servers on exit.
# Only the processes started here are stopped, by their PIDs.

GLIMM_XVFB_PID=""
GLIMM_PULSE_PID=""
GLIMM_RUNTIME_DIR=""

start_test_servers() {
    GLIMM_RUNTIME_DIR=$(mktemp -d /tmp/glimm-runtime-XXXXXX)
    chmod 700 "$GLIMM_RUNTIME_DIR"

    # Xvfb picks a free display itself and writes its number, so several
    # runs on one machine never race for the same display.
    local i display=""
    Xvfb -displayfd 1 -screen 0 "${GLIMM_SCREEN:-1280x1024x24}" -nolisten tcp \
        >"$GLIMM_RUNTIME_DIR/display" 2>"$GLIMM_RUNTIME_DIR/xvfb.log" &
    GLIMM_XVFB_PID=$!
    for i in $(seq 1 300); do
        display=$(head -n 1 "$GLIMM_RUNTIME_DIR/display" 2>/dev/null || true)
        if [ -n "$display" ]; then break; fi
        kill -0 "$GLIMM_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$display" ]; then
        echo "servers: Xvfb did not start" >&2
        cat "$GLIMM_RUNTIME_DIR/xvfb.log" >&2 || true
        return 1
    fi
    export DISPLAY=":${display}"
    # The number comes as soon as Xvfb has its socket; the first client can
    # still be turned away for a moment after that, so wait for one to be served.
    for i in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.05
    done

    export XDG_RUNTIME_DIR="$GLIMM_RUNTIME_DIR"
    pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n --use-pid-file=no \
        --load="module-native-protocol-unix auth-anonymous=1" \
        --load="module-null-sink sink_name=test_null" \
        --load=module-always-sink >"$GLIMM_RUNTIME_DIR/pulse.log" 2>&1 &
    GLIMM_PULSE_PID=$!
    for i in $(seq 1 300); do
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
