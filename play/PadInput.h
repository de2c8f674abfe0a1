#pragma once

#include "play/PlayerInput.h"
#include "stage/Clock.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace tolvane {

// The buttons of a pad in the standard layout, which SDL's game controllers and the browser's
// standard mapping share: the four face buttons (south is A on one maker's pads and Cross on
// another's), the shoulders, Back (Select) and Start, and the directional pad.
enum class PadButton { south, east, west, north, left_shoulder, right_shoulder, back, start, up, down, left, right };
enum class PadAxis { left_x, left_y };

// How a held direction repeats: after `delay_us`, every `interval_us`. SDL does not tell the
// desktop's own rate, so both front ends use the rate of the page's on-screen keys.
struct PadRepeat {
    std::int64_t delay_us = 500'000;
    std::int64_t interval_us = 33'000;
};

// What a pad's buttons and left stick mean, the same on every front end: each stands for a key
// and reaches the player's input as that key does, so the stage and a journal never see a pad.
// The directional pad and the stick are the arrow keys; every face button is the key that
// confirms on the window with the keyboard (Space where the window uses it, Enter elsewhere), down
// while it is held; the right shoulder is Tab and the left one Shift+Tab; Start is the Pause key
// and Back is Ctrl+M.
//
// A held direction repeats as a held key does, and only the direction pressed last repeats. A
// press of another button leaves it repeating: a thumb fires while the other moves. Several pads
// play as one player: a key is down while any pad holds it. A pad that goes away lets go of all
// it held, so no key stays down.
//
// The front end says which window has the keyboard with each call, and asks `wait_us` how long it
// may sleep before a repeat is due: never while no direction is held, so an idle pad wakes nobody.
class PadInput {
public:
    PadInput(PlayerInput& player, Clock const& clock, PadRepeat repeat = {})
        : m_player(player)
        , m_clock(clock)
        , m_repeat(repeat)
    { }

    void button(int pad, PadButton button, bool down, Window* keyboard_window);
    // `value` runs from -1 (left, up) to 1 (right, down); a stick at rest, near 0, sends nothing.
    void axis(int pad, PadAxis axis, double value, Window* keyboard_window);
    void disconnected(int pad);
    // Repeats the held direction if its repeat is due.
    void send_repeats(Window* keyboard_window);
    // How long from now until the next repeat is due (0 when it is due already), or nothing while
    // no direction is held.
    std::optional<std::int64_t> wait_us() const;

private:
    // What holds a key down: a button of a pad, or the stick of a pad leaning one way.
    enum class Control {
        south,
        east,
        west,
        north,
        left_shoulder,
        right_shoulder,
        back,
        start,
        up,
        down,
        left,
        right,
        stick_up,
        stick_down,
        stick_left,
        stick_right
    };
    using Holder = std::pair<int, Control>;
    struct Repeating {
        Keystroke key;
        std::int64_t due_us = 0;
    };

    void press(Holder holder, Window* keyboard_window);
    void release(Holder holder);
    void lean(int pad, int& leaning, int toward, Control negative, Control positive, Window* keyboard_window);
    bool held_elsewhere(Keystroke key) const;
    static Keystroke key_of(Control control, PlayerInput const& player, Window const* keyboard_window);
    static bool is_direction(Control control);

    PlayerInput& m_player;
    Clock const& m_clock;
    PadRepeat m_repeat;
    std::map<Holder, Keystroke> m_held;
    // Which way each pad's stick leans on each axis: -1, 0 or 1.
    std::map<std::pair<int, PadAxis>, int> m_leaning;
    std::optional<Repeating> m_repeating;
};

} // namespace tolvane
