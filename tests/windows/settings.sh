#!/bin/bash
# Ctrl+M's choice is kept for a player whose user name is not plain ASCII: with %APPDATA% in a
# profile folder named "Zoé", tolvane.exe writes its settings there, pressed twice, and leaves
# no temporary file beside them. Run by tests/windows/run, last, in the Wine prefix it has
# prepared; Wine's own %APPDATA% is given back at the end.
# usage: settings.sh TOLVANE_EXE
source "$(dirname "$0")/../e2e/play.sh"
wine=/usr/lib/wine/wine64
start_desktop
# Wine sets %APPDATA% from the registry, whatever the environment says. Its arguments are read as
# UTF-8 here.
key='HKCU\Volatile Environment'
own=$(LANG=C.UTF-8 "$wine" reg query "$key" /v APPDATA 2>/dev/null | sed -n 's/^ *APPDATA *REG_SZ *//p' | tr -d '\r')
[ -n "$own" ] || fail "Wine's %APPDATA% could not be read"
restore() { LANG=C.UTF-8 "$wine" reg add "$key" /v APPDATA /d "$own" /f >/dev/null 2>&1; }
trap 'restore; cleanup' EXIT
LANG=C.UTF-8 "$wine" reg add "$key" /v APPDATA /d 'C:\users\Zoé\AppData\Roaming' /f >/dev/null 2>&1 \
    || fail "%APPDATA% could not be set"
kept="$WINEPREFIX/drive_c/users/Zoé/AppData/Roaming/tolvane"
# The profile is there, as a user's is; the program makes its own folder in it.
rm -rf "$kept"
mkdir -p "$(dirname "$kept")"

start_program "$wine" "$1"
eventually shown "Tolvane box set" || fail "the launcher did not appear$(why)"
launcher=$(shown "Tolvane box set")
focus "$launcher" || fail "the launcher did not get the keyboard"
for choice in yes no; do
    xdotool key ctrl+m
    eventually grep -qx "mute = $choice" "$kept/settings" || fail "Ctrl+M's 'mute = $choice' was not kept in $kept"
done
wmctrl -c "Tolvane box set"
expect_exit_status 0
left=$(ls -A "$kept")
[ "$left" = settings ] || fail "beside the settings: $left"
echo "Ctrl+M's choice was kept twice under %APPDATA% in a folder named Zoé, with nothing left beside it"
