#!/usr/bin/env bash
# End-to-end tests: the real binary in a tmux pane of 80x25, driven with send-keys.
set -u
SESSION=e2e
. "$(dirname "$0")/lib.sh"

# --- type, Enter, F2, Alt X: the file byte for byte and its backup
CASE="edit and save"
D=$WORK/save; mkdir -p "$D"
printf 'start:  mov ax,1\r\nret\r\n' > "$D/hello.asm"
start "$D" hello.asm
keys -l 'nop'
keys Enter
keys F2
keys M-x
if ! wait_exit "$D"; then
    fail "the editor did not leave"
elif [ "$(cat "$D/.status")" != 0 ]; then
    fail "exit status $(cat "$D/.status")"
elif ! cmp -s "$D/hello.asm" <(printf 'nop\r\nstart:  mov ax,1\r\nret\r\n'); then
    fail "saved file: $(od -c "$D/hello.asm" | head)"
elif ! cmp -s "$D/hello.bak" <(printf 'start:  mov ax,1\r\nret\r\n'); then
    fail "backup missing or wrong"
elif ! screen | grep -qF "Mivo v1.2"; then
    fail "no exit banner on the normal screen"
else
    pass
fi

# --- the exit prompt on a modified text with each answer
for answer in n y s; do
    CASE="exit prompt answer $answer"
    D=$WORK/prompt-$answer; mkdir -p "$D"
    printf 'abc\r\n' > "$D/A.ASM"
    start "$D" A.ASM
    keys -l 'Z'
    keys M-x
    if ! wait_for "The File Has Been Changed"; then
        fail "no prompt"
        continue
    fi
    keys -l "$answer"
    case $answer in
    n)
        sleep 0.3
        if [ -f "$D/.status" ]; then fail "left the editor"; 
        elif ! screen | grep -q '^Zabc'; then fail "text lost";
        else pass; fi ;;
    y)
        if ! wait_exit "$D"; then fail "did not leave";
        elif ! cmp -s "$D/A.ASM" <(printf 'abc\r\n'); then fail "file changed";
        else pass; fi ;;
    s)
        if ! wait_exit "$D"; then fail "did not leave";
        elif ! cmp -s "$D/A.ASM" <(printf 'Zabc\r\n'); then fail "file not saved";
        else pass; fi ;;
    esac
done

# --- colours: a label line and a comment, read back with capture-pane -e
CASE="label and comment colours"
D=$WORK/colours; mkdir -p "$D"
printf 'first line\r\nstart: mov ax,1 ; set\r\n' > "$D/C.ASM"
start "$D" C.ASM
row=$(T capture-pane -p -e -t e2e | sed -n 4p)
# yellow on blue for the label (1Eh), cyan on blue for the comment (13h)
if ! printf '%s' "$row" | grep -qE $'\e\\[[0-9;]*93[;m][^\e]*start:|\e\\[[0-9;]*44;93m' ; then
    fail "label colour: $(printf '%s' "$row" | od -c | head -5)"
elif ! printf '%s' "$row" | grep -qE $'(36|44;36|36;44)[;m]?[^\e]*; set'; then
    fail "comment colour: $(printf '%s' "$row" | od -c | head -8)"
else
    pass
fi
keys M-x

# --- the File menu with Alt F and with Esc, walked, then Save File
CASE="file menu save"
D=$WORK/menu; mkdir -p "$D"
printf 'abc\r\n' > "$D/M.ASM"
start "$D" M.ASM
keys -l 'Z'
keys M-f
if ! wait_for "Save File As..."; then
    fail "Alt F opened no File menu"
else
    keys Down
    keys Down
    keys Up
    keys Escape            # closes the menu
    keys Escape            # reopens the menu used last
    if ! wait_for "Load File"; then
        fail "Esc did not reopen the File menu"
    else
        keys Down
        keys Down
        keys Enter         # Save File
        sleep 0.3
        if ! cmp -s "$D/M.ASM" <(printf 'Zabc\r\n'); then
            fail "Save File from the menu did not save: $(od -c "$D/M.ASM" | head -3)"
        else
            pass
        fi
    fi
fi
keys M-x

