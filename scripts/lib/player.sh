# A player started by a script under the test servers: whether it is busy,
# and its end. Source it after servers.sh; set player_pid to the player's PID.

player_pid=""

# Starts PROGRAM on SHOW with its output in LOG and waits (at most 10 s) for
# its window. GLIMM_PLAYER_WRAPPER, when set, is a command put before PROGRAM
# (a profiler, say); it must exec the program, so that player_pid is the player.
player_start() { # PROGRAM SHOW LOG
    # shellcheck disable=SC2086
    ${GLIMM_PLAYER_WRAPPER:-} "$1" "$2" >"$3" 2>&1 &
    player_pid=$!
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --pid "$player_pid" >/dev/null 2>&1 && break
        sleep 0.1
    done
}

# Processor time the player has used, in clock ticks (0 once it is gone).
player_cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$player_pid/stat" 2>/dev/null || echo 0
}

# Waits until the player has worked off what it was sent (its processor time
# stands still for a second), at most 50 s: a video being opened can leave the
# player idle for a few tenths of a second.
player_settle() {
    local before after still=0
    before=$(player_cpu_ticks)
    for _ in $(seq 1 200); do
        sleep 0.25
        after=$(player_cpu_ticks)
        if [ "$after" = "$before" ]; then
            still=$((still + 1))
            [ "$still" -ge 4 ] && return 0
        else
            still=0
        fi
        before=$after
    done
}

# Ends the player (if still running) and the test servers.
stop_player_and_servers() {
    if [ -n "$player_pid" ]; then
        kill "$player_pid" 2>/dev/null || true
        wait "$player_pid" 2>/dev/null || true
        player_pid=""
    fi
    stop_test_servers
}
