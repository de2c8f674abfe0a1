#pragma once

#include "launcher/Mainform.h"
#include "stage/Cue.h"
#include "stage/StandInKeys.h"

#include <memory>
#include <span>
#include <string_view>

namespace tolvane {

class Stage;
class Window;

// A window of a game: its name, and how the stage makes it.
struct WindowRegistration {
    std::string_view name;
    std::unique_ptr<Window> (*make)(Stage&);
};

// What the rest of the program needs to know about a game, declared once, in boxset/Games.cpp:
// its windows, its page in the launcher, which sound each of its cues and loops plays, what keys
// stand for in its windows for a player without a pointer, and the width of its widest window, in
// pixels of the design, to which the web page fits its desktop on a narrow screen.
struct GameRegistration {
    std::string_view name;
    std::span<WindowRegistration const> windows;
    LauncherPage page;
    std::span<CueSound const> cues;
    std::span<LoopSound const> loops;
    std::span<WindowKeys const> keys;
    int widest_window;
};

// The box set's games, in the order the stage has their windows (which its state lists them in).
std::span<GameRegistration const> box_set_games();

// Every game's sounds together, as the play session's sound rules take them.
SoundTable box_set_sounds();

// Every window's stand-in keys, the launcher's and the games'.
KeyTable box_set_keys();

// The widest window of the box set, the launcher's included, in pixels of the design.
int widest_box_set_window();

} // namespace tolvane