# --- start without a name among a few files: the sorted list, pick one
CASE="file list pick"
D=$WORK/list; mkdir -p "$D"
printf 'first\r\n' > "$D/B.ASM"
printf 'second\r\n' > "$D/C.ASM"
printf 'tool\r\n' > "$D/A.EXE"
start "$D"
if ! wait_for "2 Files"; then
    fail "no file list"
elif screen | grep -q "A.EXE\|A       .EXE"; then
    fail "excluded file listed"
else
    keys Tab
    keys Down
    keys Enter
    if ! wait_for "C.ASM"; then
        fail "C.ASM not loaded"
    elif ! screen | grep -q '^second'; then
        fail "text of C.ASM not shown"
    else
        pass
    fi
fi
keys M-x
wait_exit "$D" || true

# --- two windows: Ctrl W, F6, Alt X, and both back at the next start without a name
CASE="windows and workspace"
D=$WORK/windows; mkdir -p "$D"
printf 'one\r\ntwo\r\nthree\r\n' > "$D/ONE.ASM"
printf 'alpha\r\nbeta\r\ngamma\r\ndelta\r\n' > "$D/TWO.ASM"
start "$D" ONE.ASM
keys Down
keys Down               # window 1: line 3
keys C-w
wait_for "Files" || true
keys Tab
keys Down               # TWO.ASM is the second entry
keys Enter
wait_for "TWO.ASM" || true
keys Down               # window 2: line 2, column 3
keys Right
keys Right
keys F6                 # back to window 1
keys M-x
if ! wait_exit "$D"; then
    fail "did not leave"
elif [ "$(stat -c %s "$D/MIVO.DAT" 2>/dev/null)" != 1600 ]; then
    fail "no 1600-byte MIVO.DAT"
else
    rm -f "$D/.status"
    start "$D"
    if ! screen | head -1 | grep -q '^\[1\] .*ONE.ASM.*L:3 .*C:1'; then
        fail "window 1 not restored at line 3: $(screen | head -1)"
    else
        keys F6
        if ! wait_for "TWO.ASM" || ! screen | head -1 | grep -q '^\[2\] .*L:2 .*C:3'; then
            fail "window 2 not restored at line 2 column 3: $(screen | head -1)"
        else
            pass
        fi
    fi
    keys M-x
fi

# --- SIGINT while start-up shows the file list: the break handler's exit, not an internal error
CASE="break during start-up"
D=$WORK/startbreak; mkdir -p "$D"
start "$D"
pane=$(T display-message -p -t e2e '#{pane_pid}')
pid=$(pgrep -P "$pane" | head -1)
if ! wait_for "0 Files" || [ -z "$pid" ]; then
    fail "no file list"
else
    kill -INT "$pid"
    if ! wait_exit "$D"; then
        fail "the editor did not leave"
    elif [ "$(cat "$D/.status")" != 0 ]; then
        fail "exit status $(cat "$D/.status")"
    elif ! screen | grep -qF "Mivo v1.2"; then
        fail "no exit banner on the normal screen"
    else
        pass
    fi
fi

# --- End, Right and typing near column 95: in order, what does not fit on a new line, the
# next line untouched; saved and read back
for n in 93 90; do
    if [ "$n" = 93 ]; then typed=XYZW rest=ZW; else typed=0123456789 rest=56789; fi
    CASE="typing $typed behind $n columns keeps its order and the next line"
    D=$WORK/column95-$n; mkdir -p "$D"
    text=$(printf "%${n}s" "" | tr ' ' a)
    printf '%s\r\nnext\r\n' "$text" > "$D/A.ASM"
    start "$D" A.ASM
    keys End
    keys Right
    keys -l "$typed"
    keys F2
    keys M-x
    want="$text ${typed%"$rest"}\r\n$rest\r\nnext\r\n"
    if ! wait_exit "$D"; then
        fail "the editor did not leave"
    elif ! cmp -s "$D/A.ASM" <(printf "$want"); then
        fail "saved file: $(od -c "$D/A.ASM" | tail -5)"
    else
        start "$D" A.ASM
        if [ "$(row 3)" != "$rest" ] || [ "$(row 4)" != next ]; then
            fail "read back: $(row 3) / $(row 4)"
        else
            pass
        fi
        keys M-x
    fi
done

echo "$PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
