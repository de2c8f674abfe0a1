#include "desktop/Pads.h"
#include "aliens/Starbreach1.h"
#include "boxset/BoxSet.h"
#include "boxset/Games.h"
#include "desktop/Desktop.h"
#include "helicopter/Helicoptergame.h"
#include "play/PlaySession.h"
#include "tests/desktop/DummyVideo.h"
#include "tests/support/SilentSound.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

namespace tolvane {
namespace {

// The box set played with SDL's virtual pads on the dummy video driver, each round of input as the
// desktop's loop takes it: SDL reads the pads, then the queue is handled, then held directions
// repeat. The dummy driver gives no window the keyboard, and SDL drops what pads do while no
// window has it unless told to take it anyway.
class PadsTest : public testing::DummyVideoTest {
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
    testing::TestPictures pictures;
    Desktop desktop { pictures.pictures(), testing::test_fonts(), WindowScale {} };
    testing::SilentSound silence;
    PlaySession session { { .clock = clock, .screen = desktop, .sound = silence }, { .keys = box_set_keys() }, nullptr,
        false };
    std::ostringstream errors;
    Pads pads { errors };
};

// The launcher turns from Pondleap back to Starbreach with the pad's left arrow and opens it with A; in the field
// the arrows move the cannon, a held one again and again, and A fires.
TEST_F(PadsTest, APadOpensAGameAndPlaysIt)
{
    SDL_Joystick* pad = plug_in();
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    auto& field = static_cast<Starbreach1&>(shown("Starbreach1"));
    float const start = field.Imgshoot.Left;
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    float const one_step = field.Imgshoot.Left;
    EXPECT_LT(one_step, start);
    at_ms(clock.now_us() / 1000 + 600);
    EXPECT_LT(field.Imgshoot.Left, one_step) << "the held arrow repeats";
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_FALSE(field.ImgMissle.Visible);
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(field.ImgMissle.Visible);
}

// The launcher turns on to Skyhaul; a pad pulled out while A holds the helicopter's climb lets go of it: the climb
// stops.
TEST_F(PadsTest, APadPulledOutLetsGoOfWhatItHeld)
{
    SDL_Joystick* pad = plug_in();
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    auto& copter = static_cast<Helicoptergame&>(shown("Helicoptergame"));
    set(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(copter.Imghelicopter.Enabled);
    SDL_JoystickDetachVirtual(0);
    round();
    EXPECT_FALSE(copter.Imghelicopter.Enabled);
    EXPECT_FALSE(desktop.pads_open());
}

// A pad with four buttons plays with those; a joystick SDL has no layout for is named once and
// does nothing.
TEST_F(PadsTest, APadPlaysWithTheButtonsItHasAndAnUnknownJoystickIsNamedOnce)
{
    SDL_Joystick* unknown = plug_in(SDL_CONTROLLER_BUTTON_MAX, SDL_JOYSTICK_TYPE_UNKNOWN);
    plug_in(SDL_CONTROLLER_BUTTON_MAX, SDL_JOYSTICK_TYPE_UNKNOWN);
    SDL_Joystick* small = plug_in(4);
    tap(unknown, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(shown("Mainform").visible());
    tap(small, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(session.stage().find("Mainform")->visible());
    std::array<char, 33> guid {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(unknown), guid.data(), static_cast<int>(guid.size()));
    EXPECT_EQ(errors.str(),
        "tolvane: the joystick 'Test pad' (" + std::string(guid.data())
            + ") has no button layout SDL knows, and is not used\n");
}

} // namespace
} // namespace tolvane
