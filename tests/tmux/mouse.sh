#!/usr/bin/env bash
# End-to-end tests of the mouse: the reports a terminal sends (send-keys -H) once the editor
# has asked for them, read back from the screen; where the mode is asked for and where not.
set -u
SESSION=mouse
. "$(dirname "$0")/lib.sh"

# The pane's mouse modes as tmux keeps them: "11" with button and drag reports in the SGR form.
modes() { T display -p -t "$SESSION" '#{mouse_button_flag}#{mouse_sgr_flag}'; }
# wait_modes WANT: up to 5 s for the modes to read WANT
wait_modes() {
    local i
    for i in $(seq 1 50); do
        [ "$(modes)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
# sgr BUTTONS ROW COLUMN M|m: one SGR report for the screen cell (ROW, COLUMN) counted from 0
sgr() {
    local report
    report=$(printf '\033[<%s;%s;%s%s' "$1" "$(($3 + 1))" "$(($2 + 1))" "$4")
    T send-keys -t "$SESSION" -H $(printf '%s' "$report" | od -An -tx1)
    sleep 0.15
}
click() { sgr 0 "$1" "$2" M; sgr 0 "$1" "$2" m; }

lines() { local i; for i in $(seq 1 "$1"); do printf 'line%s\r\n' "$i"; done; }

# --- the mode is on in the editor, and a click moves the cursor
CASE="a click places the cursor"
D=$WORK/click; mkdir -p "$D"
lines 30 > "$D/A.ASM"
start "$D" A.ASM
if ! wait_modes 11; then
    fail "the mouse modes are not on: $(modes)"
else
    click 6 40 # line 5, past its end
    if ! wait_for "L:5     C:41"; then
        fail "the cursor is not on line 5 column 41: $(row 0)"
    elif screen | grep -q '\[<'; then
        fail "the report reached the text"
    else
        pass
    fi
fi

# --- the menu bar, a click outside the menu, a drag over three lines
CASE="a click opens a menu and one outside closes it; a drag marks lines"
D=$WORK/menu; mkdir -p "$D"
lines 30 > "$D/A.ASM"
start "$D" A.ASM
wait_modes 11 || true
column=$(row 1 | grep -bo Block | head -1 | cut -d: -f1)
click 1 "$column"
if ! wait_for "Block Mark Lines"; then
    fail "the Block menu did not open"
else
    click 15 70 # outside: it closes
    sleep 0.2
    if screen | grep -q "Block Mark Lines"; then
        fail "a click outside left the menu open"
    else
        sgr 0 4 2 M; sgr 32 5 2 M; sgr 32 6 2 M; sgr 0 6 2 m
        sleep 0.3
        if ! row 1 | grep -q '\[3\]'; then
            fail "no block of three lines: $(row 1)"
        elif ! cmp -s "$D/MVBLOCK.DAT" <(printf 'line3\r\nline4\r\nline5'); then
            fail "the clipboard holds: $(od -c "$D/MVBLOCK.DAT" 2>&1 | head -3)"
        else
            pass
        fi
    fi
fi

# --- the wheel scrolls the view three lines a notch
CASE="the wheel scrolls"
D=$WORK/wheel; mkdir -p "$D"
lines 100 > "$D/A.ASM"
start "$D" A.ASM
wait_modes 11 || true
sgr 65 10 10 M; sgr 65 10 10 M
sleep 0.2
if ! row 2 | grep -q '^line7 *$'; then
    fail "the view does not start at line 7: $(row 2)"
elif ! wait_for "L:7 "; then
    fail "the cursor did not stay in the view: $(row 0)"
else
    pass
fi

# --- MIVO_MOUSE=0: no mode at all
CASE="MIVO_MOUSE=0 leaves the mouse off"
D=$WORK/off; mkdir -p "$D"
printf 'a\r\n' > "$D/A.ASM"
START_ENV="MIVO_MOUSE=0" start "$D" A.ASM
sleep 0.5
if [ "$(modes)" != 00 ]; then
    fail "the modes are $(modes)"
else
    pass
fi

# --- a child starts with the mode off; the editor takes it again; exit turns it off
CASE="the mouse is off for a child and after the exit"
D=$WORK/child; mkdir -p "$D"
printf 'a\r\n' > "$D/A.ASM"
printf 'echo child-running\r\nread answer\r\n' > "$D/MAKE.BAT"
start "$D" A.ASM
wait_modes 11 || true
keys F12
if ! wait_for "child-running"; then
    fail "the child did not start"
elif [ "$(modes)" != 00 ]; then
    fail "the child has the modes $(modes)"
else
    keys Enter
    if ! wait_modes 11; then
        fail "not on again after the child: $(modes)"
    else
        keys M-x
        wait_exit "$D" || true
        if [ "$(modes)" != 00 ]; then
            fail "still on after the exit: $(modes)"
        else
            pass
        fi
    fi
fi

echo "$PASSED passed, $FAILED failed, 0 skipped"
[ "$FAILED" = 0 ]
