#!/bin/bash
# A recording game killed with SIGKILL right after a burst of keys: every key reached the journal
# before the program went (each input line is written out as it comes), the journal holds whole
# lines only, and the runner plays it to its end and says it was cut short, with status 0.
#
# usage: killed.sh TOLVANE TOLVANE_SCRIPT
source "$(dirname "$0")/../e2e/play.sh"
script_runner=$2
start_desktop
journal=$work/journal
start_program "$1" --record "$journal"
eventually shown "Tolvane box set" || fail "the launcher did not appear$(why)"
start_board_by_keys
xdotool key --delay 50 $(printf 'Left Right %.0s' $(seq 20))
kill -KILL "$program"
wait "$program" 2>/dev/null
keys=$(grep -cE '^key 3[79]$' "$journal")
[[ $keys -eq 40 ]] || fail "the journal holds $keys of the 40 keys"
[[ -z "$(tail -c 1 "$journal")" ]] || fail "the journal ends inside a line: $(tail -c 40 "$journal")"
"$script_runner" "$journal" >"$work/replay.out" 2>"$work/replay.err" || fail "the journal did not replay: $(cat "$work/replay.err")"
lines=$(wc -l <"$journal")
[[ "$(cat "$work/replay.err")" == "$journal: the journal was cut short after line $lines: it has no state line" ]] \
    || fail "the runner said: $(cat "$work/replay.err")"
echo "killed after 40 keys: all 40 in the journal's $lines whole lines, replayed with the notice"
