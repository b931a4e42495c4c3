# Checks of a worksheet PDF shared by the tests that make one: its page, the letters and
# numbers of both grids, the instruction, and the lower grid free of the picture.

# sheet_page PDF: one page, upright, not turned; prints the page size line.
sheet_page() {
    local pages size rot w h
    pages=$(pdfinfo "$1" | awk '/^Pages:/ {print $2}')
    [ "$pages" = 1 ] || fail "$pages pages in $1"
    size=$(pdfinfo "$1" | grep '^Page size:')
    rot=$(pdfinfo "$1" | awk '/^Page rot:/ {print $3}')
    read -r w h < <(echo "$size" | awk '{print $3, $5}')
    awk -v w="$w" -v h="$h" 'BEGIN { exit !(w < h) }' || fail "the sheet lies on its side: $size"
    [ "${rot:-0}" = 0 ] || fail "the page is turned by $rot degrees"
    echo "$size"
}

# sheet_text PDF ROWS COLS: the row letters and column numbers each twice, nothing beyond
# them, the instruction and the name line.
sheet_text() {
    local text r c n letters=(A B C D E F G H)
    text=$(pdftotext -raw "$1" -)
    for r in $(seq 0 7); do
        n=$(echo "$text" | grep -ow "${letters[r]}" | wc -l)
        if [ "$r" -lt "$2" ]; then
            [ "$n" -eq 2 ] || fail "row letter ${letters[r]} found $n times, not twice: $text"
        else
            [ "$n" -eq 0 ] || fail "row letter ${letters[r]} on a sheet of $2 rows"
        fi
    done
    for c in $(seq 1 9); do
        n=$(echo "$text" | grep -ow "$c" | wc -l)
        if [ "$c" -le "$3" ]; then
            [ "$n" -eq 2 ] || fail "column number $c found $n times, not twice: $text"
        else
            [ "$n" -eq 0 ] || fail "column number $c on a sheet of $3 columns"
        fi
    done
    echo "$text" | grep -q "Copia il disegno casella per casella" || fail "no instruction on the sheet: $text"
    echo "$text" | grep -q "Nome:" || fail "no line for the name: $text"
}

# sheet_grids PDF: the grid lines of the upper half hold the picture's black strokes, those
# of the lower grid none; prints the counts.
sheet_grids() {
    local png="$WORK/sheet-$$" size w h upper lower
    pdftoppm -r 100 -png -singlefile "$1" "$png"
    size=$(identify -format "%wx%h" "$png.png")
    w=${size%x*}
    h=${size#*x}
    # grid_box Y0 H: the box around the grey grid lines within that band of the page.
    grid_box() {
        convert "$png.png" -crop "${w}x$2+0+$1" +repage -fuzz 12% -fill black +opaque "rgb(150,150,150)" \
            -format "%@" info:
    }
    # dark_in BOX Y0: pixels near black inside the box (shrunk by 3 dots), the band starting at Y0.
    dark_in() {
        local bw bh bx by
        read -r bw bh bx by < <(echo "$1" | tr 'x+' '   ')
        [ "$bw" -gt 100 ] && [ "$bh" -gt 100 ] || fail "no grid found ($1)"
        count_colour "$png.png" "$((bw - 6))x$((bh - 6))+$((bx + 3))+$((by + $2 + 3))" "rgb(0,0,0)" 25%
    }
    # The lower grid lies wholly in the lower 45% of the page, the upper one above it.
    local top=$((h * 55 / 100))
    upper=$(dark_in "$(grid_box 0 "$top")" 0)
    lower=$(dark_in "$(grid_box "$top" $((h - top)))" "$top")
    echo "sheet $size: $upper dark dots in the upper grid, $lower in the lower one"
    [ "$upper" -gt 1000 ] || fail "no picture in the upper grid ($upper dark dots)"
    [ "$lower" -lt 20 ] || fail "picture strokes in the lower grid ($lower dark dots)"
}
