#!/usr/bin/env bash
# The worksheet written from the command line, with no display anywhere: for pictures of both
# shapes and every level, one upright A4 page with the wall's letters and numbers twice and
# the lower grid empty; a wrong picture, level, pairing or path is one line on standard
# error, status 2, and no file.
source "$(dirname "$0")/e2e/lib.sh"
source "$(dirname "$0")/e2e/sheet.sh"
BIN=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE WAYLAND_SOCKET
OUT="$WORK/out"
mkdir -p "$OUT"

# The level in the grown-up's settings, used when the command line names none.
mkdir -p "$XDG_CONFIG_HOME/gravicchio"
printf '[General]\nlivello=4\n' >"$XDG_CONFIG_HOME/gravicchio/gravicchio.conf"

passed=0
# picture, level ("-" for the settings' one), rows, columns
while read -r n level rows cols; do
    pdf="$OUT/scheda-$n-$level.pdf"
    args=(--scheda "$pdf" --immagine "$n")
    [ "$level" = - ] || args+=(--livello "$level")
    status=0
    "${PROGRAM_ENV[@]}" "$BIN" "${args[@]}" >"$WORK/out.txt" 2>"$WORK/err.txt" </dev/null || status=$?
    [ "$status" -eq 0 ] || fail "picture $n, level $level: status $status: $(cat "$WORK/err.txt")"
    [ ! -s "$WORK/err.txt" ] || fail "picture $n, level $level: said $(cat "$WORK/err.txt")"
    size=$(sheet_page "$pdf")
    echo "$size" | grep -q "(A4)" || fail "picture $n, level $level: not an A4 page: $size"
    sheet_text "$pdf" "$rows" "$cols"
    echo "picture $n, level $level: $rows x $cols"
    sheet_grids "$pdf"
    passed=$((passed + 1))
done <<'CASES'
5 1 2 2
3 2 3 2
10 2 2 3
7 3 5 4
1 3 4 5
6 4 7 6
9 5 7 8
8 5 8 7
3 - 7 6
CASES
rm -f "$OUT"/*.pdf

# Bad inputs: status 2, one line, nothing written.
mkdir "$OUT/a-folder"
: >"$WORK/a-file"
while IFS='|' read -r name args; do
    eval "set -- $args"
    status=0
    "${PROGRAM_ENV[@]}" "$BIN" "$@" >"$WORK/out.txt" 2>"$WORK/err.txt" </dev/null || status=$?
    lines=$(wc -l <"$WORK/err.txt")
    [ "$status" -eq 2 ] || fail "$name: status $status, not 2: $(cat "$WORK/err.txt")"
    [ "$lines" -eq 1 ] || fail "$name: $lines lines on standard error: $(cat "$WORK/err.txt")"
    left=$(ls -A "$OUT" | grep -v '^a-folder$' || true)
    [ -z "$left" ] || fail "$name: left behind: $left"
    [ ! -s "$WORK/out.txt" ] || fail "$name: wrote on standard output"
    echo "$name: $(cat "$WORK/err.txt")"
    passed=$((passed + 1))
done <<CASES
picture 0|--scheda "$OUT/x.pdf" --immagine 0
picture 11|--scheda "$OUT/x.pdf" --immagine 11
picture not a number|--scheda "$OUT/x.pdf" --immagine due
level 0|--scheda "$OUT/x.pdf" --immagine 3 --livello 0
level 6|--scheda "$OUT/x.pdf" --immagine 3 --livello 6
no picture|--scheda "$OUT/x.pdf"
no file|--immagine 3
empty file name|--scheda "" --immagine 3
folder missing|--scheda "$OUT/missing/x.pdf" --immagine 3
folder is a file|--scheda "$WORK/a-file/x.pdf" --immagine 3
target is a folder|--scheda "$OUT/a-folder" --immagine 3
CASES
[ -d "$OUT/a-folder" ] && [ -z "$(ls -A "$OUT/a-folder")" ] || fail "the folder in the way was touched"
echo "$passed passed, 0 failed"
