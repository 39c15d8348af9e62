#!/usr/bin/env bash
# End-to-end tests of the key reports, bracketed paste and the ways out: the real binary in a
# tmux pane of 80x25, run by a shell that records its terminal settings before and after.
set -u
SESSION=keys
. "$(dirname "$0")/lib.sh"

# The shell around the editor. After the editor it reads one line from its terminal, so that a
# test can see what keys and pastes send once the editor is gone.
cat > "$WORK/shell.sh" <<'EOF'
trap '' HUP # outlive a hang-up long enough to record the editor's exit status
ulimit -c 0
stty -g > .before
TERM=xterm-256color "$MIVO" "$@" 2> .stderr
echo $? > .status
trap - HUP
stty -g > .after 2>/dev/null
IFS= read -r line || exit 0 # the terminal is gone
printf '%s' "$line" > .typed
sleep 60
EOF

# start DIR EXTENDED FILE: the editor on FILE in DIR, tmux's extended-keys on or off
start() {
    local dir=$1 extended=$2 file=$3
    stop_server
    T -f /dev/null new-session -d -s keys -x 80 -y 25 \
        "cd '$dir' && MIVO='$BIN' exec bash '$WORK/shell.sh' $file" \; \
        set -s extended-keys "$extended" \; set -s escape-time 0
    wait_for "L:1" || true
}
# The column field of the status row ("C:5")
column() { row 0 | grep -oE 'C:[0-9]+' ; }
editor_pid() {
    local i pid
    for i in $(seq 1 20); do
        pid=$(pgrep -P "$(T display -p -t keys '#{pane_pid}' 2>/dev/null)" 2>/dev/null | head -1)
        [ -n "$pid" ] && echo "$pid" && return 0
        sleep 0.1
    done
}

# After the editor left: the shell's settings are as they were, the pane has left the
# alternate screen and the application keypad, and keys and a paste reach the shell as plain
# bytes: no extended key form for Ctrl+Enter, no paste brackets.
check_shell() {
    local dir=$1
    if ! cmp -s "$dir/.before" "$dir/.after"; then
        fail "terminal settings changed: $(cat "$dir/.before") -> $(cat "$dir/.after")"
        return 1
    fi
    local flags
    flags=$(T display -p -t keys '#{alternate_on}#{keypad_flag}#{keypad_cursor_flag}')
    if [ "$flags" != 000 ]; then
        fail "pane modes left on (alternate, keypad, cursor keys): $flags"
        return 1
    fi
    printf 'pp' > "$WORK/plain"
    T load-buffer -b plain "$WORK/plain"
    keys C-Enter
    T paste-buffer -p -b plain -t keys
    keys -l ok
    keys Enter
    if ! wait_file "$dir/.typed" || [ "$(cat "$dir/.typed")" != ppok ]; then
        fail "the shell read: $(od -c "$dir/.typed" 2>/dev/null | head -3)"
        return 1
    fi
    return 0
}

TEXT='mov ax,bx ; one two\r\nret\r\n'

# --- extended keys: tmux passes what the editor asked for with CSI > 4 ; 2 m
CASE="extended: Ctrl+Right moves by a word"
D=$WORK/extended; mkdir -p "$D"
printf "$TEXT" > "$D/A.ASM"
start "$D" on A.ASM
keys C-Right
if [ "$(column)" = C:5 ]; then pass; else fail "column field $(column), not C:5"; fi

CASE="extended: Ctrl+Backspace deletes a word"
keys C-BSpace
if row 2 | grep -q '^ax,bx ; one two' && [ "$(column)" = C:1 ]; then pass; else fail "line: $(row 2)"; fi

CASE="extended: Alt+Backspace undoes"
keys M-BSpace
if row 2 | grep -q '^mov ax,bx ; one two'; then pass; else fail "line: $(row 2)"; fi

CASE="extended: Esc in the kitty form"
T send-keys -t keys -H 1b 5b 32 37 75 # CSI 27 u
if wait_for "Load File"; then pass; else fail "no menu"; fi
T send-keys -t keys -H 1b 5b 32 37 75
sleep 0.2

# Ctrl+H and Ctrl+I in the kitty and modifyOtherKeys forms are not Backspace and Tab: their
# characters are typed. Keypad Enter in the kitty form splits the line.
CASE="extended: kitty and modifyOtherKeys forms"
keys Home
T send-keys -t keys -H 1b 5b 31 30 34 3b 35 75         # CSI 104;5u
T send-keys -t keys -H 1b 5b 32 37 3b 35 3b 31 30 35 7e # CSI 27;5;105~
T send-keys -t keys -H 1b 5b 35 37 34 31 34 75         # CSI 57414u
sleep 0.2
keys F2
if cmp -s "$D/A.ASM" <(printf '\b\t\r\nmov ax,bx ; one two\r\nret\r\n'); then
    pass
else
    fail "saved file: $(od -c "$D/A.ASM" | head -5)"
fi

CASE="extended: a bracketed paste of three indented lines arrives exactly"
printf '  push ax\n    pop bx\n\tnop\n' > "$WORK/lines"
T load-buffer -b lines "$WORK/lines"
keys C-PgUp
T paste-buffer -p -b lines -t keys
sleep 0.3
keys F2
keys M-x
if ! wait_file "$D/.status"; then
    fail "the editor did not leave"
elif ! cmp -s "$D/A.ASM" \
    <(printf '  push ax\r\n    pop bx\r\n        nop\r\n\b\t\r\nmov ax,bx ; one two\r\nret\r\n'); then
    fail "saved file: $(od -c "$D/A.ASM" | head -8)"
