#!/bin/bash
# A shot in the alien game is heard on a real sound server: PulseAudio with a null sink, its
# monitor recorded. The field opens, the cannon steps right out of the only column whose bomb
# would strike it (it is never struck then, so nothing but bombs is heard), and the boss's first
# bombs are heard: a falling sine under 1 kHz, dark beside the shot's saw and noise. Space launches
# the missile, and the shot is heard: the recording from the key on comes to have something as
# bright as it. The story waits for each sound as long as a busy machine may need, and asks nothing
# of when.
# Then the server goes away in the middle of play: the game plays on in silence, with at most one
# line on standard error.
#
# usage: sound_shot.sh TOLVANE
source "$(dirname "$0")/play.sh"
source "$(dirname "$0")/../desktop/sound_server.sh"
start_desktop
start_sound_server
start_recording "$work/heard.raw"
export XDG_CONFIG_HOME=$work/config
start_program "$1"

heard_after() { [ "$(loudest "$work/heard.raw" "$1")" -gt 2000 ]; }
shot_after() { [ "$(brightest "$work/heard.raw" "$1")" -gt 25 ]; }

open_game starbreach
field=$(shown "Starbreach Game")
focus "$field" || fail "the field did not get the keyboard"
xdotool key Right
eventually_within 20 heard_after 0 || fail "the boss's bombs were not heard"
before_shot=$(stat -c %s "$work/heard.raw")
not shot_after 0 || fail "a bomb sounded like a shot (brightness $(brightest "$work/heard.raw" 0))"
xdotool key space
eventually_within 20 shot_after "$before_shot" || fail "the shot was not heard"

kill "$sound_server"
wait "$sound_server" 2>/dev/null
sleep 1.5
still_running || fail "the program did not survive the loss of the sound server$(why)"
xdotool key space
sleep 0.5
still_running || fail "the program stopped after the loss of the sound server$(why)"
lines=$(wc -l <"$work/tolvane.log")
[ "$lines" -le 1 ] || fail "more than one line on standard error: $(cat "$work/tolvane.log")"
echo "the shot was heard; without the server the game played on ($(cat "$work/tolvane.log"))"
