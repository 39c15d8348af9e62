# Shared by the tmux scripts: set SESSION before sourcing; the binary is the first argument.
# Gives BIN, T (tmux on a private socket), WORK (removed at the end), fail, pass and the counts.
BIN=$(realpath "${1:-build/mivo}")
if ! command -v tmux >/dev/null 2>&1; then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq tmux >/dev/null
    fi
fi
if ! command -v tmux >/dev/null 2>&1; then
    echo "The terminal tests need tmux: install it (apt-get install tmux) and run make check again."
    exit 1
fi

SOCK="mivo-$SESSION-$$"
T() { tmux -L "$SOCK" "$@"; }
PASSED=0
FAILED=0
WORK=$(mktemp -d "/tmp/mivo-$SESSION-XXXXXX")
trap 'T kill-server 2>/dev/null; rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $CASE: $*"
    echo "--- screen ---"
    T capture-pane -p -t "$SESSION" 2>/dev/null
    FAILED=$((FAILED + 1))
}
pass() { PASSED=$((PASSED + 1)); echo "ok: $CASE"; }

# Ends the previous test's tmux server and waits until it is gone, so that the next
# new-session does not reach a server that is still shutting down.
stop_server() {
    local i
    T kill-server 2>/dev/null
    for i in $(seq 1 30); do
        T has-session 2>/dev/null || return 0
        sleep 0.1
    done
}

screen() { T capture-pane -p -t "$SESSION"; }
row() { screen | sed -n "$(($1 + 1))p"; } # row N of the screen, from 0
# wait_for TEXT: up to 5 s for TEXT to show on the screen
wait_for() {
    local i
    for i in $(seq 1 50); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
# wait_file PATH: up to 5 s for the file to appear
wait_file() {
    local i
    for i in $(seq 1 50); do
        [ -f "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
keys() { T send-keys -t "$SESSION" "$@"; sleep 0.15; }

# start DIR ARGS...: runs the editor in DIR in a pane of 80x25, with START_ENV (shell words
# such as "TZ=UTC" or "env -u COMSPEC") before it; its exit status lands in DIR/.status.
# OSC 52 offers reach tmux's buffer, for the clipboard cases.
start() {
    local dir=$1
    shift
    stop_server
    T -f /dev/null new-session -d -s "$SESSION" -x 80 -y 25 \
        "cd '$dir' && ${START_ENV:-} TERM=xterm-256color '$BIN' $*; echo \$? > '$dir/.status'; sleep 60"
    T set-option -t "$SESSION" escape-time 0 >/dev/null 2>&1
    T set-option -s set-clipboard on >/dev/null 2>&1
    wait_for "Mivo v1.2" || true
}
wait_exit() { wait_file "$1/.status"; }
