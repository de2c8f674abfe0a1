#!/bin/bash
# A game reached and played with the keyboard alone, recorded with `tolvane --record`: no mouse
# button is pressed and the pointer never moves. The journal then replays in `tolvane-script` to
# the state it recorded, since every key that stands for a click reached the program as that
# click.
#
# pondleap: Enter opens the road-crossing game shown on the launcher, Enter again its board;
# the frog moves, the countdown runs out (about 13 seconds) and takes a life, Enter clicks Reset,
# and the frog moves again.
# skyhaul: Right turns the launcher to the helicopter, Enter opens it and Enter again starts a
# flight; Space held makes the helicopter climb, let go it falls.
#
# usage: keyboard_only.sh TOLVANE TOLVANE_SCRIPT pondleap|skyhaul
source "$(dirname "$0")/play.sh"
script_runner=$2
game=$3
start_desktop
journal=$work/journal
start_program "$1" --record "$journal"

eventually shown "Tolvane box set" || fail "the selection window did not appear"
launcher=$(shown "Tolvane box set")
focus "$launcher" || fail "the launcher did not get the keyboard"

case $game in
pondleap)
    start_board_by_keys
    at_start=$(frog_area)
    xdotool key Up
    eventually differs frog_area "$at_start" || fail "the up arrow did not move the frog"
    xdotool key Down
    eventually equals frog_area "$at_start" || fail "the down arrow did not bring the frog back"
    eventually_within 40 reset_shown "$board" || fail "the countdown did not run out"
    xdotool key Return
    eventually not reset_shown "$board" || fail "Enter did not click Reset"
    xdotool key Up
    eventually differs frog_area "$at_start" || fail "the frog did not move after Reset"
    title="Pondleap Game"
    ;;
skyhaul)
    xdotool key Right Return
    eventually shown "Skyhaul" || fail "Right and Enter did not open the helicopter game: $(windows_shown)"
    game=$(shown "Skyhaul")
    focus "$game" || fail "the helicopter game did not get the keyboard"
    # The row of the helicopter's top in pixel column 100 (it waits at row 144).
    helicopter_top() {
        import -window "$game" -crop 1x410+100+6 txt:- | awk -F'[ :,]+' 'NR > 1 && $NF != "black" { print $2 + 6; exit }'
    }
    helicopter_above() { [ "$(helicopter_top)" -lt "$1" ]; }
    helicopter_below() { [ "$(helicopter_top)" -gt "$1" ]; }
    waiting=$(start_label)
    parked=$(helicopter_top)
    xdotool key Return
    eventually differs start_label "$waiting" || fail "Enter did not start a flight"
    # Held past the desktop's repeat delay, made short here: the repeats change nothing.
    xset r rate 150 30
    xdotool keydown space
    sleep 0.3
    eventually helicopter_above $((parked - 10)) || fail "the helicopter did not climb while Space was held"
    xdotool keyup space
    released=$(helicopter_top)
    eventually helicopter_below $((released + 10)) || fail "the helicopter did not fall after Space was let go"
    title=Skyhaul
    ;;
esac

wmctrl -F -c "$title"
expect_exit_status 0
grep -E -q '^(press|release) ' "$journal" || fail "no key stood for the mouse: $(grep -v '^# state' "$journal")"
recorded=$(sed -n 's/^# state //p' "$journal")
[ -n "$recorded" ] || fail "the journal has no state line: $(tail -c 300 "$journal")"
replayed=$( (cat "$journal"; echo dump) | "$script_runner" -) || fail "the journal did not replay: $replayed"
[ "$replayed" = "$recorded" ] || fail "the replay differs from the record:
recorded: $recorded
replayed: $replayed"
echo "$game with the keyboard alone: $(grep -cE '^(press|release) ' "$journal") mouse lines stood for keys; the replay ends in the recorded state"
