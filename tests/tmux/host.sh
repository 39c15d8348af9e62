#!/usr/bin/env bash
# End-to-end tests of the terminal host: a failed save's message stays up while the bell
# sounds, stop and continue under a job-control shell, GNU screen without bce, and the frames
# sent only as changes against a forced repaint.
set -u
SESSION=host
. "$(dirname "$0")/lib.sh"
SKIPPED=0
skip() {
    echo "SKIP: $CASE: $*"
    SKIPPED=$((SKIPPED + 1))
}

# GNU screen for the TERM=screen cases; installed where we may, else those cases are skipped.
if ! type -P screen >/dev/null 2>&1; then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
        (apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq screen) \
            >/dev/null 2>&1
    fi
fi
type -P screen >/dev/null 2>&1 || echo "GNU screen is not installed (apt-get install screen): its cases are skipped"

sample() { # DIR: a 60-line text with labels and comments
    local i
    for i in $(seq 1 60); do
        case $((i % 4)) in
        0) printf 'L%d:     mov     ax, %d    ; step %d\r\n' "$i" "$i" "$i" ;;
        1) printf '        add     ax, cx\r\n' ;;
        2) printf '\r\n' ;;
        *) printf '        int     21h             ; service\r\n' ;;
        esac
    done > "$1/A.ASM"
}

# The visible time of TEXT on the bottom row, in ms, sampled as often as tmux allows; the
# first sample after the key is late, so the figure is at most the real one.
shown_ms() {
    local text=$1 start="" now i
    for i in $(seq 1 400); do
        now=$(date +%s%3N)
        if screen | tail -n 1 | grep -qF -- "$text"; then
            [ -z "$start" ] && start=$now
        elif [ -n "$start" ]; then
            echo $((now - start))
            return
        fi
        sleep 0.005
    done
    [ -n "$start" ] && echo 9999 || echo 0
}

# --- a save that fails: its message is on the screen for at least 200 ms
CASE="failed save message stays up"
D=$WORK/readonly
mkdir -p "$D"
sample "$D"
: > "$D/MIVOUND.DAT"
if [ "$(id -u)" = 0 ] && ! type -P setpriv >/dev/null 2>&1; then
    skip "running as root without setpriv (util-linux) to run the editor as nobody"
elif [ "$(id -u)" = 0 ]; then
    # root writes anywhere: the editor runs as nobody in a directory of root's
    chown nobody "$D/MIVOUND.DAT"
    chmod 755 "$D"
    RUN="setpriv --reuid=65534 --regid=65534 --clear-groups"
else
    chmod 555 "$D"
    RUN=""
fi
if [ "$SKIPPED" != 0 ]; then
    :
elif ! { stop_server; T -f /dev/null new-session -d -s host -x 80 -y 25 \
    "cd '$D' && TERM=xterm-256color $RUN '$BIN' A.ASM; sleep 60" \; set -s escape-time 0; } ||
    ! wait_for "L:1"; then
    fail "the editor did not start"
else
    keys -l x
    T send-keys -t host F2
    ms=$(shown_ms "Can not")
    if [ "$ms" -lt 200 ]; then
        fail "the message was up for $ms ms"
    else
        pass
    fi
fi
chmod 755 "$D"

# --- kill -TSTP under bash's job control, then fg
CASE="stop and continue"
D=$WORK/stop
mkdir -p "$D"
sample "$D"
stop_server
T -f /dev/null new-session -d -s host -x 80 -y 25 \
    "cd '$D' && env -i PATH=\"\$PATH\" HOME=\"\$HOME\" TERM=xterm-256color PS1='prompt> ' bash --norc --noprofile -i" \; \
    set -s escape-time 0
wait_for "prompt>" || true
keys -l "'$BIN' A.ASM"
keys Enter
if ! wait_for "L:1"; then
    fail "the editor did not start"
else
    pid=$(pgrep -n -f "$BIN A.ASM")
    kill -TSTP "$pid"
    keys Enter
    keys -l "stty -a | tr ' ' '\n' | grep -x -e icanon -e echo | tr '\n' ' '; echo"
    keys Enter
    if ! wait_for "icanon echo"; then
        fail "the terminal was not given back in cooked mode with echo"
    else
        keys -l fg
        keys Enter
        if ! wait_for "L:1"; then
            fail "no repaint after fg"
        else
            keys -l "zq"
            if ! wait_for "zq"; then
                fail "keys do not reach the editor after fg"
            elif screen | grep -qF "prompt>"; then
                fail "the shell's lines are still on the screen"
            else
                pass
            fi
        fi
    fi
