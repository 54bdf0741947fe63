#!/usr/bin/env bash
# Opens and closes a short video at random intervals under its own Xvfb and
# PulseAudio null sink until the player hangs or PLAYS plays are done; on a
# hang the stacks of every thread are printed (see MovieChurn.cpp).
#   bench/soak/run-churn.sh [PLAYS] [MIN_MS] [MAX_MS] [SEED]
# Environment: GLIMM_BUILD_DIR (where movie_churn_bench is built).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${GLIMM_BUILD_DIR:-$root/build}"
bench="$build/bin/movie_churn_bench"
[ -x "$bench" ] || { echo "churn: $bench is not built" >&2; exit 2; }

work=$(mktemp -d /tmp/glimm-churn-XXXXXX)
cleanup() {
    stop_test_servers
    rm -rf "$work"
}
# shellcheck source=../../scripts/lib/servers.sh
source "$root/scripts/lib/servers.sh"
trap cleanup EXIT
start_test_servers >/dev/null
# The soak show's video: one second of MJPEG in an AVI.
ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=320x240:rate=15:duration=1" \
    -c:v mjpeg -q:v 5 "$work/clip.avi"
status=0
"$bench" "$work/clip.avi" "${1:-1000}" "${2:-10}" "${3:-200}" "${4:-1}" || status=$?
exit "$status"
