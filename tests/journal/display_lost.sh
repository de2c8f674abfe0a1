#!/bin/bash
# The X server goes away in the middle of a recorded game (ended with TERM, or KILL): the program
# says so in a line of its own and ends with status 3, and its journal holds every key pressed
# before, ending with the state (or, were the server lost inside a handler, a comment saying so);
# it replays to that state. A replay on a server that goes away ends the same way.
#
# usage: display_lost.sh TOLVANE TOLVANE_SCRIPT TERM|KILL
source "$(dirname "$0")/../e2e/play.sh"
script_runner=$2
signal=$3
start_desktop
journal=$work/journal
start_program "$1" --record "$journal"
eventually shown "Tolvane box set" || fail "the launcher did not appear$(why)"
start_board_by_keys
# Twenty keys a twentieth of a second apart, the frog stepping left and right in its band, and
# the server ended right after the last.
xdotool key --delay 50 $(printf 'Left Right %.0s' $(seq 10))
kill "-$signal" "$screen_pid"
expect_exit_status 3
said=$(cat "$work/tolvane.log")
[[ "$said" == "tolvane: the display went away (the connection to X display $DISPLAY was lost); the journal $journal ends there" ]] \
    || fail "the program said: $said"
keys=$(grep -cE '^key 3[79]$' "$journal")
[[ $keys -eq 20 ]] || fail "the journal holds $keys of the 20 keys: $(grep -v '^# state' "$journal")"
last=$(tail -1 "$journal")
if [[ "$last" == "# state "* ]]; then
    replayed=$( (cat "$journal"; echo dump) | "$script_runner" -) || fail "the journal did not replay: $replayed"
    [[ "$replayed" == "${last#\# state }" ]] || fail "the replay differs from the record"
else
    [[ "$last" == "# the recording ends here: the display went away, in the middle of a handler" ]] \
        || fail "the journal ends: $last"
fi

# A replay of that journal, on a server that then goes away too.
start_desktop
start_program "$1" --replay "$journal" --speed 0.5
eventually shown "Pondleap Game" || fail "the replay did not open the board$(why)"
kill "-$signal" "$screen_pid"
expect_exit_status 3
said=$(cat "$work/tolvane.log")
[[ "$said" == "tolvane: the display went away (the connection to X display $DISPLAY was lost)" ]] \
    || fail "the replay said: $said"
echo "with the server ended by $signal: all 20 keys in the journal, which ends with: ${last:0:30}...; the replay ended the same way"
