#!/usr/bin/env bash
# make check's last line: the unit tests and the terminal cases together.
cd "$(dirname "$0")/.."
json=build-check/unit.json
total=$(grep -m1 -Eo '"tests": [0-9]+' "$json" | grep -Eo '[0-9]+')
failures=$(grep -m1 -Eo '"failures": [0-9]+' "$json" | grep -Eo '[0-9]+')
skipped=$(grep -c '"result": "SKIPPED"' "$json")
read -r tp tf ts < build/tmux-counts
passed=$((total - failures - skipped + tp))
echo "check: $passed passed, $((failures + tf)) failed, $((skipped + ts)) skipped"
