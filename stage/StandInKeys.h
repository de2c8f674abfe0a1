#pragma once

#include <span>
#include <string_view>

namespace tolvane {

// A key that stands for a click on one of a window's sprites, for a player without a pointer:
// while the sprite takes a click, the key clicks it.
struct KeyClick {
    int key = 0;
    std::string_view sprite;
};

// What a window's keys stand for, as its game's registration declares it: keys that click one of
// its sprites, and keys that, held, hold the left mouse button down on the window.
struct WindowKeys {
    std::string_view window;
    std::span<KeyClick const> clicks = {};
    std::span<int const> holds = {};
};

// Every window's stand-in keys. A window that none names has only its own keys, and, if it has no
// keyboard handling of its own, the mark that Tab moves.
struct KeyTable {
    std::span<WindowKeys const> windows;
};

} // namespace tolvane
