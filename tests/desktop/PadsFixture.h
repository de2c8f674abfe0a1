#pragma once

#include "boxset/BoxSet.h"
#include "boxset/Games.h"
#include "desktop/Desktop.h"
#include "desktop/Pads.h"
#include "play/PlaySession.h"
#include "tests/desktop/DummyVideo.h"
#include "tests/support/SilentSound.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

namespace tolvane::testing {

// The box set played with SDL's virtual pads on the dummy video driver, each round of input as the
// desktop's loop takes it: SDL reads the pads, then the queue is handled, then held directions
// repeat. The dummy driver gives no window the keyboard, and SDL drops what pads do while no
// window has it unless told to take it anyway.
class PadsTest : public DummyVideoTest {
protected:
    PadsTest()
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        desktop.attach(session.stage(), session.player());
        desktop.attach_pads(pads, session.pads());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        session.start(add_box_set_windows, startup_window);
    }
    ~PadsTest() override
    {
        for (int device = SDL_NumJoysticks() - 1; device >= 0; --device)
            SDL_JoystickDetachVirtual(device);
    }

    // A pad of the standard layout, or with only its first `buttons` buttons (A, B, X, Y, ...).
    SDL_Joystick* plug_in(int buttons = SDL_CONTROLLER_BUTTON_MAX, Uint16 type = SDL_JOYSTICK_TYPE_GAMECONTROLLER)
    {
        SDL_VirtualJoystickDesc pad {};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = type;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = static_cast<Uint16>(buttons);
        pad.name = "Test pad";
        int const device = SDL_JoystickAttachVirtualEx(&pad);
        EXPECT_GE(device, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(device);
        round();
        return joystick;
    }
    void round()
    {
        session.begin_round();
        desktop.read_pads();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            desktop.handle(event);
        session.pads().send_repeats(desktop.keyboard_window());
    }
    void set(SDL_Joystick* pad, SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(pad, button, down ? SDL_PRESSED : SDL_RELEASED);
        round();
    }
    // A press and a release, then a pause, so that the next press is not taken for a double click.
    void tap(SDL_Joystick* pad, SDL_GameControllerButton button)
    {
        set(pad, button, true);
        set(pad, button, false);
        at_ms(clock.now_us() / 1000 + 1000);
    }
    void at_ms(std::int64_t ms)
    {
        clock.set(ms * 1000);
        round();
    }
    Window& shown(std::string_view name)
    {
        Window* window = session.stage().find(name);
        EXPECT_TRUE(window && window->visible()) << name << " is not shown";
        return *window;
    }

    VirtualClock clock;
    TestPictures pictures;
    Desktop desktop { pictures.pictures(), test_fonts(), WindowScale {} };
    SilentSound silence;
    PlaySession session { { .clock = clock, .screen = desktop, .sound = silence }, { .keys = box_set_keys() }, nullptr,
        false };
    std::ostringstream errors;
    std::string device_file; // where the pads' device files are, for their watches: none by default
    Pads pads { errors, [this](SDL_GameController*) { return device_file; } };
};

} // namespace tolvane::testing
