#pragma once

#include "play/PadInput.h"

#include <cstdint>
#include <map>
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
// millisecond while one is plugged in, and every three seconds while none is.
class Pads {
public:
    // Whether SDL's game controllers could be started: without them the box set plays without pads.
    explicit Pads(std::ostream& errors);
    ~Pads();
    Pads(Pads const&) = delete;
    Pads& operator=(Pads const&) = delete;

    // Has SDL read the pads, turning what they did into events in its queue.
    void read() const;
    // Takes an event of a pad; false for any other event.
    bool handle(SDL_Event const& event, PadInput& input, Window* keyboard_window);
    // Whether a pad is open, and so must be read now and then even while nothing else happens.
    bool any_open() const { return !m_open.empty(); }

private:
    void open(int device_index);
    void note_unknown(int device_index);
    void close(std::int32_t id, PadInput& input);

    std::ostream& m_errors;
    bool m_started = false;
    std::map<std::int32_t, _SDL_GameController*> m_open; // by SDL's joystick instance id
    std::set<std::string> m_unknown_named; // by the joystick's GUID
};

} // namespace tolvane
