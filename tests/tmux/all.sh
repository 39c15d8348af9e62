#!/usr/bin/env bash
# Runs every end-to-end script, each to the end, and leaves their summed counts in
# build/tmux-counts ("passed failed skipped") for make check's last line.
cd "$(dirname "$0")/../.."
BIN=${1:-build/mivo}
passed=0 failed=0 skipped=0 status=0
for name in run keys shell blocks utilities asmtools search safety host names mouse; do
    rm -f build/tmux-skipped
    bash "tests/tmux/$name.sh" "$BIN" 2>&1 | tee "build/tmux-$name.log"
    [ "${PIPESTATUS[0]}" = 0 ] || status=1
    counts=$(grep -Eo '[0-9]+ passed, [0-9]+ failed' "build/tmux-$name.log" | tail -n 1)
    if [ -z "$counts" ]; then
        echo "tests/tmux/$name.sh ended without its counts"
        failed=$((failed + 1))
        status=1
        continue
    fi
    passed=$((passed + ${counts%% passed*}))
    counts=${counts#*, }
    failed=$((failed + ${counts%% failed*}))
    [ -f build/tmux-skipped ] && skipped=$((skipped + $(cat build/tmux-skipped)))
done
echo "$passed $failed $skipped" > build/tmux-counts
echo "terminal tests: $passed passed, $failed failed, $skipped skipped"
exit $status
