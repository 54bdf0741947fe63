#!/usr/bin/env bash
# Checks of what ships beside the programs: manual pages, bash completion,
# desktop entries, software-centre data and the install tree.
#   check-docs.sh man|completion|desktop|install|metainfo SOURCE_DIR BUILD_DIR
set -euo pipefail
what=$1
src=$(cd "$2" && pwd)
build=$(cd "$3" && pwd)
cli="$build/bin/montarra-cli"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The commands montarra-cli itself lists in its help (the tool must be built).
cli_commands() {
    local list
    list=$(QT_QPA_PLATFORM=offscreen "$cli" --help 2>&1 | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | sort)
    if [ -z "$list" ]; then
        echo "FAIL: no commands from $cli --help" >&2
        echo "(none)"
        return
    fi
    echo "$list"
}

check_man() {
    local page err
    for page in Glimmora.1 Montarra.1 montarra-cli.1; do
        err=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$src/resources/man/$page" 2>&1 >/dev/null) ||
            fail "$page: man failed"
        [ -z "$err" ] || fail "$page: warnings: $err"
    done
    local text
    text=$(MANWIDTH=200 man -E UTF-8 -l "$src/resources/man/montarra-cli.1" 2>/dev/null)
    for command in $(cli_commands); do
        grep -Eq "^ {7}$command( |$)" <<<"$text" || fail "montarra-cli.1 does not describe '$command'"
    done
    grep -q -- '--format 1|2' <<<"$text" || fail "montarra-cli.1 does not describe --format"
    for flag in --help --version; do
        grep -Eq "^ {7}$flag( |$)" <<<"$text" || fail "montarra-cli.1 does not describe $flag"
    done
    # Every switch word the player's command line knows has its entry.
    text=$(MANWIDTH=200 man -E UTF-8 -l "$src/resources/man/Glimmora.1" 2>/dev/null)
    for word in $(sed -n 's/.*has("\([a-z]*\)").*/\1/p' "$src/viewer/core/CGlimmorCommandLineInfo.cpp"); do
        grep -Eq "^ {7}/$word( |$)" <<<"$text" || fail "Glimmora.1 does not describe /$word"
    done
    for flag in --help --version; do
        grep -Eq "^ {7}$flag( |$)" <<<"$text" || fail "Glimmora.1 does not describe $flag"
    done
    text=$(MANWIDTH=200 man -E UTF-8 -l "$src/resources/man/Montarra.1" 2>/dev/null)
    for flag in /O /N /C --help --version; do
        grep -Eq "^ {7}$flag( |$)" <<<"$text" || fail "Montarra.1 does not describe $flag"
    done
}

# Completes the words as bash would on Tab and prints the candidates, sorted.
complete_words() {
    bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        shift
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"
        COMP_POINT=${#COMP_LINE}
        _montarra_cli montarra-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort
    ' complete "$src/resources/completion/montarra-cli" "$@"
}

expect_completion() {
    local expected=$1 got
    shift
    got=$(complete_words "$@" | tr '\n' ' ' | sed 's/ $//')
    [ "$got" = "$expected" ] || fail "completing '$*': got '$got', expected '$expected'"
}

check_completion() {
    local commands
    commands=$(cli_commands | tr '\n' ' ' | sed 's/ $//')
    expect_completion "--help --version $commands" montarra-cli ""
    expect_completion "scan scramble show-read show-write" montarra-cli s
    expect_completion "--format --password-stdin" montarra-cli scramble --
    expect_completion "1 2" montarra-cli scramble --format ""
    expect_completion "--recursive" montarra-cli scan -
    expect_completion "--recursive --size" montarra-cli thumbnails --
    expect_completion "large normal" montarra-cli thumbnails --size ""
    expect_completion "--yes" montarra-cli show-read --

    local dir
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' RETURN
    mkdir "$dir/sub"
    touch "$dir/a.jpg" "$dir/b.XGP" "$dir/c.txt" "$dir/show.ini" "$dir/d.wmf"
    cd "$dir"
    expect_completion "a.jpg sub" montarra-cli scramble ""
    expect_completion "b.XGP sub" montarra-cli unscramble ""
    expect_completion "a.jpg b.XGP d.wmf sub" montarra-cli picture --password-stdin ""
    expect_completion "show.ini sub" montarra-cli show-read ""
    expect_completion "sub" montarra-cli scan ""
    cd - >/dev/null
}

check_desktop() {
    local entry
    for entry in viewer/glimmora.desktop viewer/glimmora-picture.desktop authoring/montarra.desktop; do
        desktop-file-validate "$src/resources/$entry" || fail "$entry does not validate"
    done
    # The file types are read by the MIME database without complaint.
    local dir
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' RETURN
    mkdir -p "$dir/mime/packages"
    cp "$src"/resources/viewer/*.xml "$dir/mime/packages/"
    local err
    err=$(XDG_DATA_DIRS="$dir:${XDG_DATA_DIRS:-/usr/share}" update-mime-database "$dir/mime" 2>&1) ||
        fail "update-mime-database failed: $err"
    [ -z "$err" ] || fail "update-mime-database: $err"
    grep -q '^application/x-glimmora-protected-picture$' "$dir/mime/types" ||
        fail "the protected-picture type is not in the database"
    grep -q '^\*\.xgp' "$dir/mime/globs2" 2>/dev/null || grep -qi 'xgp' "$dir/mime/globs2" ||
        fail "no glob for .xgp"
}

# What software centres read: valid AppStream data whose newest release is
# this version, naming desktop entries that exist.
check_metainfo() {
    local file version newest launchable
    version=$(sed -n 's/^project(Glimmora VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
    for file in "$src"/resources/metainfo/*.metainfo.xml; do
        appstreamcli validate --no-net --explain "$file" || fail "$(basename "$file") does not validate"
        newest=$(grep -o '<release version="[^"]*"' "$file" | head -n 1 | cut -d'"' -f2)
        [ "$newest" = "$version" ] || fail "$(basename "$file"): newest release $newest, the project is $version"
        launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$file")
        compgen -G "$src/resources/*/$launchable" >/dev/null || fail "$(basename "$file") names $launchable, which is not installed"
    done
}

check_install() {
    local prefix
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' RETURN
    cmake --install "$build" --prefix "$prefix" >/dev/null
    local file
    for file in lib/glimmora/libGlimm.so lib/glimmora/libglimm-media.so share/man/man1/Glimmora.1 share/man/man1/Montarra.1 share/man/man1/montarra-cli.1 \
        share/bash-completion/completions/montarra-cli share/applications/glimmora.desktop \
        share/applications/glimmora-picture.desktop \
        share/mime/packages/glimmora-show.xml share/mime/packages/glimmora-protected-picture.xml \
        share/applications/montarra.desktop share/metainfo/example.aldmark.Glimmora.metainfo.xml \
        share/metainfo/example.aldmark.Montarra.metainfo.xml share/doc/glimmora/copyright \
        share/doc/glimmora/THIRD-PARTY; do
        [ -f "$prefix/$file" ] || fail "not installed: $file"
    done
    # man finds the installed pages by name.
    MANPATH="$prefix/share/man" man -w montarra-cli >/dev/null 2>&1 || fail "man cannot find montarra-cli"
}

case $what in
    man) check_man ;;
    completion) check_completion ;;
    desktop) check_desktop ;;
    install) check_install ;;
    metainfo) check_metainfo ;;
    *)
        echo "usage: check-docs.sh man|completion|desktop|install|metainfo SOURCE_DIR BUILD_DIR" >&2
        exit 2
        ;;
esac
[ "$failures" -eq 0 ]
