#!/usr/bin/env bash
# The command line, with no display at all: a wrong one is told in exactly one Italian line
# on standard error with status 2 and nothing on standard output, before the program looks for
# a desktop (which would end it with status 1); the help and the version go to standard output
# with status 0.
set -uo pipefail
BIN=$1
WORK=$(mktemp -d /tmp/gravicchio-options.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/runtime" && chmod 700 "$WORK/runtime"
failed=0
# No desktop of any kind, settings of the test's own, and an Italian desktop whatever the
# machine's own language.
clean_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
    HOME="$WORK" XDG_CONFIG_HOME="$WORK/config" XDG_CONFIG_DIRS="$WORK/system" XDG_RUNTIME_DIR="$WORK/runtime"
    XDG_CACHE_HOME="$WORK/cache" SPEECHD_ADDRESS="unix_socket:$WORK/no-speech.sock" LC_ALL=C.UTF-8
    LANGUAGE=it LANG=C.UTF-8)

run() {
    "${clean_env[@]}" "$BIN" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
    STATUS=$?
}

# bad NAME WORD ARGUMENTS...: one line naming WORD (what was wrong) on standard error, status 2.
bad() {
    local name=$1 word=$2 lines
    shift 2
    run "$@"
    lines=$(wc -l <"$WORK/err")
    if [ "$STATUS" -eq 2 ] && [ "$lines" -eq 1 ] && [ ! -s "$WORK/out" ] && grep -qF -- "$word" "$WORK/err" &&
        grep -q "^Il gravicchio: " "$WORK/err" && ! grep -qi "error\|unknown\|option" "$WORK/err"; then
        echo "PASS: $name: $(cat "$WORK/err")"
    else
        echo "FAIL: $name: status $STATUS, $lines lines on standard error, standard error and output:" >&2
        cat "$WORK/err" "$WORK/out" >&2
        failed=1
    fi
}

bad "level 0" "«0»" --livello 0
bad "level 9" "«9»" --livello 9
bad "level -1" "«-1»" --livello=-1
bad "level abc" "«abc»" --livello abc
bad "level 2.5" "«2.5»" --livello 2.5
bad "level with no value" "--livello 2" --livello
bad "unknown option" "«--finestra»" --finestra
bad "unknown short option" "«-x»" -x
bad "stray argument" "«pippo»" pippo
bad "stray argument after good options" "«5»" --bloccato --livello 3 5
bad "bad level after good options" "«7»" --schermo-intero --livello 7
bad "wrong and help together" "«--nessuna»" --nessuna --help
bad "unknown language" "«pt»" --lingua pt
bad "language with no value" "--livello 2" --lingua
bad "a value for an option that takes none" "«--bloccato=yes»" --bloccato=yes
bad "a value for the help" "«--help=1»" --help=1
bad "short options run together" "«-hv»" -hv
bad "an unknown short option with a value" "«-x»" -x=3
long=$(printf 'x%.0s' {1..100000})
bad "a long language cut short" "«$(printf 'x%.0s' {1..60})…»" --lingua "$long"
bad "a long stray argument cut short" "«$(printf 'x%.0s' {1..60})…»" "$long"
bad "a long unknown option cut short" "«--$(printf 'x%.0s' {1..58})…»" "--$long"
for case in "--lingua $long" "$long" "--$long"; do
    # shellcheck disable=SC2086
    run $case
    [ "$(wc -c <"$WORK/err")" -lt 400 ] || { echo "FAIL: a long value echoed whole: $(wc -c <"$WORK/err") bytes" >&2; failed=1; }
done

# good NAME WORD ARGUMENTS...: WORD on standard output, nothing on standard error, status 0.
good() {
    local name=$1 word=$2
    shift 2
    run "$@"
    if [ "$STATUS" -eq 0 ] && [ ! -s "$WORK/err" ] && grep -qF -- "$word" "$WORK/out"; then
        echo "PASS: $name"
    else
        echo "FAIL: $name: status $STATUS, standard output and error:" >&2
        cat "$WORK/out" "$WORK/err" >&2
        failed=1
    fi
}
good "--help" "--schermo-intero" --help
good "-h" "--livello N" -h
good "--version" "Il gravicchio " --version
good "-v" "Il gravicchio " -v
good "help with good options" "--bloccato" --livello 2 --help
for option in --livello --schermo-intero --senza-stampa --bloccato --lingua --help --version; do
    run --help
    grep -qF -- "$option" "$WORK/out" || { echo "FAIL: the help does not name $option" >&2; failed=1; }
done

# The language: the help and the error lines in the one asked for, on the command line or by
# the desktop; the command line wins.
language() {
    local name=$1 word=$2 expected_status=$3 stream=$4
    shift 4
    "${clean_env[@]}" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
    STATUS=$?
    if [ "$STATUS" -eq "$expected_status" ] && grep -qF -- "$word" "$WORK/$stream"; then
        echo "PASS: $name"
    else
        echo "FAIL: $name: status $STATUS, standard output and error:" >&2
        cat "$WORK/out" "$WORK/err" >&2
        failed=1
    fi
}
language "English help from --lingua" "Usage: gravicchio [options]" 0 out "$BIN" --lingua en --help
language "German help from the desktop" "Aufruf: gravicchio [Optionen]" 0 out env LANGUAGE=de LANG=de_DE.UTF-8 "$BIN" -h
language "--lingua over the desktop" "Uso: gravicchio [opciones]" 0 out env LANGUAGE=de "$BIN" --lingua ES --help
language "Italian help from an Italian desktop" "Uso: gravicchio [opzioni]" 0 out env LANGUAGE=it "$BIN" --help
language "an unknown desktop language is Italian" "Uso: gravicchio [opzioni]" 0 out env LANGUAGE=pt_BR "$BIN" --help
language "French error line" "option inconnue « --finestra »" 2 err env LANGUAGE=fr "$BIN" --finestra
language "unknown --lingua told in the desktop's language" "the language must be it, en, fr, de or es, not “xx”" 2 err env LANGUAGE=en "$BIN" --lingua xx
language "English no-display line" "a graphical desktop is needed" 1 err "$BIN" --lingua en

# Good options pass the parsing and reach the display check, which ends with status 1; nothing
# was written in the settings folders.
run --livello 1 --schermo-intero --senza-stampa --bloccato
if [ "$STATUS" -eq 1 ] && grep -q "serve un desktop grafico" "$WORK/err"; then
    echo "PASS: good options reach the display check"
else
    echo "FAIL: good options: status $STATUS: $(cat "$WORK/err")" >&2
    failed=1
fi
# Qt's own options are Qt's: they pass, with their values, among the program's options.
run -platform offscreen --version
[ "$STATUS" -eq 0 ] && grep -q "Il gravicchio " "$WORK/out" ||
    { echo "FAIL: -platform offscreen --version: status $STATUS: $(cat "$WORK/err")" >&2; failed=1; }
run --livello 2 -style Fusion --platform=xcb -reverse -qwindowtitle "Il gravicchio" --bloccato
if [ "$STATUS" -eq 1 ] && grep -q "serve un desktop grafico" "$WORK/err"; then
    echo "PASS: Qt's options among the program's reach the display check"
else
    echo "FAIL: Qt's options among the program's: status $STATUS: $(cat "$WORK/err")" >&2
    failed=1
fi
bad "a Qt option's name as a stray argument" "«platform»" platform
bad "Qt's option that takes no value given one" "«--reverse»" --reverse=1
[ ! -e "$WORK/config" ] && [ ! -e "$WORK/system" ] || { echo "FAIL: settings written by the command line" >&2; failed=1; }

[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $failed
