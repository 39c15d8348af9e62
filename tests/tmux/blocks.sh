#!/usr/bin/env bash
# End-to-end tests of line and column blocks: the real binary in a tmux pane of 80x25.
set -u
SESSION=blocks
. "$(dirname "$0")/lib.sh"


# --- F7 twice over three lines, Ctrl Ins, Shift Ins further down, F2: the file
CASE="line block copy and paste"
D=$WORK/lines; mkdir -p "$D"
printf 'a1\r\na2\r\na3\r\nb1\r\nb2\r\n' > "$D/L.ASM"
start "$D" L.ASM
keys F7
keys Down
keys Down
keys F7
wait_for "[3]" || true
copied=$(cat "$D/MVBLOCK.DAT" 2>/dev/null)
keys C-IC
keys Down
keys Down
keys S-IC
keys F2
sleep 0.2
offered=$(T show-buffer 2>/dev/null)
keys M-x
if ! wait_exit "$D"; then
    fail "the editor did not leave"
elif [ "$copied" != "$(printf 'a1\r\na2\r\na3')" ]; then
    fail "clipboard file: $(printf '%s' "$copied" | od -c | head -3)"
elif ! cmp -s "$D/L.ASM" <(printf 'a1\r\na2\r\na3\r\nb1\r\na1\r\na2\r\na3\r\nb2\r\n'); then
    fail "saved file: $(od -c "$D/L.ASM" | head)"
elif [ -e "$D/MVBLOCK.DAT" ]; then
    fail "the clipboard file outlived the exit"
elif [ "$offered" != "$(printf 'a1\na2\na3')" ]; then
    fail "terminal clipboard: $(printf '%s' "$offered" | od -c | head -3)"
else
    pass
fi

# --- MIVO_OSC52=0: the terminal's clipboard is left alone
CASE="no terminal clipboard with MIVO_OSC52=0"
D=$WORK/nooffer; mkdir -p "$D"
printf 'a1\r\na2\r\n' > "$D/L.ASM"
START_ENV=MIVO_OSC52=0 start "$D" L.ASM
keys F7
keys F7
wait_for "[1]" || true
sleep 0.2
if [ ! -f "$D/MVBLOCK.DAT" ]; then
    fail "no clipboard file"
elif T show-buffer >/dev/null 2>&1; then
    fail "the terminal got a clipboard: $(T show-buffer | od -c | head -3)"
else
    pass
fi
keys M-x

# --- a rectangle with Shift F7 and the arrows, cut, pasted four lines down
CASE="column block cut and paste"
D=$WORK/columns; mkdir -p "$D"
for i in 0 1 2 3 4 5 6 7; do printf '0123456789\r\n'; done > "$D/C.ASM"
start "$D" C.ASM
keys Right
keys Right
keys S-F7
keys Right
keys Down
keys S-F7
keys S-DC
keys Down
keys Down
keys Down
keys Down
keys S-IC
keys F2
keys M-x
expected=$(printf '01456789\r\n01456789\r\n0123456789\r\n0123456789\r\n0123456789\r\n012233456789\r\n012233456789\r\n0123456789\r\n')
if ! wait_exit "$D"; then
    fail "the editor did not leave"
elif [ "$(cat "$D/C.ASM")" != "$expected" ]; then
    fail "saved file: $(od -c "$D/C.ASM" | head)"
else
    pass
fi

# --- Alt U on the word at the cursor
CASE="upper case word"
D=$WORK/case; mkdir -p "$D"
printf 'mov ax,1\r\n' > "$D/U.ASM"
start "$D" U.ASM
keys M-u
if ! wait_for "Block"; then
    fail "no scope menu"
else
    keys Down
    keys Enter
    keys F2
    keys M-x
    if ! wait_exit "$D"; then
        fail "the editor did not leave"
    elif ! cmp -s "$D/U.ASM" <(printf 'MOV ax,1\r\n'); then
        fail "saved file: $(od -c "$D/U.ASM" | head -3)"
    else
        pass
    fi
fi

# --- a marked block comes back when the editor starts again without a name
CASE="block kept through a restart"
D=$WORK/restart; mkdir -p "$D"
printf 'one\r\ntwo\r\nthree\r\nfour\r\n' > "$D/R.ASM"
start "$D" R.ASM
keys -l 'Z'
keys Down
keys F7
keys Down
keys M-x
wait_for "The File Has Been Changed" || true
keys -l 's'
wait_exit "$D" || true
start "$D"
# Lines 2 and 3 (screen rows 3 and 4) in black on cyan, line 4 not.
r3=$(T capture-pane -p -e -t blocks | sed -n 4p)
r5=$(T capture-pane -p -e -t blocks | sed -n 6p)
if ! row 3 | grep -q '^two'; then
    fail "the workspace did not bring the file back"
elif ! printf '%s' "$r3" | grep -qE $'\e\\[[0-9;]*(46|30;46|46;30)[;m]'; then
    fail "no block colour: $(printf '%s' "$r3" | od -c | head -4)"
elif printf '%s' "$r5" | grep -qE $'\e\\[[0-9;]*46[;m]'; then
    fail "the line after the block is coloured too"
else
    pass
fi
keys M-x

echo "blocks: $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
