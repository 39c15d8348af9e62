#!/usr/bin/env bash
# End-to-end tests of the shell, MAKE.BAT and make, printing and the key list: the real binary in a
# tmux pane of 80x25, with SHELL=/bin/sh and a spooler of the test's own first in PATH.
set -u
SESSION=shell
. "$(dirname "$0")/lib.sh"

# The spooler: copies the job to .printed in the directory it runs in.
mkdir -p "$WORK/bin"
cat > "$WORK/bin/lp" <<'EOF2'
#!/bin/sh
cat > .printed
echo "request id is fake-1 (1 file(s))"
EOF2
chmod +x "$WORK/bin/lp"

# No COMSPEC, so the shell is SHELL's; the spooler above comes first in PATH.
START_ENV="env -u COMSPEC SHELL=/bin/sh PATH='$WORK/bin':\$PATH"

# --- F11, a directory change in the shell, exit: the same windows, in the editor's directory
CASE="shell keeps the windows and the directory"
D=$WORK/shell; mkdir -p "$D"
printf 'alpha\r\n' > "$D/A.ASM"
printf 'beta\r\n' > "$D/B.ASM"
start "$D" A.ASM
keys C-w
wait_for "Files" || true
keys Tab
keys -l B
keys Enter
wait_for "beta" || true
keys F11
if ! wait_for "Type Exit to return to Mivo"; then
    fail "no banner"
elif ! screen | grep -q '^ \{22\}Type Exit to return to Mivo'; then
    fail "banner not at column 22"
elif ! wait_for "[Mivo] $D>"; then
    fail "no prompt"
else
    keys -l 'cd /'
    keys Enter
    wait_for "[Mivo] />" || true
    keys -l 'exit'
    keys Enter
    if ! wait_for "beta"; then
        fail "not back in the editor"
    elif ! row 0 | grep -q '^\[2\].*B\.ASM'; then
        fail "window 2 not active: $(row 0)"
    else
        keys F6
        keys -l 'x'
        keys F2
        sleep 0.3
        if ! row 0 | grep -q '^\[1\].*A\.ASM'; then
            fail "window 1 lost: $(row 0)"
        elif ! cmp -s "$D/A.ASM" <(printf 'xalpha\r\n'); then
            fail "not saved in the editor's directory: $(od -c "$D/A.ASM" | head -3)"
        elif [ -e /A.ASM ]; then
            fail "saved in the shell's directory"
        else
            pass
        fi
    fi
fi

# --- F12 runs MAKE.BAT, which appends to the file being edited; the editor shows the line
CASE="make changes the edited file"
D=$WORK/make; mkdir -p "$D"
printf 'mov ax,1\r\n' > "$D/PROG.ASM"
printf 'printf "; made\\r\\n" >> PROG.ASM\n' > "$D/make.bat"
start "$D" PROG.ASM
keys -l 'x'
keys F12
if ! wait_for "; made"; then
    fail "the line make added is not shown"
elif screen | grep -q "Type Exit"; then
    fail "a banner before make"
elif ! cmp -s "$D/PROG.ASM" <(printf 'xmov ax,1\r\n; made\r\n'); then
    fail "file: $(od -c "$D/PROG.ASM" | head -3)"
else
    pass
fi

# --- F12 runs make where there is only a Makefile; a failed build waits on its output, and
# Alt E walks its messages: t.asm's line 3, then u.asm's line 7 in a window of its own
CASE="make's messages walked by Alt E"
cat > "$WORK/bin/fakeasm" <<'EOF2'
#!/bin/sh
echo "t.asm:3: error: bad operand"
echo "u.asm:7: warning: x"
exit 1
EOF2
chmod +x "$WORK/bin/fakeasm"
D=$WORK/build; mkdir -p "$D"
printf 'l1\nl2\nl3 bad\nl4\n' > "$D/t.asm"
printf '1\n2\n3\n4\n5\n6\n7 warned\n8\n' > "$D/u.asm"
printf 'all:\n\tfakeasm t.asm\n' > "$D/Makefile"
start "$D" t.asm
keys F12
if ! wait_for "make failed (exit status 2), press any key"; then
    fail "no failure line"
elif ! screen | grep -q "^t.asm:3: error: bad operand"; then
    fail "the build's output is not on the screen"
else
    keys -l 'q'
    if ! wait_for "Mivo v1.2" || [ "$(row 2)" != "l1" ]; then
        fail "the key did not just bring the text back: $(row 2)"
    else
        keys M-e
        if ! wait_for "error: bad operand" || ! row 24 | grep -q "^error: bad operand *$" ||
            ! row 0 | grep -qi '^\[1\].*t\.asm.*L:3 '; then
            fail "first Alt E: $(row 0) / $(row 24)"
        else
            keys M-e
            if ! wait_for "warning: x" || ! row 0 | grep -qi '^\[2\].*u\.asm.*L:7 '; then
                fail "second Alt E: $(row 0) / $(row 24)"
            else
                keys M-e
                if ! wait_for "[ Not Found ]"; then fail "third Alt E: $(row 24)"; else pass; fi
            fi
        fi
    fi
fi

# --- F12 with nothing to build says so and runs nothing
CASE="nothing to make"
D=$WORK/nomake; mkdir -p "$D"
printf 'text\n' > "$D/N.ASM"
start "$D" N.ASM
keys F12
if ! wait_for "No MAKE.BAT or Makefile in this directory"; then
    fail "no notice"
elif screen | grep -q "MAKE.BAT:"; then
    fail "a shell ran"
else
    pass
fi

# --- Alt F12 hands the spooler exactly the bytes a save writes
CASE="print file"
D=$WORK/print; mkdir -p "$D"
printf 'A   \r\n\r\nB \xb3\r\n' > "$D/P.ASM"
start "$D" P.ASM
keys M-F12
if ! wait_file "$D/.printed"; then
    fail "nothing printed"
elif ! cmp -s "$D/.printed" <(printf 'A\r\n\r\nB \xe2\x94\x82\r\n'); then
    fail "printed: $(od -c "$D/.printed" | head -3)"
elif screen | grep -q "request id"; then
    fail "the spooler's output reached the screen"
else
    pass
fi

# --- Alt F11 prints the marked lines, each with its line break
CASE="print marked block"
D=$WORK/printblock; mkdir -p "$D"
printf 'one\r\ntwo\r\nthree' > "$D/P.ASM"
start "$D" P.ASM
keys Down
keys F7
keys Down
keys F7
keys M-F11
if ! wait_file "$D/.printed"; then
    fail "nothing printed"
elif ! cmp -s "$D/.printed" <(printf 'two\r\nthree\r\n'); then
    fail "printed: $(od -c "$D/.printed" | head -3)"
else
    pass
fi

# --- F1 pages through the key list
CASE="command key list"
D=$WORK/help; mkdir -p "$D"
printf 'text\r\n' > "$D/H.ASM"
start "$D" H.ASM
keys F1
if ! wait_for "End Of File"; then
    fail "no key list"
else
    keys PageDown
    if ! wait_for "Begin Line Block"; then
        fail "PgDn did not page"
    else
        keys End
        if ! wait_for "About Mivo" || ! screen | grep -q "Insert Local Label.*Alt #"; then
            fail "End did not show the last page"
        else
            keys Escape
            sleep 0.3
            if screen | grep -q "About Mivo"; then fail "Esc did not close it"; else pass; fi
        fi
    fi
fi

echo "shell: $PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
