#!/usr/bin/env bash
# The translation files against the sources: lupdate, run over copies of them exactly as the
# update_translations target runs it, must find no message left untranslated or unfinished
# and none that the sources no longer have. The check is first shown to catch all three on a
# copy spoiled on purpose: a translation emptied, a message taken out, a message added that no
# source has.
# Usage: translations.sh LUPDATE SOURCES.lst "LUPDATE OPTIONS" FILE.ts...
set -uo pipefail
LUPDATE=$1
SOURCES=$2
read -r -a OPTIONS <<<"$3"
shift 3
WORK=$(mktemp -d /tmp/gravicchio-translations.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failed=0

# problems FILE.ts: one line per message that is unfinished, empty, obsolete or vanished.
problems() {
    /usr/bin/python3 - "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
for context in root.iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        source = "".join(message.find("source").itertext())
        translation = message.find("translation")
        kind = translation.get("type")
        text = "".join(translation.itertext())
        if kind or not text:
            print(f"{kind or 'empty'}: {name}: {source!r}")
EOF
}

# update DIR: lupdate over the .ts files of DIR, as the build's target would.
update() {
    local files=("$1"/*.ts)
    "$LUPDATE" "${OPTIONS[@]}" "@$SOURCES" -ts "${files[@]}" >"$1/lupdate.log" 2>&1 ||
        { echo "FAIL: lupdate: $(cat "$1/lupdate.log")" >&2; failed=1; }
}

# First, a spoiled copy of the first file: the check must name exactly what was spoiled.
mkdir -p "$WORK/spoiled"
/usr/bin/python3 - "$1" "$WORK/spoiled/$(basename "$1")" <<'EOF'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
messages = list(re.finditer(r"<message>.*?</message>\s*", text, re.S))
assert len(messages) >= 3, "too few messages to spoil"
emptied = re.sub(r"<translation>.*?</translation>", '<translation type="unfinished"></translation>',
                 messages[0].group(0), flags=re.S)
added = ("<message>\n<source>Questo testo non sta in nessun file del gioco</source>\n"
         "<translation>Not in any file</translation>\n</message>\n")
spoiled = text[:messages[0].start()] + emptied + added + text[messages[0].end():messages[1].start()] \
    + text[messages[2].start():]
open(sys.argv[2], "w", encoding="utf-8").write(spoiled)
EOF
update "$WORK/spoiled"
found=$(problems "$WORK/spoiled/$(basename "$1")")
if [ "$(grep -c '^unfinished: ' <<<"$found")" -eq 2 ] && [ "$(grep -Ec '^(vanished|obsolete): ' <<<"$found")" -eq 1 ] &&
    [ "$(wc -l <<<"$found")" -eq 3 ] && grep -q 'Questo testo non sta' <<<"$found"; then
    echo "PASS: the check finds the spoiled copy's emptied, missing and vanished messages"
else
    echo "FAIL: the check on a spoiled copy found:" >&2
    echo "$found" >&2
    failed=1
fi

# Then the real files, all at once as the build's target updates them.
mkdir -p "$WORK/real"
cp "$@" "$WORK/real/"
update "$WORK/real"
for ts in "$@"; do
    name=$(basename "$ts")
    found=$(problems "$WORK/real/$name")
    if [ -n "$found" ]; then
        echo "FAIL: $name: messages to translate or to remove (cmake --build build --target update_translations):" >&2
        echo "$found" >&2
        failed=1
    else
        echo "PASS: $name: $(grep -c '<message>' "$WORK/real/$name") messages, all translated, none vanished"
    fi
done
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $failed