else
    pass
fi

CASE="extended: the shell gets its terminal back after Alt X"
if [ "$(cat "$D/.status" 2>/dev/null)" != 0 ]; then
    fail "exit status $(cat "$D/.status" 2>/dev/null)"
elif check_shell "$D"; then
    pass
fi

# --- legacy keys: extended-keys off. tmux 3.3a still marks a pane that asked for extended
# keys and send-keys then uses them whatever the option says; only keys from the outer
# terminal stay legacy. So the pane's request is taken back as a terminal without extended
# keys would ignore it: CSI > 4 m written to the pane's terminal, as if the editor sent it.
CASE="legacy: Ctrl+Right, Ctrl+Backspace as ^H, Alt+Backspace"
D=$WORK/legacy; mkdir -p "$D"
printf "$TEXT" > "$D/A.ASM"
start "$D" off A.ASM
printf '\033[>4m' > "$(T display -p -t keys '#{pane_tty}')"
keys C-Right
c1=$(column)
keys C-BSpace # no legacy form: tmux sends nothing
l0=$(row 2)
keys C-h
l1=$(row 2)
keys M-BSpace
l2=$(row 2)
if [ "$c1" != C:5 ]; then
    fail "Ctrl+Right: column field $c1"
elif ! printf '%s' "$l0" | grep -q '^mov ax,bx ; one two'; then
    fail "not legacy: C-BSpace reached the editor: $l0"
elif ! printf '%s' "$l1" | grep -q '^ax,bx ; one two'; then
    fail "Ctrl+Backspace: $l1"
elif ! printf '%s' "$l2" | grep -q '^mov ax,bx ; one two'; then
    fail "Alt+Backspace: $l2"
else
    pass
fi

CASE="legacy: End, Home, Shift+Tab, keypad Enter, Esc"
keys End
c1=$(column)
keys Home
c2=$(column)
keys Tab
keys BTab
c3=$(column)
keys KPEnter
l1=$(row 3)
keys Escape
if [ "$c1" != C:20 ] || [ "$c2" != C:1 ] || [ "$c3" != C:1 ]; then
    fail "columns after End, Home, Tab and Shift+Tab: $c1 $c2 $c3"
elif ! printf '%s' "$l1" | grep -q '^mov ax,bx ; one two'; then
    fail "keypad Enter did not split: $l1"
elif ! wait_for "Load File"; then
    fail "Esc: no menu"
else
    pass
fi
keys Escape
keys M-x
keys -l y
wait_file "$D/.status"
CASE="legacy: the shell gets its terminal back after Alt X"
if [ "$(cat "$D/.status" 2>/dev/null)" != 0 ]; then
    fail "exit status $(cat "$D/.status" 2>/dev/null)"
elif check_shell "$D"; then
    pass
fi

# --- the ways out without Alt X: the core writes NAME.SAV beside the file
# copy_ok DIR: the emergency copy holds the typed "xyz" and the text, the original is untouched
# and standard error names the copy; a failure is reported.
copy_ok() {
    local dir=$1
    if ! cmp -s "$dir/A.SAV" <(printf "xyz$TEXT"); then
        fail "emergency copy: $(od -c "$dir/A.SAV" 2>/dev/null | head -4)"
    elif ! cmp -s "$dir/A.ASM" <(printf "$TEXT"); then
        fail "the original file changed"
    elif [ "$(cat "$dir/.stderr")" != "mivo: unsaved changes written to $dir/A.SAV" ]; then
        fail "standard error: $(cat "$dir/.stderr")"
    else
        return 0
    fi
    return 1
}

# signal_case NAME SIGNAL STATUS: the editor on a modified text is sent SIGNAL
signal_case() {
    local name=$1 signal=$2 status=$3
    CASE="$name"
    D=$WORK/$signal; mkdir -p "$D"
    printf "$TEXT" > "$D/A.ASM"
    start "$D" on A.ASM
    keys -l xyz
    local pid
    pid=$(editor_pid)
    if [ -z "$pid" ]; then
        fail "no editor process"
        return
    fi
    kill -"$signal" "$pid"
    if ! wait_file "$D/.status"; then
        fail "the editor did not leave"
    elif [ "$(cat "$D/.status")" != "$status" ]; then
        fail "exit status $(cat "$D/.status"), not $status"
    elif ! copy_ok "$D"; then
        :
    elif check_shell "$D"; then
        pass
    fi
}
signal_case "SIGTERM: emergency copy, terminal restored, exit 143" TERM 143
signal_case "crash (SIGSEGV): terminal restored, emergency copy, signal raised again" SEGV 139

# The terminal itself goes away: nothing is left to restore, so the check is that the editor
# noticed at once, wrote the copy, said so and ended, and that the original is untouched.
CASE="hang-up (tmux server killed): emergency copy, exit 129"
D=$WORK/hangup; mkdir -p "$D"
printf "$TEXT" > "$D/A.ASM"
start "$D" on A.ASM
keys -l xyz
pid=$(editor_pid)
T kill-server
if ! wait_file "$D/.status"; then
    fail "the editor did not leave"
elif [ "$(cat "$D/.status")" != 129 ]; then
    fail "exit status $(cat "$D/.status"), not 129"
elif [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    fail "the editor is still running"
elif ! copy_ok "$D"; then
    :
else
    pass
fi

echo "$PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
