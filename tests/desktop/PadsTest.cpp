#include "aliens/Starbreach1.h"
#include "helicopter/Helicoptergame.h"
#include "tests/desktop/PadsFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tolvane {
namespace {

using testing::PadsTest;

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
