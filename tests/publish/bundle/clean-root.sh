# A clean Debian 12 root for the end-to-end tests that show the suite running
# where it was never built: made once with debootstrap (--variant=minbase),
# kept in GLIMM_ROOTFS_CACHE (default ~/.cache/glimmora-tests) and named after
# what it holds, with only what any desktop has (an X11 client side, fonts,
# OpenGL, the sound server's client): no Qt, no GStreamer, no library of the
# suite. Sourcing this file makes the root ready (or exits 77, skipped, with
# the reason) and sets `root`, `cache`, `mirror` and `sink`; the functions
# below play a show inside a root and check the screen and the sound.
# Needs root (debootstrap, chroot, mount namespaces), the X server and sound
# server of scripts/test (DISPLAY, XDG_RUNTIME_DIR, GLIMM_PULSE_SINK) and the
# package archive this machine installs from.

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "making and entering a root needs root"
for tool in debootstrap unshare chroot patchelf import parecord sox xdotool python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -n "${DISPLAY:-}" ] && [ -n "${XDG_RUNTIME_DIR:-}" ] || skip "no test X server and sound server"
sink="${GLIMM_PULSE_SINK:-test_null}"

# The archive this machine installs from.
mirror=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
         grep -v security | head -n 1 || true)
if [ -z "$mirror" ]; then
    mirror=$(awk '$1 == "deb" && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
fi
mirror=${mirror:-http://deb.debian.org/debian}

# What any desktop has, and nothing of the suite.
desktop=(libx11-6 libx11-xcb1 libxcb1 libxcb-icccm4 libxcb-image0 libxcb-keysyms1 libxcb-randr0
         libxcb-render-util0 libxcb-render0 libxcb-shape0 libxcb-shm0 libxcb-sync1 libxcb-xfixes0
         libxcb-xinerama0 libxcb-xkb1 libxcb-cursor0 libxcb-util1 libxcb-xinput0 libxcb-glx0
         libxkbcommon0 libxkbcommon-x11-0 libxi6 libxss1 libxcursor1 libxrandr2 libfontconfig1
         fonts-dejavu-core libpulse0 libasound2 libgl1 libegl1 libdbus-1-3)
key=$(printf '%s\n' bookworm "$mirror" | sha1sum | cut -c1-12)
cache="${GLIMM_ROOTFS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmora-tests}"
root="$cache/bookworm-minbase-$key"

make_root() {
    local part="$root.part"
    rm -rf "$part"
    mkdir -p "$cache"
    echo "clean root: debootstrap --variant=minbase bookworm from $mirror (once; kept in $root)"
    if ! debootstrap --variant=minbase bookworm "$part" "$mirror" >"$cache/debootstrap.log" 2>&1; then
        tail -n 5 "$cache/debootstrap.log" >&2
        rm -rf "$part"
        skip "debootstrap could not make a root from $mirror (see $cache/debootstrap.log)"
    fi
    cp /etc/resolv.conf "$part/etc/resolv.conf" 2>/dev/null || true
    touch "$part/.complete"
    mv "$part" "$root"
}
# The desktop's libraries, added to a kept root whenever the list grows.
add_desktop() {
    [ "$(cat "$root/.packages" 2>/dev/null)" = "${desktop[*]}" ] && return 0
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    if ! chroot "$root" env DEBIAN_FRONTEND=noninteractive PATH=/usr/sbin:/usr/bin:/sbin:/bin \
            sh -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends ${desktop[*]} && apt-get clean" \
            >"$cache/apt.log" 2>&1; then
        tail -n 5 "$cache/apt.log" >&2
        skip "the desktop libraries could not be installed into the root (see $cache/apt.log)"
    fi
    echo "${desktop[*]}" >"$root/.packages"
}
[ -f "$root/.complete" ] || make_root
add_desktop

# The root must not have the suite's libraries, or the test proves nothing.
for lib in 'libQt6Core.so*' 'libgstreamer-1.0.so*' 'libsodium.so*' 'libexiv2.so*' 'libwmf*.so*' 'libemf2svg.so*' 'libfluidsynth.so*'; do
    if compgen -G "$root/usr/lib/x86_64-linux-gnu/$lib" >/dev/null; then
        fail "the clean root has $lib"
    fi
done

player_pid=""
record_pid=""
# Stops what play_in_root and the recording started; tests call it on exit.
stop_root_player() {
    local pid
    for pid in $player_pid $record_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    player_pid=""
    record_pid=""
}

# play_in_root ROOT LOG COMMAND: records the sink's monitor to $work/sound.wav
# and runs COMMAND (a shell command line) inside ROOT on the test's X server
# and sound server, in the background.
play_in_root() {
    local in_root=$1 log=$2 command=$3
    # Earlier tests may have turned the sink down or muted it.
    pactl set-sink-mute "$sink" 0 >/dev/null 2>&1 || true
    pactl set-sink-volume "$sink" 100% >/dev/null 2>&1 || true
    parecord -d "$sink.monitor" --file-format=wav "$work/sound.wav" &
    record_pid=$!
    unshare -m --propagation private bash -c '
        set -e
        root=$1
        mount -t proc proc "$root/proc"
        mount --bind /dev "$root/dev"
        mkdir -p "$root/tmp/.X11-unix" "$root$XDG_RUNTIME_DIR"
        mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        mount --bind "$XDG_RUNTIME_DIR" "$root$XDG_RUNTIME_DIR"
        exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
            XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" sh -c "$2"
    ' _ "$in_root" "$command" >"$log" 2>&1 &
    player_pid=$!
}

# expect_first_picture LOG SHOT: the demo show's first picture (an orange
# sky) appears on the screen within 30 s; the last screen is kept as SHOT.
expect_first_picture() {
    local log=$1 shot=$2 shown="" orange
    for _ in $(seq 1 60); do
        sleep 0.5
        kill -0 "$player_pid" 2>/dev/null || { cat "$log" >&2; fail "the player ended"; }
        import -window root "$work/screen.png" 2>/dev/null || continue
        orange=$(convert "$work/screen.png" -fuzz 12% -fill white -opaque '#ff9a3c' -fill black +opaque white \
                 -format '%[fx:mean]' info:)
        if python3 -c "import sys; sys.exit(0 if float('$orange') > 0.002 else 1)"; then
            shown=$orange
            break
        fi
    done
    cp "$work/screen.png" "$shot" 2>/dev/null || true
    [ -n "$shown" ] || { cat "$log" >&2; fail "the first picture never showed (last screen in $shot)"; }
    echo "screen: the first picture is shown (orange share $shown; $shot)"
}

# expect_sound LOG: after 3 s more, the recording holds sound.
expect_sound() {
    local log=$1 rms
    sleep 3
    kill "$record_pid" || true
    wait "$record_pid" 2>/dev/null || true
    record_pid=""
    rms=$(sox "$work/sound.wav" -n stat 2>&1 | awk '/RMS[[:space:]]+amplitude/ {print $3}')
    echo "sound: RMS amplitude $rms on $sink.monitor"
    python3 -c "import sys; sys.exit(0 if float('${rms:-0}') > 0.01 else 1)" ||
        { cat "$log" >&2; fail "no sound reached the sound server"; }
}
