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
    for r in {0..7}; do
        n=$( (echo "$text" | grep -ow "${letters[r]}" || true) | wc -l)
        if [ "$r" -lt "$2" ]; then
            [ "$n" -eq 2 ] || fail "row letter ${letters[r]} found $n times, not twice: $text"
        else
            [ "$n" -eq 0 ] || fail "row letter ${letters[r]} on a sheet of $2 rows"
        fi
    done
    for c in {1..9}; do
        n=$( (echo "$text" | grep -ow "$c" || true) | wc -l)
        if [ "$c" -le "$3" ]; then
            [ "$n" -eq 2 ] || fail "column number $c found $n times, not twice: $text"
        else
            [ "$n" -eq 0 ] || fail "column number $c on a sheet of $3 columns"
        fi
    done
    echo "$text" | grep -q "Copia il disegno casella per casella" || fail "no instruction on the sheet: $text"
    echo "$text" | grep -q "Nome:" || fail "no line for the name: $text"
}

# sheet_text_layout PDF ROWS COLS: the text of a sheet whose glyphs lost their letters on the
# way (a print server that turns fonts into drawn glyphs): the name line and the instruction,
# then twice the same ROWS single marks and the same line of COLS marks.
sheet_text_layout() {
    local text block1 block2
    text=$(pdftotext -raw "$1" - 2>/dev/null | tr -d '\f' | grep -v '^$')
    [ "$(echo "$text" | wc -l)" -eq $((2 + 2 * ($2 + 1))) ] || fail "not the lines of a $2 x $3 sheet: $text"
    [ "$(echo "$text" | sed -n 1p | wc -w)" -eq 1 ] || fail "no name line first: $text"
    [ "$(echo "$text" | sed -n 2p | wc -w)" -eq 6 ] || fail "no instruction second: $text"
    block1=$(echo "$text" | sed -n "3,$((3 + $2))p")
    block2=$(echo "$text" | sed -n "$((4 + $2)),\$p")
    [ "$block1" = "$block2" ] || fail "the two grids are not lettered alike: $text"
    [ "$(echo "$block1" | head -n "$2" | awk 'NF == 1' | sort -u | wc -l)" -eq "$2" ] ||
        fail "not $2 different row marks: $text"
    [ "$(echo "$block1" | tail -n 1 | wc -w)" -eq "$3" ] || fail "not $3 column marks: $text"
}

# sheet_grids PDF: the upper grid holds the picture's black strokes, the lower grid none but
# its own grey lines; prints the counts. A grid is found from its lines: the rows and the
# columns of a band of the page that are grey over much of their length.
sheet_grids() {
    local png="$WORK/sheet-grids" size w h top upper lower
    pdftoppm -r 100 -png -singlefile "$1" "$png"
    size=$(identify -format "%wx%h" "$png.png")
    w=${size%x*}
    h=${size#*x}
    # Grey: neither paper nor ink.
    convert "$png.png" -colorspace gray \( -clone 0 -threshold 92% -negate \) \( -clone 0 -threshold 35% \) \
        -delete 0 -compose multiply -composite "$png-grey.png"
    # lines_in Y0 H: "left top right bottom" of the grid lines within that band of the page.
    lines_in() {
        local xs ys
        xs=$(convert "$png-grey.png" -crop "${w}x$2+0+$1" +repage -scale "${w}x1!" -depth 8 txt:- |
            awk -F'[,:() ]+' 'NR > 1 && $4 > 102 { if (first == "") first = $1; last = $1 } END { print first, last }')
        ys=$(convert "$png-grey.png" -crop "${w}x$2+0+$1" +repage -scale "1x$2!" -depth 8 txt:- |
            awk -F'[,:() ]+' 'NR > 1 && $4 > 102 { if (first == "") first = $2; last = $2 } END { print first, last }')
        echo "${xs% *} ${ys% *} ${xs#* } ${ys#* }"
    }
    # dark_in "LEFT TOP RIGHT BOTTOM" Y0: dots near black inside the box, 3 dots in from its lines.
    dark_in() {
        local l t r b
        read -r l t r b <<<"$1"
        [ -n "$b" ] && [ $((r - l)) -gt 100 ] && [ $((b - t)) -gt 100 ] || fail "no grid found in the band ($1)"
        count_colour "$png.png" "$((r - l - 6))x$((b - t - 6))+$((l + 3))+$((t + $2 + 3))" "rgb(0,0,0)" 25%
    }
    # The lower grid lies wholly in the lower 45% of the page, the upper one above it.
    top=$((h * 55 / 100))
    upper=$(dark_in "$(lines_in 0 "$top")" 0)
    lower=$(dark_in "$(lines_in "$top" $((h - top)))" "$top")
    echo "sheet $size: $upper dark dots in the upper grid, $lower in the lower one"
    [ "$upper" -gt 1000 ] || fail "no picture in the upper grid ($upper dark dots)"
    [ "$lower" -lt 20 ] || fail "picture strokes in the lower grid ($lower dark dots)"
}
