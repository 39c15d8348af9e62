#!/usr/bin/env bash
# End-to-end tests of search, replace, the label list and the next #ERROR: the real binary in
# a tmux pane of 80x25.
set -u
SESSION=search
. "$(dirname "$0")/lib.sh"

status_row() { screen | head -1; }
# wait_line N: up to 5 s for the status row to show line N
wait_line() {
    local i
    for i in $(seq 1 50); do
        status_row | grep -qE "L:$1 " && return 0
        sleep 0.1
    done
    return 1
}

# --- F5 with Find all off stops at the first match; Ctrl F5 goes on to the next
CASE="F5 without find all, then Ctrl F5"
D=$WORK/find; mkdir -p "$D"
printf 'start:\r\n  nop\r\n  call printit\r\n  ret\r\n  jmp PrintIt\r\n' > "$D/FIND.ASM"
start "$D" FIND.ASM
keys F5
keys Tab Tab Space Tab  # the options: Find all off
keys -l 'printit'
keys Enter
if ! wait_line 3; then
    fail "F5 did not stop on line 3: $(status_row)"
else
    keys Escape
    keys C-F5
    if ! wait_line 5; then
        fail "Ctrl F5 did not go on to line 5: $(status_row)"
    else
        keys Escape
        keys C-F5
        if ! wait_for "[ String found 2 times ]"; then
            fail "no count report after the last match"
        else
            pass
        fi
    fi
fi
keys Escape
keys M-x

# --- Shift F5 and + replace a register name everywhere
CASE="Shift F5 replaces ax everywhere with +"
D=$WORK/replace; mkdir -p "$D"
printf '  mov ax,1\r\n  add ax,bx\r\n  push ax\r\n' > "$D/REG.ASM"
start "$D" REG.ASM
keys S-F5
keys -l 'ax'
keys Enter
keys -l 'eax'
keys Enter
if ! wait_for "to Auto Replace All"; then
    fail "no replace prompt"
else
    keys -l '+'
    if ! wait_for "[ String found 3 times ]"; then
        fail "no count report"
    else
        keys Space
        keys F2
        keys M-x
        wait_exit "$D"
        if ! cmp -s "$D/REG.ASM" <(printf '  mov eax,1\r\n  add eax,bx\r\n  push eax\r\n'); then
            fail "saved file: $(od -c "$D/REG.ASM" | head)"
        else
            pass
        fi
    fi
fi

# --- Alt J, a letter, Enter: the label's line on the tenth text row
CASE="Alt J and a letter jump to a label"
D=$WORK/labels; mkdir -p "$D"
{
    printf 'Start:  mov ax,1\r\n'
    for i in $(seq 1 40); do printf '  nop\r\n'; done
    printf 'WaitKey: mov ah,0\r\nL1: int 16h\r\n  ret\r\n'
} > "$D/LAB.ASM"
start "$D" LAB.ASM
keys M-j
if ! wait_for "2 Labels Found"; then
    fail "no label list"
else
    keys -l 'w'
    keys Enter
    if ! wait_line 42; then
        fail "not on the label's line 42: $(status_row)"
    elif ! screen | sed -n '12p' | grep -q '^WaitKey:'; then
        fail "the label is not on the tenth text row"
    else
        pass
    fi
fi
keys M-x

# --- Alt E steps through the #ERROR lines
CASE="Alt E finds both #ERROR lines"
D=$WORK/errors; mkdir -p "$D"
printf '  mov ax,1\r\n#ERROR A2006: undefined symbol\r\n  nop\r\n  mov bx,cs:[si] ; #error here\r\n  ret\r\n' > "$D/ERR.ASM"
start "$D" ERR.ASM
keys M-e
if ! wait_line 2; then
    fail "not on the first error line: $(status_row)"
else
    keys Space
    if ! wait_line 4; then
        fail "not on the second error line: $(status_row)"
    else
        keys Space
        if ! wait_for "[ String found 2 times ]"; then
            fail "no count report"
        else
            pass
        fi
    fi
fi
keys Escape
keys M-x

# --- the histories come back with the workspace
CASE="search history after a restart without a name"
D=$WORK/history; mkdir -p "$D"
printf '  alpha\r\n  beta\r\n  gamma\r\n' > "$D/HIST.ASM"
start "$D" HIST.ASM
keys F5
keys -l 'alpha'
keys Enter
keys Escape
keys F5
keys BSpace BSpace BSpace BSpace BSpace
keys -l 'beta'
keys Enter
keys Escape
keys M-x
if ! wait_exit "$D"; then
    fail "did not leave"
else
    rm -f "$D/.status"
    start "$D"
    keys F5
    if ! wait_for "Search For:" || ! screen | sed -n '10p' | grep -q 'beta'; then
        fail "the field does not hold the last text"
    else
        keys Down
        if ! wait_for "OK <Enter>  Cancel <Esc>" || ! screen | sed -n '12p' | grep -q 'alpha'; then
            fail "alpha is not in the history list"
        else
            pass
        fi
    fi
    keys Escape
    keys Escape
    keys M-x
fi

echo "$PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
