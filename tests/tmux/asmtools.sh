#!/usr/bin/env bash
# End-to-end tests of the assembly macros: the real binary in a tmux pane of 80x25, the keys
# sent as a terminal sends them, the saved files compared byte for byte.
set -u
SESSION=asmtools
. "$(dirname "$0")/lib.sh"

# save_and_leave DIR: F2, Alt X, and waits for the exit
save_and_leave() {
    keys F2
    keys M-x
    wait_file "$1/.status"
}
# same FILE EXPECTED-PRINTF: the file against the bytes of a printf format
same() { cmp -s "$1" <(printf "$2"); }
# saved DIR FILE EXPECTED-PRINTF: F2, Alt X, then the file against the bytes; pass or fail
saved() {
    if ! save_and_leave "$1"; then
        fail "the editor did not leave"
    elif ! same "$1/$2" "$3"; then
        fail "saved: $(od -An -c "$1/$2" | head -20)"
    else
        pass
    fi
}

# --- F9 on three lines one after another, then Alt F9 back
CASE="F9 three lines, Alt F9 back"
D=$WORK/comment; mkdir -p "$D"
printf 'mov ax,1\r\n    int 21h\r\nret\r\n' > "$D/C.ASM"
start "$D" C.ASM
keys F9
keys F9
keys F9
keys F2
sleep 0.2
if ! same "$D/C.ASM" ';mov ax,1\r\n;    int 21h\r\n;ret\r\n'; then
    fail "commented: $(od -c "$D/C.ASM" | head)"
else
    keys C-Home
    keys M-F9
    keys M-F9
    keys M-F9
    saved "$D" C.ASM 'mov ax,1\r\n    int 21h\r\nret\r\n'
fi

# --- Alt ; above a proc line
CASE="comment header above proc"
D=$WORK/header; mkdir -p "$D"
printf 'start:\r\nmain proc\r\n' > "$D/H.ASM"
start "$D" H.ASM
keys Down
keys 'M-\;'
keys -l 'Main'
RULE=$(printf '\\xc4%.0s' $(seq 58))
saved "$D" H.ASM "start:\r\n;$RULE\r\n;\r\nMain\r\nmain proc\r\n"

# --- Ctrl B: a double-line box 20 by 5, against a hand-made file of CP437 bytes
CASE="double box 20 by 5"
D=$WORK/box; mkdir -p "$D"
printf '\r\n' > "$D/B.ASM"
H18=$(printf '\\xcd%.0s' $(seq 18))
printf "\xc9$H18\xbb\r\n" > "$D/EXPECTED"
for i in 1 2 3; do printf '\xba                  \xba\r\n' >> "$D/EXPECTED"; done
printf "\xc8$H18\xbc\r\n\r\n" >> "$D/EXPECTED"
start "$D" B.ASM
keys C-b
if ! wait_for "Insert Box"; then
    fail "no choice"
else
    keys Enter
    wait_for "Select box type" || true
    keys -l 4
    keys Enter
    keys -l 20
    keys Enter
    keys -l 5
    keys Enter
    if ! save_and_leave "$D"; then
        fail "the editor did not leave"
    elif ! cmp -s "$D/B.ASM" "$D/EXPECTED"; then
        fail "box: $(od -An -tx1 "$D/B.ASM" | head -20)"
    elif ! screen | grep -qF "Mivo v1.2"; then
        fail "no exit banner"
    else
        pass
    fi
fi

# --- Line Draw: arrows draw, Esc leaves with the bottom row back
CASE="line draw"
D=$WORK/draw; mkdir -p "$D"
printf 'abc\r\n' > "$D/L.ASM"
start "$D" L.ASM
keys C-b
keys Down
keys Enter
if ! wait_for "for box characters"; then
    fail "no hint"
else
    keys Right
    keys Right
    keys Escape
    if ! wait_for "<ESC> Menu"; then
        fail "hint not cleared"
    else
        saved "$D" L.ASM '\xc4\xc4c\r\n'
    fi
fi

# --- Ctrl S: a message becomes string data
CASE="string data"
D=$WORK/string; mkdir -p "$D"
printf 'Hello, world\r\n' > "$D/S.ASM"
start "$D" S.ASM
keys C-s
saved "$D" S.ASM "db 'Hello, world',0\r\n"

# --- Alt D: the stamp in local time (TZ honoured). Without faketime the clock cannot be
# fixed, so the stamp is checked against date's own text just before and just after.
CASE="date and time stamp"
D=$WORK/stamp; mkdir -p "$D"
printf '\r\n' > "$D/D.ASM"
ZONE=Etc/GMT-13
stamp_now() { TZ=$ZONE date '+%m/%d/%y %I:%M %P' | sed -E 's/^0//; s/ 0/ /'; }
BEFORE=$(stamp_now)
START_ENV="TZ=$ZONE" start "$D" D.ASM
keys M-d
AFTER=$(stamp_now)
SHOWN=$(screen | sed -n 3p | sed 's/ *$//')
CLOCK=$(screen | sed -n 25p | cut -c72-79 | sed 's/ *$//')
if ! printf '%s' "$SHOWN" | grep -qE '^(1[0-2]|[1-9])/[0-3][0-9]/[0-9]{2} (1[0-2]|[1-9]):[0-5][0-9] [ap]m$'; then
    fail "stamp shape: '$SHOWN'"
elif [ "$SHOWN" != "$BEFORE" ] && [ "$SHOWN" != "$AFTER" ]; then
    fail "stamp '$SHOWN', date says '$BEFORE' / '$AFTER'"
elif [ "$CLOCK" != "${SHOWN#* }" ] && [ "$CLOCK" != "${AFTER#* }" ]; then
    fail "clock '$CLOCK' and stamp '$SHOWN' disagree"
elif ! save_and_leave "$D"; then
    fail "the editor did not leave"
else
    pass
fi

echo "asmtools tmux tests: $PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
