#!/usr/bin/env bash
# End-to-end tests of file names as Linux has them, and of the question before a command
# drops a modified text.
set -u
SESSION=names
. "$(dirname "$0")/lib.sh"

# --- a new file keeps the name as typed on the command line
CASE="new hello.asm stays hello.asm"
D=$WORK/new; mkdir -p "$D"
start "$D" hello.asm
keys -l 'nop'
keys F2
keys M-x
if ! wait_exit "$D"; then
    fail "the editor did not leave"
elif [ "$(cd "$D" && ls)" != "$(printf 'MIVO.DAT\nhello.asm')" ]; then
    fail "files: $(cd "$D" && ls | tr '\n' ' ')"
elif ! cmp -s "$D/hello.asm" <(printf 'nop\r\n'); then
    fail "hello.asm: $(od -c "$D/hello.asm" | head -3)"
else
    pass
fi

# --- one argument with blanks is one name; one with a directory is refused with a message
CASE="command line names"
D=$WORK/args; mkdir -p "$D"
printf 'blank\r\n' > "$D/file with blanks.asm"
start "$D" "'file with blanks.asm'"
if ! wait_for "file with blanks.asm" || ! screen | grep -q '^blank'; then
    fail "the file with blanks is not the one shown"
else
    keys M-x
    wait_exit "$D"
    out=$(cd "$D" && "$BIN" src/x.asm 2>&1 </dev/null; echo "status $?")
    if ! printf '%s' "$out" | grep -q "directory" || ! printf '%s' "$out" | grep -q "status 2"; then
        fail "a name with a directory: $out"
    else
        pass
    fi
fi

# --- Save File As a long name: the text goes to exactly that file
CASE="save as boot_sector.asm"
D=$WORK/saveas; mkdir -p "$D"
printf 'mov ax,1\r\n' > "$D/A.ASM"
start "$D" A.ASM
keys -l 'nop'
keys S-F2
if ! wait_for "Save File As:"; then
    fail "no dialog"
else
    keys BSpace BSpace BSpace BSpace BSpace
    keys -l 'boot_sector.asm'
    keys Enter
    keys M-x
    if ! wait_exit "$D"; then
        fail "the editor did not leave"
    elif ! cmp -s "$D/boot_sector.asm" <(printf 'nopmov ax,1\r\n'); then
        fail "boot_sector.asm: $(cd "$D" && ls | tr '\n' ' ')"
    elif ! cmp -s "$D/A.ASM" <(printf 'mov ax,1\r\n'); then
        fail "A.ASM was changed"
    else
        pass
    fi
fi

# --- the file list shows Makefile, README.md and boot_sector.asm, and Enter opens each
for pick in 0 1 2; do
    CASE="file list entry $pick"
    D=$WORK/list$pick; mkdir -p "$D"
    printf 'all:\n' > "$D/Makefile"
    printf 'readme\n' > "$D/README.md"
    printf 'org 7c00h\n' > "$D/boot_sector.asm"
    start "$D"
    if ! wait_for "3 Files"; then
        fail "not three files in the list"
        continue
    fi
    keys Tab
    keys F2
    list=$(screen)
    if ! printf '%s' "$list" | grep -qF "boot_se" || ! printf '%s' "$list" | grep -qF "Makefile" ||
        ! printf '%s' "$list" | grep -qF "README  .md"; then
        fail "entries missing"
        continue
    fi
    for _ in $(seq 1 "$pick"); do keys Down; done
    keys Enter
    case $pick in
    0) name=boot_sector.asm text='org 7c00h' ;;
    1) name=Makefile text='all:' ;;
    2) name=README.md text='readme' ;;
    esac
    if ! wait_for "$name"; then
        fail "no title"
    elif ! row 0 | grep -qF "$name"; then
        fail "title: $(row 0)"
    elif ! screen | grep -q "^$text"; then
        fail "the text of $name is not shown"
    else
        pass
    fi
    keys M-x
    wait_exit "$D" || true
done

# --- F3, then Esc, on a modified text asks first; going back keeps the text, unsaved
CASE="F3 on a modified text asks"
D=$WORK/f3; mkdir -p "$D"
printf 'mov ax,1\r\n' > "$D/A.ASM"
start "$D" A.ASM
keys -l 'nop'
keys F3
if ! wait_for "The File Has Been Changed"; then
    fail "no question before the file list"
else
    keys Escape
    keys M-x
    keys n
    if screen | grep -qF "Files"; then
        fail "the file list came after going back"
    elif [ "$(row 2 | cut -c1-11)" != "nopmov ax,1" ]; then
        fail "the text is not the one edited: $(row 2)"
    elif ! cmp -s "$D/A.ASM" <(printf 'mov ax,1\r\n'); then
        fail "the file was written"
    else
        pass
    fi
fi

echo "$PASSED passed, $FAILED failed, 0 skipped"
[ "$FAILED" = 0 ]
