#!/bin/bash
# Records tests/web/pondleap.journal, the desktop's journal that a browser story replays on the
# page: on the real windows under Xvfb, `tolvane --record` opens the road game from the launcher's
# picture, starts the board and hops the frog, and SIGTERM ends the recording while the board is in
# play, so that the journal's state has windows on the screen. Record it again when the story says
# that the runner no longer reaches the journal's state.
#
# usage: tests/web/record_journal.sh build/app/tolvane
source "$(dirname "$0")/../e2e/play.sh"
[ $# -eq 1 ] || fail "usage: tests/web/record_journal.sh TOLVANE"
start_desktop
journal=$work/journal
"$1" --record "$journal" >"$work/tolvane.log" 2>&1 &
program=$!
pids+=($program)
open_game pondleap
start_board
xdotool key Left Up Right
sleep 0.3
kill -TERM "$program"
eventually program_ended || fail "the program did not end on SIGTERM"
grep -q '^# state ' "$journal" || fail "the journal has no state line: $(tail -c 300 "$journal")"
cp "$journal" "$(dirname "$0")/pondleap.journal"
echo "recorded $(dirname "$0")/pondleap.journal: $(wc -l <"$journal") lines"
