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

# scheda_run FILE: the worksheet of picture 3 written to FILE; STATUS and LINE set.
scheda_run() {
    STATUS=0
    "${PROGRAM_ENV[@]}" "$BIN" --scheda "$1" --immagine 3 >"$WORK/out.txt" 2>"$WORK/err.txt" </dev/null || STATUS=$?
    LINE=$(cat "$WORK/err.txt")
}

# Only a regular file, or a name not yet there, is replaced: anything else is refused with its
# cause, status 2, one line, and stays what it was.
UNUSUAL="$WORK/unusual"
mkdir "$UNUSUAL"
mkfifo "$UNUSUAL/fifo"
ln -s loop "$UNUSUAL/loop"
ln -s "$UNUSUAL/nowhere/x.pdf" "$UNUSUAL/dangling"
while IFS='|' read -r name target still; do
    scheda_run "$target"
    [ "$STATUS" -eq 2 ] || fail "$name: status $STATUS, not 2: $LINE"
    [ "$(wc -l <"$WORK/err.txt")" -eq 1 ] || fail "$name: not one line: $LINE"
    echo "$LINE" | grep -q "non è un file normale" || fail "$name: the cause is not told: $LINE"
    test "$still" "$target" || fail "$name: $target was replaced"
    echo "$name: $LINE"
    passed=$((passed + 1))
done <<CASES
a FIFO|$UNUSUAL/fifo|-p
a device|/dev/null|-c
a link in a loop|$UNUSUAL/loop|-L
a link to nothing|$UNUSUAL/dangling|-L
CASES
[ "$(ls -A "$UNUSUAL" | wc -l)" -eq 3 ] || fail "left behind beside the refused targets: $(ls -A "$UNUSUAL")"

# A regular file is replaced whole and keeps its permissions.
printf 'old' >"$OUT/old.pdf"
chmod 640 "$OUT/old.pdf"
scheda_run "$OUT/old.pdf"
[ "$STATUS" -eq 0 ] || fail "replacing a file: status $STATUS: $LINE"
[ "$(stat -c %a "$OUT/old.pdf")" = 640 ] || fail "the file replaced lost its permissions"
sheet_page "$OUT/old.pdf" | grep -q "(A4)" || fail "the file replaced is not the worksheet"
[ "$(ls -A "$OUT" | grep -cv '^a-folder$')" -eq 1 ] || fail "left behind: $(ls -A "$OUT")"
rm -f "$OUT/old.pdf"
passed=$((passed + 1))

# A link to a file: the file is replaced, the link stays a link.
printf 'old' >"$OUT/target.pdf"
ln -s target.pdf "$OUT/link.pdf"
scheda_run "$OUT/link.pdf"
[ "$STATUS" -eq 0 ] || fail "a link to a file: status $STATUS: $LINE"
[ -L "$OUT/link.pdf" ] || fail "a link to a file: the link was replaced"
sheet_page "$OUT/target.pdf" | grep -q "(A4)" || fail "a link to a file: the file it leads to is not the worksheet"
rm -f "$OUT/link.pdf" "$OUT/target.pdf"
passed=$((passed + 1))

# A name that is not UTF-8 is written under exactly that name: stray bytes, a character of
# its own, an overlong form and an encoded surrogate.
odd=$(printf 'scheda-\xff\xe8-\xc3\xa8-\xc0\xaf-\xed\xb2\x80.pdf')
scheda_run "$OUT/$odd"
[ "$STATUS" -eq 0 ] || fail "a name that is not UTF-8: status $STATUS: $LINE"
[ -f "$OUT/$odd" ] || fail "a name that is not UTF-8: written as $(ls -A "$OUT" | od -c | head -3)"
rm -f "$OUT/$odd"
passed=$((passed + 1))

