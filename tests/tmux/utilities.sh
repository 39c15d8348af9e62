#!/usr/bin/env bash
# End-to-end tests of the programmer utilities: the ASCII chart, the key scan, the raw scan,
# the colour chart and the calculator, in a tmux pane of 80x25.
set -u
SESSION=utilities
. "$(dirname "$0")/lib.sh"

# begin NAME: a fresh directory D holding A.ASM ("mov"), the editor started on it
begin() {
    D=$WORK/$1
    mkdir -p "$D"
    printf 'mov\r\n' > "$D/A.ASM"
    start "$D" A.ASM
}
# saved BYTES: F2, Alt X, and A.ASM must hold BYTES (a printf format)
saved() {
    keys F2
    keys M-x
    if ! wait_file "$D/.status"; then
        fail "the editor did not leave"
    elif ! cmp -s "$D/A.ASM" <(printf "$1"); then
        fail "saved file: $(od -c "$D/A.ASM" | head -3)"
    else
        pass
    fi
}
# wait_gone TEXT: up to 5 s for TEXT to leave the screen
wait_gone() {
    local i
    for i in $(seq 1 50); do
        screen | grep -qF -- "$1" || return 0
        sleep 0.1
    done
    return 1
}
repeat() {
    local n=$1 key=$2 i
    for i in $(seq 1 "$n"); do T send-keys -t utilities "$key"; done
    sleep 0.15
}

# --- Alt A: a box corner from the chart, typed into the text and saved as its CP437 byte
CASE="ascii chart inserts a box corner"
begin ascii
keys M-a
keys End
repeat 37 Up # code 218, the top-left corner
if ! wait_for "218 DAH"; then
    fail "code 218 not shown"
else
    keys Left
    keys Right
    keys Escape
    saved "\xda'\xda'mov\r\n"
fi

# --- Alt K: F5 looked up, its code pasted; two Escapes leave
CASE="key scan pastes the code of F5"
begin keyscan
keys M-k
keys F5
if ! wait_for "3F00H"; then
    fail "F5 not shown"
else
    keys C-IC
    keys Escape
    keys Escape
    saved '3F00H      ; F5mov\r\n'
fi

# --- Ctrl K: the raw code of each key until Esc
CASE="raw scan types key codes"
begin rawscan
keys C-k
if ! wait_for "Press any key combination, or <Esc> to quit"; then
    fail "no prompt"
else
    keys -l 'a'
    keys Up
    keys Escape
    saved '1E61H 48E0H mov\r\n'
fi

# --- Alt R: the second page blinks through the terminal's blink
CASE="colour chart"
begin colour
keys M-r
if ! wait_for "7FH ASM"; then
    fail "first page not shown"
else
    keys Space
    if ! wait_for "FFH ASM"; then
        fail "second page not shown"
    elif ! T capture-pane -p -e -t utilities | grep -qE $'\e\\[([0-9]+;)*5[;m][^\e]*ASM'; then
        fail "no blinking sample"
    else
        keys Escape
        if ! wait_gone "FFH ASM"; then fail "chart left on the screen"; else pass; fi
    fi
fi
keys M-x

# --- Alt C: 1Ah*10= and the decimal result pasted
CASE="calculator pastes its result"
begin calc
keys M-c
keys -l '1Ah*10='
if ! wait_for "104H"; then
    fail "no result"
else
    keys Enter
    saved '260mov\r\n'
fi

# --- Alt Esc arrives as ESC ESC in one write: the key scan keeps its key, the raw scan types it
CASE="key scan keeps its key through Alt Esc sent as ESC ESC"
begin altesc-keyscan
keys M-k
keys -l a
if ! wait_for "1E61H"; then
    fail "a not shown"
else
    keys M-Escape
    keys M-k
    keys S-IC
    keys M-Escape
    saved '1E61Hmov\r\n'
fi

CASE="raw scan types Alt Esc sent as ESC ESC"
begin altesc-rawscan
keys C-k
if ! wait_for "Press any key combination, or <Esc> to quit"; then
    fail "no prompt"
else
    keys M-Escape
    keys Escape
    saved '0100H mov\r\n'
fi

echo "$PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
