#!/usr/bin/env bash
# Runs hostile-show rows: run-hostile.sh BIN_DIR ROW.sh...
# Each row runs in a fresh work folder holding a home of its own ($HOME, with
# the victim files a row plants) and the show an attacker hands over; the row
# exits 0 when every outcome is the safe one. A table of rows, results and
# times is printed at the end; the exit code is that of the first failure.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:?usage: run-hostile.sh BIN_DIR ROW.sh...}
shift
[ $# -gt 0 ] || set -- "$here"/rows/*.sh
status=0
table=""
for row in "$@"; do
    name=$(basename "$row" .sh)
    work=$(mktemp -d /tmp/glimm-hostile-XXXXXX)
    mkdir -p "$work/home"
    start=$(date +%s.%N)
    (
        cd "$work" || exit 1
        export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
            XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share"
        export HOSTILE_BIN="$bin" HOSTILE_WORK="$work" HOSTILE_LIB="$here/lib.sh"
        exec timeout -k 5 200 bash -euo pipefail -c 'source "$HOSTILE_LIB"; source "$1"' row "$row"
    )
    rc=$?
    seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
    if [ $rc -eq 0 ]; then
        result=safe
    else
        result="FAILED ($rc)"
        [ $status -ne 0 ] || status=$rc
    fi
    table+=$(printf '%-44s %-12s %6.1f s' "$name" "$result" "$seconds")$'\n'
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
done
printf '\n%-44s %-12s %8s\n%s' row outcome time "$table"
exit $status
