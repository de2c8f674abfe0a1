#pragma once

#include "desktop/PadWatch.h"
#include "play/PadInput.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace tolvane {

// The pads SDL knows a layout for, through its game controllers: each opened as it comes, before
// play or during it, and closed as it goes. A joystick SDL has no layout for is named once on
// standard error and left alone; a pad with fewer buttons plays with those it has.
//
// SDL reads the pads only when asked (`read`): left to itself it would look at them every
// millisecond while one is plugged in, and every three seconds while none is. SDL cannot wait for
// a pad either, so each pad's device file is watched (PadWatch) and a pad that has something to
// say wakes the loop with an event of its own; a pad whose device cannot be watched is read on
// the loop's timer.
class Pads {
public:
    // Where a pad's device file is, for its watch; empty for none. SDL's own answer by default.
    using DevicePath = std::function<std::string(_SDL_GameController*)>;

    // Whether SDL's game controllers could be started: without them the box set plays without pads.
    explicit Pads(std::ostream& errors, DevicePath device_path = sdl_device_path);
    ~Pads();
    Pads(Pads const&) = delete;
    Pads& operator=(Pads const&) = delete;

    // Has SDL read the pads, turning what they did into events in its queue.
    void read() const;
    // Takes an event of a pad; false for any other event.
    bool handle(SDL_Event const& event, PadInput& input, Window* keyboard_window);
    // Whether a pad is open.
    bool any_open() const { return !m_open.empty(); }
    // Whether a pad is open that nothing watches, and so must be read now and then even while
    // nothing else happens.
    bool any_unwatched() const;
    static std::string sdl_device_path(_SDL_GameController* controller);

private:
    void open(int device_index);
    void note_unknown(int device_index);
    void close(std::int32_t id, PadInput& input);

    struct Open {
        _SDL_GameController* controller;
        std::unique_ptr<PadWatch> watch; // null: read on the loop's timer
    };

    std::ostream& m_errors;
    DevicePath m_device_path;
    bool m_started = false;
    std::map<std::int32_t, Open> m_open; // by SDL's joystick instance id
    std::set<std::string> m_unknown_named; // by the joystick's GUID
};

} // namespace tolvane
