#!/usr/bin/env bash
# End-to-end tests of the editor on a shared machine: the command line's options, two editors
# in one directory, the emergency copy where the directory is read-only and when signals come
# together, Linux line ends, a source saved as it was read.
set -u
SESSION=safety
. "$(dirname "$0")/lib.sh"
chmod 755 "$WORK" # the runs as another user must reach their directories

# run NAME DIR CMD: CMD in a new tmux session NAME of 80x25 in DIR; its exit status lands in
# WORK/.status.NAME
run() {
    local name=$1 dir=$2
    shift 2
    T -f /dev/null new-session -d -s "$name" -x 80 -y 25 \
        "cd '$dir' && $*; echo \$? > '$WORK/.status.$name'; sleep 60" \; set -s escape-time 0
}
on() { local s=$1; shift; T send-keys -t "$s" "$@"; sleep 0.15; }
shows() { # shows SESSION TEXT: up to 5 s for TEXT on that session's screen
    local i
    for i in $(seq 1 50); do
        T capture-pane -p -t "$1" | grep -qF -- "$2" && return 0
        sleep 0.1
    done
    return 1
}
pane_child() { pgrep -P "$(T display -p -t "$1" '#{pane_pid}')" | head -1; }

# --- options come before the editor's own rules for its command line
CASE="-h is --help, an unknown option is an error, -- ends the options"
out=$("$BIN" -h 2>&1); st=$?
err=$("$BIN" -x 2>&1 >/dev/null); st2=$?
"$BIN" -- -x </dev/null >/dev/null 2>&1; st3=$?
if [ $st != 0 ] || ! grep -q '^Usage: mivo' <<<"$out" || ! grep -q 'Alt+X' <<<"$out" ||
    ! grep -q '80 columns wide and 25 rows' <<<"$out" || ! grep -q 'MVBLOCK.DAT' <<<"$out"; then
    fail "-h: status $st, output: $out"
elif [ $st2 != 2 ] || [ "$err" != "mivo: unknown option '-x'; see 'mivo --help'" ]; then
    fail "-x: status $st2, stderr: $err"
elif [ $st3 != 1 ]; then
    fail "-- -x should reach the terminal check (status 1), gave $st3"
else
    pass
fi

# --- two editors in one directory: each Alt+Backspace undoes its own line
CASE="two editors in one directory each undo their own line"
stop_server
D=$WORK/two; mkdir -p "$D"
printf 'alpha\r\n' > "$D/A.ASM"
printf 'beta\r\n' > "$D/B.ASM"
run one "$D" "TERM=xterm-256color '$BIN' A.ASM"
run two "$D" "TERM=xterm-256color '$BIN' B.ASM"
shows one "L:1" && shows two "L:1"
on one -l 1
on two -l 2
on one -l 3
on two -l 4
on one M-BSpace
on two M-BSpace
on two M-BSpace
sleep 0.3
a=$(T capture-pane -p -t one | sed -n 3p)
b=$(T capture-pane -p -t two | sed -n 3p)
if [[ "$a" != "1alpha"* ]]; then
    fail "A shows: $a"
elif [[ "$b" != "beta"* ]]; then
    fail "B shows: $b"
else
    on one F2
    on two F2
    on one M-x
    on two M-x
    if ! wait_file "$WORK/.status.one" || ! wait_file "$WORK/.status.two"; then
        fail "the editors did not leave"
    elif ! cmp -s "$D/A.ASM" <(printf '1alpha\r\n') || ! cmp -s "$D/B.ASM" <(printf 'beta\r\n'); then
        fail "saved: $(od -c "$D/A.ASM" | head -2) / $(od -c "$D/B.ASM" | head -2)"
    elif [ -e "$D/MIVOUND.DAT" ]; then
        fail "MIVOUND.DAT left behind"
    else
        pass
    fi
fi

# --- SIGTERM where the directory is read-only for the user: the copy goes to $HOME
CASE="SIGTERM in a read-only directory names the copy in HOME"
stop_server
D=$WORK/readonly; H=$WORK/home
mkdir -p "$D" "$H"
printf 'mov ax,1\r\n' > "$D/A.ASM"
chmod 644 "$D/A.ASM"
# Root writes into any directory: as root the editor runs as nobody, in a directory of root's.
AS=""
if [ "$(id -u)" = 0 ]; then
    chmod 755 "$D"
    chown 65534:65534 "$H"
    AS="setpriv --reuid=65534 --regid=65534 --clear-groups"
