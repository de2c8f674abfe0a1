#include "play/ScriptedPlay.h"
#include "boxset/BoxSet.h"
#include "boxset/Games.h"
#include "script/State.h"
#include "tests/support/SilentSound.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tolvane {
namespace {

class Unseen final : public Screen {
public:
    void repaint(Window const&, ButtonLook) override { }
    bool out_of_sight(Window const&) const override { return false; }
};

// The box set played by a script, on a real clock that the test moves.
struct Scripted {
    explicit Scripted(double speed)
        : session { { .clock = real, .screen = screen, .sound = sound }, { box_set_sounds(), box_set_keys() }, nullptr,
            false }
    {
        session.start(add_box_set_windows, startup_window);
        real.set(1'000'000);
        play.emplace(session, speed);
    }
    VirtualClock real;
    Unseen screen;
    testing::SilentSound sound;
    PlaySession session;
    std::optional<ScriptedPlay> play;
};

// Each moment comes at its real time after the replay began, scaled by the speed; a pause holds
// it, and a new speed goes on from where the replay stands.
TEST(ScriptedPlay, MomentsComeAtTheSpeedAndWaitWhilePaused)
{
    struct Case {
        double speed;
        std::int64_t moment_us;
        double left_us;
    };
    for (Case const c : { Case { 1, 500'000, 500'000 }, Case { 4, 500'000, 125'000 }, Case { 0.5, 15'625, 31'250 },
             Case { 1000, 3'000'000'000, 3'000'000 } }) {
        Scripted scripted(c.speed);
        EXPECT_DOUBLE_EQ(scripted.play->left_us(c.moment_us), c.left_us) << c.speed;
        scripted.session.player().toggle_pause();
        scripted.real.set(scripted.real.now_us() + 10'000'000);
        EXPECT_DOUBLE_EQ(scripted.play->left_us(c.moment_us), c.left_us) << c.speed << ", paused";
        scripted.session.player().toggle_pause();
        scripted.real.set(scripted.real.now_us() + 1'000);
        EXPECT_DOUBLE_EQ(scripted.play->left_us(c.moment_us), c.left_us - 1'000) << c.speed << ", resumed";
    }
    Scripted scripted(1);
    scripted.real.set(1'200'000);
    scripted.play->clock().set(200'000);
    scripted.play->set_speed(10);
    EXPECT_DOUBLE_EQ(scripted.play->left_us(1'200'000), 100'000);
}

// The player's input reaches nothing; a close box asks the replay to stop, and so does a stage
// with no window shown.
TEST(ScriptedPlay, DropsThePlayersInput)
{
    Scripted scripted(1);
    Window& launcher = *scripted.session.stage().find(startup_window);
    std::string const before = dump_state(scripted.session.stage());
    PlayerInput& player = scripted.session.player();
    player.key_down(&launcher, { .code = 39 });
    player.mouse_press(launcher, 5040, 3540, 1);
    player.mouse_release(&launcher, 5040, 3540, 1);
    EXPECT_EQ(dump_state(scripted.session.stage()), before);
    EXPECT_FALSE(scripted.play->closed());
    EXPECT_FALSE(scripted.play->nothing_shown());
    player.close(launcher);
    EXPECT_TRUE(scripted.play->closed());
    EXPECT_TRUE(launcher.visible()) << "a close box closed the window in a replay";
    scripted.session.stage().hide(startup_window);
    EXPECT_TRUE(scripted.play->nothing_shown());
}

} // namespace
} // namespace tolvane
