#include "desktop/EventLoop.h"
#include "desktop/Pads.h"
#include "play/SteadyClock.h"
#include "tests/desktop/DummyVideo.h"
#include "tests/support/SilentSound.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace tolvane {
namespace {

// Counts its ticks and ends the program at the third.
class Ticker final : public Window {
public:
    explicit Ticker(Stage& stage)
        : Window(stage, { .name = "Ticker", .caption = "Ticker", .client_width = 300, .client_height = 300 })
    {
        store({});
    }

    Timer Timer1 { *this, { .interval = 1, .enabled = true } };
    std::vector<std::string> story;

    void Form_KeyDown(std::int16_t KeyCode, std::int16_t) override
    {
        story.push_back("key " + std::to_string(KeyCode));
    }
    void Timer1_Timer() override
    {
        story.push_back("tick");
        if (story.size() == 4)
            End();
    }
};

// Writes down the keys it hears and ends the program at the third.
class Listener final : public Window {
public:
    explicit Listener(Stage& stage)
        : Window(stage, { .name = "Listener", .caption = "Listener", .client_width = 300, .client_height = 300 })
    {
        store({});
    }

    std::vector<int> keys;

    void Form_KeyDown(std::int16_t KeyCode, std::int16_t) override
    {
        keys.push_back(KeyCode);
        if (keys.size() == 3)
            End();
    }
};

class EventLoopTest : public testing::DummyVideoTest {
protected:
    EventLoopTest()
    {
        stage.add_window("Ticker", [](Stage& s) { return std::make_unique<Ticker>(s); });
        stage.add_window("Listener", [](Stage& s) { return std::make_unique<Listener>(s); });
        desktop.attach(stage, session.player());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    Ticker& ticker() { return static_cast<Ticker&>(stage.load("Ticker")); }

    SteadyClock clock;
    testing::TestPictures pictures;
    Desktop desktop { pictures.pictures(), testing::test_fonts(), WindowScale {} };
    testing::SilentSound silence;
    PlaySession session { { .clock = clock, .screen = desktop, .sound = silence }, {}, nullptr, false };
    Stage& stage = session.stage();
};

// A key waiting when the loop starts is handled before the first tick; the program ends at the
// tick that calls `End`, and the loop with it.
TEST_F(EventLoopTest, InputComesBeforeTicksAndEndStopsTheLoop)
{
    stage.start("Ticker");
    SDL_Event event {};
    event.key.type = SDL_KEYDOWN;
    event.key.windowID = desktop.find(ticker())->id();
    event.key.keysym.sym = SDLK_DOWN;
    SDL_PushEvent(&event);
    EventLoop(session, desktop).run();
    EXPECT_TRUE(stage.ended());
    EXPECT_EQ(ticker().story, (std::vector<std::string> { "key 40", "tick", "tick", "tick" }));
}

TEST_F(EventLoopTest, AQuitFromOutsideStopsTheLoop)
{
    stage.start("Ticker");
    ticker().Timer1.Enabled = false;
    SDL_Event event {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    EventLoop(session, desktop).run();
    EXPECT_FALSE(stage.ended());
    EXPECT_TRUE(desktop.quit_requested());
}

// The pad's down arrow goes down as the loop first reads the pad once it has opened it, and is held: the loop wakes for
// its repeats, with no other input and no timer, until the third key ends the program. SDL's timer
// stops the loop should that never come.
TEST_F(EventLoopTest, AHeldPadArrowRepeatsThroughTheLoop)
{
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Pads pads(std::cerr);
    desktop.attach_pads(pads, session.pads());
    stage.start("Listener");
    SDL_VirtualJoystickDesc pad {};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    static SDL_Joystick* held = nullptr;
    pad.Update = [](void*) {
        if (held && SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(held)))
            SDL_JoystickSetVirtualButton(held, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED);
    };
    int const device = SDL_JoystickAttachVirtualEx(&pad);
    held = SDL_JoystickOpen(device);
    SDL_TimerID const watchdog = SDL_AddTimer(
        5000,
        [](Uint32, void*) -> Uint32 {
            SDL_Event quit {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return 0;
        },
        nullptr);
    EventLoop(session, desktop).run();
    SDL_RemoveTimer(watchdog);
    SDL_JoystickClose(std::exchange(held, nullptr));
    SDL_JoystickDetachVirtual(device);
    EXPECT_TRUE(stage.ended());
    EXPECT_EQ(static_cast<Listener&>(stage.load("Listener")).keys, (std::vector<int> { 40, 40, 40 }));
}

} // namespace
} // namespace tolvane