else
    chmod 555 "$D"
fi
if [ -n "$AS" ] && ! command -v setpriv >/dev/null 2>&1; then
    fail "setpriv is needed to run the editor as another user"
else
    run ro "$D" "HOME='$H' TERM=xterm-256color $AS '$BIN' A.ASM 2> '$H/.stderr'"
    shows ro "L:1"
    on ro -l xyz
    pid=$(pane_child ro)
    [ -n "$pid" ] && kill -TERM "$pid"
    if [ -z "$pid" ] || ! wait_file "$WORK/.status.ro"; then
        fail "the editor did not leave"
    elif [ "$(cat "$WORK/.status.ro")" != 143 ]; then
        fail "exit status $(cat "$WORK/.status.ro")"
    elif [ "$(cat "$H/.stderr")" != "mivo: unsaved changes written to $H/A.SAV" ]; then
        fail "standard error: $(cat "$H/.stderr")"
    elif ! cmp -s "$H/A.SAV" <(printf 'xyzmov ax,1\r\n'); then
        fail "copy: $(od -c "$H/A.SAV" | head -3)"
    elif [ "$(stat -c %a "$H/A.SAV")" != 600 ]; then
        fail "copy mode $(stat -c %a "$H/A.SAV")"
    elif [ "$(ls -A "$D")" != A.ASM ]; then
        fail "written into the read-only directory: $(ls -A "$D")"
    else
        pass
    fi
fi

