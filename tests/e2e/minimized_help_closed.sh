#!/bin/bash
# The road board minimized while its help window stays open: the box set plays on, for one of
# its windows is still in sight. Closing the help window leaves only the minimized board, and that
# pauses the box set as minimizing every window does: the board's title says so, and the
# countdown stands still until the board is restored.
#
# usage: minimized_help_closed.sh TOLVANE
source "$(dirname "$0")/play.sh"
start_desktop
start_program "$1"

open_game pondleap
open_help
xdotool windowmove "$help" 0 0
start_board

paused() { xdotool getwindowname "$board" | grep -qF "(paused)"; }

xdotool windowminimize "$board"
sleep 0.5
not paused || fail "minimizing the board beside the open help window paused the box set"

wmctrl -c "Pondleap Help"
eventually hidden "Pondleap Help" || fail "the help window did not close"
eventually paused || fail "only the minimized board is left, and the box set plays on: $(xdotool getwindowname "$board")"

xdotool windowactivate "$board" 2>/dev/null
eventually not paused || fail "restoring the board did not end the pause"
still_running || fail "the program ended$(why)"

wmctrl -c "Pondleap Game"
expect_exit_status 0
expect_quiet
echo "closing the help window beside a minimized board paused the box set, and restoring the board resumed it"
