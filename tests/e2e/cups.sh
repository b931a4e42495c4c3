# A print server of the test's own: a cupsd on a socket in the work folder, with a cups-pdf
# queue as its default printer, whose pages land in the work folder too. cupsd runs in a
# mount namespace of its own where cups-pdf's settings file is the test's, so neither the
# home folder's PDF folder nor the system's print set-up is read or written.

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# start_cupsd: starts the server; sets CUPS_SERVER, CUPSD_PID and PDF_DIR. With
# CUPS_KEEP_DOCUMENTS=Yes the documents sent stay in $CUPS/spool (d*-001) after their jobs.
start_cupsd() {
    CUPS="$WORK/cups"
    PDF_DIR="$WORK/pdf"
    mkdir -p "$CUPS/spool" "$CUPS/cache" "$CUPS/state" "$CUPS/tmp" "$CUPS/pdf-spool" "$CUPS/log" "$PDF_DIR"
    chmod 755 "$WORK" "$CUPS"
    chmod 1777 "$CUPS/tmp" "$CUPS/pdf-spool" "$PDF_DIR"
    cat >"$CUPS/cupsd.conf" <<CONF
Listen $CUPS/cups.sock
LogLevel warn
PreserveJobFiles ${CUPS_KEEP_DOCUMENTS:-No}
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
    cat >"$CUPS/cups-pdf.conf" <<CONF
Out $PDF_DIR
AnonDirName $PDF_DIR
Spool $CUPS/pdf-spool
Log $CUPS/log
Grp lpadmin
CONF
    # Started directly (the namespace tool runs cupsd in its own process) so that its pid is
    # the one to stop, pause and resume.
    local run=(unshare --mount --propagation private sh -c \
        'mount --bind "$0" /etc/cups/cups-pdf.conf && exec cupsd -f -c "$1" -s "$2"' \
        "$CUPS/cups-pdf.conf" "$CUPS/cupsd.conf" "$CUPS/cups-files.conf")
    if [ "$(id -u)" -eq 0 ]; then
        "${run[@]}" >"$CUPS/cupsd.out" 2>&1 &
    else
        sudo "${run[@]}" >"$CUPS/cupsd.out" 2>&1 &
    fi
    CUPSD_PID=$!
    trap stop_cupsd EXIT
    export CUPS_SERVER="$CUPS/cups.sock"
    local i
    for i in {1..100}; do
        [ -S "$CUPS_SERVER" ] && break
        sleep 0.1
    done
    [ -S "$CUPS_SERVER" ] || fail "cupsd did not start: $(cat "$CUPS/cupsd.out" "$CUPS/error_log" 2>/dev/null)"
    as_root env CUPS_SERVER="$CUPS_SERVER" lpadmin -p GravicchioTest -E -v cups-pdf:/ \
        -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
    as_root env CUPS_SERVER="$CUPS_SERVER" lpadmin -d GravicchioTest
    lpstat -d | grep -q GravicchioTest || fail "the PDF queue is not the default printer"
}

stop_cupsd() {
    as_root kill -CONT "$CUPSD_PID" 2>/dev/null || true
    as_root kill "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
    cleanup
}

# wait_pdf SECONDS: waits for one PDF in PDF_DIR with no job left in the queue; prints its path.
wait_pdf() {
    local i pdf
    for ((i = 1; i <= ($1 * 5); i++)); do
        pdf=$(find "$PDF_DIR" -name '*.pdf' | head -n1)
        if [ -n "$pdf" ] && ! lpstat -o 2>/dev/null | grep -q GravicchioTest; then
            echo "$pdf"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# wall_pixels SHOT: how many pixels of the screenshot show bricks.
wall_pixels() {
    count_colour "$1" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(245,170,40)" 15%
}

# plays_on: clicks every brick of the wall once; a brick must fall, and show so on the screen
# within a second of the last click.
plays_on() {
    local before after i
    snap "$WORK/plays-before.png"
    before=$(wall_pixels "$WORK/plays-before.png")
    knock_passes 1 || true
    for i in 1 2 3 4; do
        sleep 0.25
        snap "$WORK/plays-after.png"
        after=$(wall_pixels "$WORK/plays-after.png")
        [ "$after" -lt "$before" ] && return 0
    done
    fail "no brick fell within a second while a page was on its way"
}

# expect_print_box WORDS: a "Stampa" box shows within 15 s and says WORDS; it is closed.
expect_print_box() {
    local box text
    box=$(wait_window "Stampa" 15)
    text=$(box_text "Stampa")
    echo "Stampa box: $(echo "$text" | grep -v -e '^-*$' -e '^Stampa$' -e '^OK$' | tr '\n' ' ')"
    echo "$text" | grep -q "$1" || fail "the Stampa box does not say '$1': $text"
    xdotool key Return
    wait_gone "Stampa"
    # No window manager hands the focus back: the game window takes it as a click would.
    xdotool windowfocus --sync "$GAME" 2>/dev/null || true
}