# --- signals that come together: the copy is whole or absent, and stderr says which
# copy_check DIR HOME: 0 when DIR/A.SAV is byte-exact and stderr names it, or there is no copy
# and stderr says why; else the reason on stdout
copy_check() {
    local d=$1 h=$2 err
    err=$(cat "$h/.stderr" 2>/dev/null)
    if [ -e "$d/A.SAV" ]; then
        cmp -s "$d/A.SAV" "$WORK/big.copy" || { echo "a partial copy: $(stat -c %s "$d/A.SAV") bytes"; return 1; }
        [ "$err" = "mivo: unsaved changes written to $d/A.SAV" ] || { echo "stderr: $err"; return 1; }
    elif [[ "$err" != "mivo: unsaved changes could not be written"* ]]; then
        echo "no copy, and stderr: $err"
        return 1
    fi
    ls "$d" | grep -v '^A\.ASM$\|^A\.SAV$\|^MIVO\.DAT$\|^MIVOUND\.DAT$' | grep -q . &&
        { echo "left: $(ls -A "$d")"; return 1; }
    return 0
}
for i in $(seq 1 3000); do printf '        mov ax,%d\r\n' "$i"; done > "$WORK/big.asm"
{ printf 'xyz'; cat "$WORK/big.asm"; } > "$WORK/big.copy"
for how in "TERM then HUP" "HUP twice"; do
    CASE="$how at once, ten times: every copy whole or none, and stderr says which"
    bad=""
    for n in $(seq 1 10); do
        stop_server
        D=$WORK/sig$n-${how// /}; H=$D.home
        mkdir -p "$D" "$H"
        cp "$WORK/big.asm" "$D/A.ASM"
        run sig "$D" "HOME='$H' TERM=xterm-256color '$BIN' A.ASM 2> '$H/.stderr'"
        shows sig "L:1" || { bad="run $n: no start"; break; }
        on sig -l xyz
        pid=$(pane_child sig)
        if [ "$how" = "TERM then HUP" ]; then
            kill -TERM "$pid"; kill -HUP "$pid"
        else
            kill -HUP "$pid"; sleep 0.0003; kill -HUP "$pid"
        fi
        wait_file "$WORK/.status.sig" || { bad="run $n: the editor did not leave"; break; }
        rm -f "$WORK/.status.sig"
        why=$(copy_check "$D" "$H") || { bad="run $n: $why"; break; }
    done
    if [ -n "$bad" ]; then fail "$bad"; else pass; fi
done

CASE="tmux kill-server under an interactive bash: the copy is exact"
stop_server
D=$WORK/bash; H=$D.home
mkdir -p "$D" "$H"
cp "$WORK/big.asm" "$D/A.ASM"
T -f /dev/null new-session -d -s bash -x 80 -y 25 "HOME='$H' bash --norc --noprofile -i" \; set -s escape-time 0
sleep 0.3
T send-keys -t bash "cd '$D' && TERM=xterm-256color '$BIN' A.ASM 2> '$H/.stderr'" Enter
if ! shows bash "L:1"; then
    fail "the editor did not start"
else
    on bash -l xyz
    T kill-server
    for i in $(seq 1 50); do [ -s "$H/.stderr" ] && break; sleep 0.1; done
    if ! why=$(copy_check "$D" "$H"); then
        fail "$why"
    elif [ ! -e "$D/A.SAV" ]; then
        fail "no copy: $(cat "$H/.stderr")"
    else
        pass
    fi
fi

# --- a Linux text: 40 lines load as 40 lines and save byte for byte after an undone edit
CASE="an LF-only file of 40 lines loads as 40 lines and saves unchanged"
stop_server
D=$WORK/lf; mkdir -p "$D"
for i in $(seq 1 40); do printf '        mov ax,%d\n' "$i"; done > "$D/linux.asm"
cp "$D/linux.asm" "$WORK/lf.orig"
run lf "$D" "TERM=xterm-256color '$BIN' linux.asm"
shows lf "L:1"
# The status row counts the lines: 40 and the empty one behind the last line break.
if ! shows lf "[41]"; then
    fail "not 40 lines and the empty last one: $(T capture-pane -p -t lf | head -1)"
else
    on lf -l zz
    on lf M-BSpace
    on lf M-BSpace
    on lf -l q
    on lf BSpace
    on lf F2
    on lf M-x
    if ! wait_file "$WORK/.status.lf"; then
        fail "the editor did not leave"
    elif ! cmp -s "$D/linux.asm" "$WORK/lf.orig"; then
        fail "saved: $(od -c "$D/linux.asm" | head -3)"
    else
        pass
    fi
fi

# --- a source as a git checkout holds it: one typed character changes one line
CASE="End, a character and F2 change one line of a tabbed LF source with UTF-8"
stop_server
D=$WORK/asread; mkdir -p "$D"
src() { # src LAST: the file, with LAST at the end of its third line
    printf '; caf\303\251 \t\n'
    printf 'start:\tmov\tax, bx\t; copy\n'
    printf '\tint\t21h%s\n' "$1"
    printf '; %0110d\n' 0
    printf '\tret   \n'
}
src "" > "$D/src.asm"
src "x" > "$WORK/asread.want"
run asread "$D" "TERM=xterm-256color '$BIN' src.asm"
shows asread "1 line is longer than 96 columns and shown cut;" && on asread Space
if ! shows asread "start:  mov     ax, bx  ; copy"; then
    fail "tabs not at their stops"
elif ! T capture-pane -p -t asread | grep -qF "; café"; then
    fail "UTF-8 not shown as its characters"
else
    on asread Down Down End x F2
    on asread M-x
    for i in $(seq 1 50); do [ -f "$WORK/.status.asread" ] && break; sleep 0.1; done
    if ! cmp -s "$D/src.asm" "$WORK/asread.want"; then
        fail "saved: $(diff "$D/src.asm" "$WORK/asread.want" | head -5)"
    else
        pass
    fi
fi

# --- lines cut at 96 columns are reported before editing begins
CASE="a load that cuts lines says so and waits for a key"
stop_server
D=$WORK/cut; mkdir -p "$D"
{ printf '%0120d\r\n' 0; printf '%0100d\r\n' 0; printf 'short\r\n'; } > "$D/WIDE.ASM"
run cut "$D" "TERM=xterm-256color '$BIN' WIDE.ASM"
if ! shows cut "2 lines are longer than 96 columns and shown cut;"; then
    fail "no notice"
else
    on cut Space
    sleep 0.2
    if T capture-pane -p -t cut | grep -q "shown cut"; then
        fail "the notice stayed after a key"
    else
        pass
    fi
    on cut M-x
fi

stop_server
echo "$PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