# With no runtime folder named, nothing is said and nothing made in the temporary folder or
# at the root.
before=$(ls -d /runtime-* 2>/dev/null || true)
STATUS=0
env -u XDG_RUNTIME_DIR TMPDIR="$WORK/no-tmp" "${PROGRAM_ENV[@]}" "$BIN" --scheda "$OUT/r.pdf" --immagine 3 \
    >"$WORK/out.txt" 2>"$WORK/err.txt" </dev/null || STATUS=$?
[ "$STATUS" -eq 0 ] && [ ! -s "$WORK/err.txt" ] || fail "no runtime folder: status $STATUS: $(cat "$WORK/err.txt")"
[ ! -e "$WORK/no-tmp" ] || fail "no runtime folder: the missing temporary folder was made"
[ "$(ls -d /runtime-* 2>/dev/null || true)" = "$before" ] || fail "no runtime folder: one was made at the root"
rm -f "$OUT/r.pdf"
passed=$((passed + 1))

# A folder the user may not write to is told as such (the program run as nobody, when the
# test runs as root).
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    chmod 755 "$WORK"
    mkdir -m 755 "$WORK/locked"
    mkdir -m 700 "$WORK/nobody"
    chown 65534:65534 "$WORK/nobody"
    STATUS=0
    env -u XDG_RUNTIME_DIR HOME="$WORK/nobody" XDG_CONFIG_HOME="$WORK/nobody" XDG_CACHE_HOME="$WORK/nobody" \
        "${PROGRAM_ENV[@]}" setpriv --reuid=65534 --regid=65534 --clear-groups "$BIN" --scheda "$WORK/locked/x.pdf" \
        --immagine 3 >"$WORK/out.txt" 2>"$WORK/err.txt" </dev/null || STATUS=$?
    LINE=$(cat "$WORK/err.txt")
    [ "$STATUS" -eq 2 ] || fail "a folder not the user's: status $STATUS, not 2: $LINE"
    [ "$(wc -l <"$WORK/err.txt")" -eq 1 ] || fail "a folder not the user's: not one line: $LINE"
    echo "$LINE" | grep -q "nella cartella «$WORK/locked» non si può scrivere" ||
        fail "a folder not the user's: the cause is not told: $LINE"
    [ -z "$(ls -A "$WORK/locked")" ] || fail "a folder not the user's: left behind: $(ls -A "$WORK/locked")"
    echo "a folder not the user's: $LINE"
    passed=$((passed + 1))
else
    echo "(a folder not the user's is not tried: the test is not run as root)"
fi

# A full disk is told as such (a small tmpfs, full, in a mount namespace of its own).
if [ "$(id -u)" -eq 0 ] && unshare --mount --propagation private true 2>/dev/null; then
    mkdir "$WORK/full"
    STATUS=0
    "${PROGRAM_ENV[@]}" unshare --mount --propagation private sh -c '
        mount -t tmpfs -o size=64k tmpfs "$1" || exit 99
        head -c 1M /dev/zero >"$1/filler" 2>/dev/null
        "$2" --scheda "$1/x.pdf" --immagine 3
        status=$?
        ls -A "$1" >"$3"
        exit $status' sh "$WORK/full" "$BIN" "$WORK/full.ls" >"$WORK/out.txt" 2>"$WORK/err.txt" </dev/null || STATUS=$?
    LINE=$(cat "$WORK/err.txt")
    [ "$STATUS" -eq 2 ] || fail "a full disk: status $STATUS, not 2: $LINE"
    [ "$(wc -l <"$WORK/err.txt")" -eq 1 ] || fail "a full disk: not one line: $LINE"
    echo "$LINE" | grep -q "non c'è più spazio" || fail "a full disk: the cause is not told: $LINE"
    [ "$(cat "$WORK/full.ls")" = filler ] || fail "a full disk: left behind: $(cat "$WORK/full.ls")"
    echo "a full disk: $LINE"
    passed=$((passed + 1))
else
    echo "(a full disk is not tried: no mount namespace here without root)"
fi
echo "$passed passed, 0 failed"
