#!/usr/bin/env bash
# End-to-end tests of file names as Linux has them, and of the question before a command
# drops a modified text.
set -u
SESSION=names
. "$(dirname "$0")/lib.sh"

# --- F3 on a modified text asks first; going back keeps the text, unsaved
CASE="F3 on a modified text asks"
D=$WORK/f3; mkdir -p "$D"
printf 'mov ax,1\r\n' > "$D/A.ASM"
start "$D" A.ASM
keys -l 'nop'
keys F3
if ! wait_for "The File Has Been Changed"; then
    fail "no question before the file list"
else
    keys n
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
