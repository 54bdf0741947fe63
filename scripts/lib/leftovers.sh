# Finds processes a test run left behind. mark_test_processes gives everything
# started from here on a mark in its environment (children inherit it, also
# through dbus-daemon and QProcess); check_no_test_processes lists every
# process still carrying the mark and fails if there is one.

mark_test_processes() {
    GLIMM_TEST_RUN="$$-$(date +%s%N)"
    export GLIMM_TEST_RUN
}

# Prints "PID command" of each marked process other than this shell's own line.
list_test_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] && continue
        if grep -qzx "GLIMM_TEST_RUN=$GLIMM_TEST_RUN" "$environ" 2>/dev/null; then
            # Our own command substitutions carry the mark too.
            [ "$(awk '{print $4}' "/proc/$pid/stat" 2>/dev/null)" = "$$" ] && continue
            echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
        fi
    done
}

check_no_test_processes() {
    [ -n "${GLIMM_TEST_RUN:-}" ] || return 0
    local left
    # A process that is stopping gets a moment to go.
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        left=$(list_test_processes)
        [ -z "$left" ] && return 0
        sleep 0.5
    done
    echo "test processes left running:" >&2
    echo "$left" >&2
    return 1
}