fi
kill -9 "${pid:-0}" 2>/dev/null

# Cells of the pane whose background is the terminal's default, read from capture-pane -e.
default_background_cells() {
    T capture-pane -p -e -N -t host | head -n 25 | perl -CS -ne '
        BEGIN { $bg = 0 } # tmux sends a rendition only where it changes, across lines too
        chomp; my $n = 0; my $holes = 0;
        while (length) {
            if (s/^\e\[([0-9;:]*)m//) {
                my @p = split /;/, $1; @p = (0) unless @p;
                while (@p) {
                    my $x = shift @p; $x = 0 if $x eq "";
                    if ($x == 0 || $x == 49) { $bg = 0 }
                    elsif (($x >= 40 && $x <= 47) || ($x >= 100 && $x <= 107)) { $bg = 1 }
                    elsif ($x == 48) { my $k = shift @p; $bg = 1; splice @p, 0, $k == 5 ? 1 : 3 }
                    elsif ($x == 38) { my $k = shift @p; splice @p, 0, $k == 5 ? 1 : 3 }
                }
            } elsif (s/^\e[^a-zA-Z]*[a-zA-Z]//) {
            } else { s/^.//; $n++; $holes++ unless $bg }
        }
        $holes += 80 - $n if $n < 80;
        $t += $holes; END { print $t + 0 }'
}

# run_in TERMNAME DIR: the editor in DIR, straight in tmux or inside GNU screen
run_in() {
    local term=$1 dir=$2
    stop_server
    if [ "$term" = screen ]; then
        # autodetach off: the session ends with the pane, instead of living on detached
        printf 'startup_message off\nautodetach off\nterm screen\n' > "$WORK/screenrc"
        T -f /dev/null new-session -d -s host -x 80 -y 25 \
            "cd '$dir' && TERM=xterm-256color screen -c '$WORK/screenrc' '$BIN' A.ASM; sleep 60" \; \
            set -s escape-time 0
    else
        T -f /dev/null new-session -d -s host -x 80 -y 25 \
            "cd '$dir' && TERM=$term '$BIN' A.ASM; sleep 60" \; set -s escape-time 0
    fi
    wait_for "L:1"
}

# --- GNU screen: no black holes in the blue screen
CASE="GNU screen without bce"
if ! type -P screen >/dev/null 2>&1; then
    skip "GNU screen is not installed"
else
    D=$WORK/screen
    mkdir -p "$D"
    sample "$D"
    if ! run_in screen "$D"; then
        fail "the editor did not start under screen"
    else
        # erase runs, a scroll, a deleted line and a split line
        keys -l "        "
        keys End
        for i in $(seq 1 25); do T send-keys -t host Down; done
        keys M-\\
        keys Enter
        keys PgDn
        sleep 0.5
        holes=$(default_background_cells)
        if [ "$holes" != 0 ]; then
            fail "$holes cells show the default background"
        else
            pass
        fi
    fi
fi

# --- 200 random editing keys, sent as changes, against a repaint from a cleared screen
random_keys() { # SEED: 200 key names for send-keys, ten to a line
    local names=(a b c x '\;' ':' Space Space Enter Enter BSpace DC Up Down Left Right Home End
        PPage NPage Tab 'M-\' 'M-/' Down Down Enter q)
    local i
    RANDOM=$1
    for i in $(seq 1 200); do
        printf '%s ' "${names[RANDOM % ${#names[@]}]}"
        [ $((i % 10)) = 0 ] && echo
    done
}
# The pane cell by cell: glyph, background and reverse, and the foreground, bold and blink
# of cells that are not blank (a blank shows none of them). Blanks at the end of a row are
# left out: tmux reports erased ones there apart from written ones that look the same.
cells() {
    T capture-pane -p -e -N -t host | head -n 25 | perl -CS -ne '
        BEGIN { ($fg, $bg, $bold, $blink, $rev) = (39, 49, 0, 0, 0) }
        chomp; my $row = "";
        while (length) {
            if (s/^\e\[([0-9;:]*)m//) {
                my @p = split /;/, $1; @p = (0) unless @p;
                while (@p) {
                    my $x = shift @p; $x = 0 if $x eq "";
                    if ($x == 0) { ($fg, $bg, $bold, $blink, $rev) = (39, 49, 0, 0, 0) }
                    elsif ($x == 1) { $bold = 1 } elsif ($x == 22) { $bold = 0 }
                    elsif ($x == 5) { $blink = 1 } elsif ($x == 25) { $blink = 0 }
                    elsif ($x == 7) { $rev = 1 } elsif ($x == 27) { $rev = 0 }
                    elsif (($x >= 30 && $x <= 37) || ($x >= 90 && $x <= 97) || $x == 39) { $fg = $x }
                    elsif (($x >= 40 && $x <= 47) || ($x >= 100 && $x <= 107) || $x == 49) { $bg = $x }
                    elsif ($x == 38 || $x == 48) { my $k = shift @p; my @v = splice @p, 0, $k == 5 ? 1 : 3;
                        if ($x == 38) { $fg = "38:@v" } else { $bg = "48:@v" } }
                }
            } elsif (s/^\e[^a-zA-Z]*[a-zA-Z]//) {
            } else {
                s/^(.)//; my $ch = $1;
                $row .= $ch eq " " ? "[ $bg $rev]" : "[$ch $bg $rev $fg $bold $blink]";
            }
        }
        $row =~ s/(\[ [^ \]]+ [01]\])+$//; # tmux leaves erased cells at the end out, written ones not
        print "$row\n"'
}
settled() { # the pane once two looks 0.3 s apart agree
    local a b i
    b=$(cells)
    for i in $(seq 1 20); do
        sleep 0.3
        a=$b
        b=$(cells)
        [ "$a" = "$b" ] && break
    done
    printf '%s' "$b"
}
for term in xterm-256color screen; do
    CASE="200 random keys match a repaint ($term)"
    if [ "$term" = screen ] && ! type -P screen >/dev/null 2>&1; then
        skip "GNU screen is not installed"
        continue
    fi
    D=$WORK/random-$term
    mkdir -p "$D"
    sample "$D"
    if ! run_in "$term" "$D"; then
        fail "the editor did not start"
        continue
    fi
    random_keys 7 | while read -r line; do
        # shellcheck disable=SC2086
        T send-keys -t host $line
        sleep 0.05
    done
    before=$(settled)
    pid=$(pgrep -n -f "$BIN A.ASM")
    tty=$(readlink "/proc/$pid/fd/1")
    printf '\033[0m\033[2J' > "$tty" # the repaint must bring back every cell
    kill -WINCH "$pid"
    after=$(settled)
    if ! printf '%s' "$before" | grep -qF "[L 47 0"; then
        fail "not the editor's screen"
    elif [ "$before" != "$after" ]; then
        fail "the screen differs from a repaint: $(diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") | head -4 | cut -c1-300)"
    else
        pass
    fi
done

# --- Alt A then Esc: the chart's place shows the text again, cell for cell as a repaint does
# (tmux 3.3a mishandles an insert of more than half the columns left)
CASE="the ASCII chart leaves no stale cell"
D=$WORK/chart
mkdir -p "$D"
sample "$D"
if ! run_in xterm-256color "$D"; then
    fail "the editor did not start"
else
    keys M-a
    wait_for "[Press" || true
    keys Escape
    before=$(settled)
    pid=$(pgrep -n -f "$BIN A.ASM")
    tty=$(readlink "/proc/$pid/fd/1")
    printf '\033[0m\033[2J' > "$tty"
    kill -WINCH "$pid"
    after=$(settled)
    if printf '%s' "$before" | grep -qF "[Press"; then
        fail "the chart did not close"
    elif [ "$before" != "$after" ]; then
        fail "the screen differs from a repaint: $(diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") | head -4 | cut -c1-300)"
    else
        pass
    fi
fi

echo "$PASSED passed, $FAILED failed, $SKIPPED skipped"
[ -d build ] && echo "$SKIPPED" > build/tmux-skipped
[ "$FAILED" = 0 ]
