#!/usr/bin/env bash
# End to end with a real printer: a private cupsd with a cups-pdf queue as the default
# printer; the game prints through its menu with the keyboard, and the page that comes out
# is checked: one page, bricks and picture outlines on it, no trace of the red target label.
source "$(dirname "$0")/lib.sh"
BIN=$1

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# A print server of our own, in our work folder, on a socket of its own.
CUPS="$WORK/cups"
mkdir -p "$CUPS/spool" "$CUPS/cache" "$CUPS/state" "$CUPS/tmp"
chmod 755 "$WORK" "$CUPS"
chmod 1777 "$CUPS/tmp"
cat >"$CUPS/cupsd.conf" <<CONF
Listen $CUPS/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$CUPS/cups-files.conf" <<CONF
ServerRoot $CUPS
RequestRoot $CUPS/spool
CacheDir $CUPS/cache
StateDir $CUPS/state
TempDir $CUPS/tmp
ErrorLog $CUPS/error_log
AccessLog $CUPS/access_log
PageLog $CUPS/page_log
CONF
# Started directly (not through a function) so that its pid is the one to stop; sudo
# passes the stop on to cupsd.
if [ "$(id -u)" -eq 0 ]; then
    cupsd -f -c "$CUPS/cupsd.conf" -s "$CUPS/cups-files.conf" >"$CUPS/cupsd.out" 2>&1 &
else
    sudo cupsd -f -c "$CUPS/cupsd.conf" -s "$CUPS/cups-files.conf" >"$CUPS/cupsd.out" 2>&1 &
fi
cupsd_pid=$!
stop_cupsd() {
    as_root kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
    cleanup
}
trap stop_cupsd EXIT
export CUPS_SERVER="$CUPS/cups.sock"
for i in $(seq 1 100); do
    [ -S "$CUPS_SERVER" ] && break
    sleep 0.1
done
[ -S "$CUPS_SERVER" ] || fail "cupsd did not start: $(cat "$CUPS/cupsd.out" "$CUPS/error_log" 2>/dev/null)"
as_root env CUPS_SERVER="$CUPS_SERVER" lpadmin -p GravicchioTest -E -v cups-pdf:/ \
    -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
as_root env CUPS_SERVER="$CUPS_SERVER" lpadmin -d GravicchioTest
lpstat -d | grep -q GravicchioTest || fail "the PDF queue is not the default printer"

# cups-pdf writes into the PDF folder of the user who printed.
out_dir="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
mkdir -p "$out_dir" 2>/dev/null || true
ls "$out_dir" >"$WORK/pdfs-before" 2>/dev/null || true

start_x
start_program "$BIN"
choose_color_me_and_ok
window_origin "$GAME"
import -window root "$WORK/start.png"
find_wall "$WORK/start.png"
knock_passes 1 && fail "the whole wall fell in one pass; nothing left to print over"
import -window root "$WORK/before.png"
red_before=$(count_colour "$WORK/before.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(192,0,0)" 12%)
[ "$red_before" -gt 100 ] || fail "no target label on the screen"

echo "-- printing through the menu"
xdotool key alt+s
pdf=""
for i in $(seq 1 600); do
    pdf=$(ls -t "$out_dir" 2>/dev/null | grep -v -x -F -f "$WORK/pdfs-before" | grep '\.pdf$' | head -n1 || true)
    if [ -n "$pdf" ] && ! lpstat -o 2>/dev/null | grep -q GravicchioTest; then break; fi
    sleep 0.2
done
[ -n "$pdf" ] || fail "no PDF came out: $(tail -n 20 "$CUPS/error_log" 2>/dev/null)"
pdf="$out_dir/$pdf"
cp "$pdf" "$WORK/page.pdf"
rm -f "$pdf"
kill -0 "$PROGRAM_PID" || fail "the program ended while printing"
import -window root "$WORK/after.png"
red_after=$(count_colour "$WORK/after.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(192,0,0)" 12%)
[ "$red_after" -gt 100 ] || fail "the target label did not come back"

pages=$(pdfinfo "$WORK/page.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 1 ] || fail "$pages pages"
pdftoppm -r 72 -png -singlefile "$WORK/page.pdf" "$WORK/page"
size=$(identify -format "%wx%h" "$WORK/page.png")
red=$(count_colour "$WORK/page.png" "$size+0+0" "rgb(192,0,0)" 12%)
orange=$(count_colour "$WORK/page.png" "$size+0+0" "rgb(245,170,40)" 15%)
box=$(convert "$WORK/page.png" -fuzz 15% -fill black +opaque "rgb(245,170,40)" -format "%@" info:)
read -r bw bh bx by < <(echo "$box" | tr 'x+' '   ')
outline=$(count_colour "$WORK/page.png" "${bw}x${bh}+${bx}+${by}" "rgb(0,0,0)" 15%)
echo "page $size: $orange brick pixels, $outline outline pixels in the wall's area, $red label pixels"
[ "$red" -eq 0 ] || fail "the target label is on the page"
[ "$orange" -gt 5000 ] || fail "no bricks on the page"
[ "$outline" -gt 200 ] || fail "no picture outlines on the page"

close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
echo "1 passed, 0 failed"
