#include "play/PlaySession.h"
#include "boxset/Games.h"
#include "tests/support/SilentSound.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tolvane {
namespace {

using testing::SilentSound;

// A window of a game: its timer runs, and it sounds and holds what it is told to.
class Game final : public Window {
public:
    Game(Stage& stage, std::string_view name)
        : Window(stage, { .name = name, .caption = std::string(name), .client_width = 600, .client_height = 300 })
    {
        store({});
    }
    Timer Timer1 { *this, { .interval = 1, .enabled = true } };
    int ticks = 0;
    void Timer1_Timer() override { ++ticks; }
    void sound(Cue c) { cue(c); }
    void keep(Loop loop, bool held) { hold(loop, held); }
};

// A screen that shows nothing and keeps the windows the player minimized, or all of them while
// its tab is hidden.
class Sight final : public Screen {
public:
    void repaint(Window const& window, ButtonLook look) override
    {
        ++repaints;
        looks[std::string(window.name())] = look;
    }
    bool out_of_sight(Window const& window) const override { return tab_hidden || minimized.contains(window.name()); }
    std::set<std::string, std::less<>> minimized;
    bool tab_hidden = false;
    int repaints = 0;
    std::map<std::string, ButtonLook, std::less<>> looks; // as each window was last painted
};

// A session on a virtual clock, with the windows "Board" (shown first) and "Help".
class Play {
public:
    explicit Play(bool muted = false)
        : session { { .clock = real, .screen = sight, .sound = sound }, { box_set_sounds(), box_set_keys() }, nullptr,
            muted }
    {
        session.start(
            [](Stage& stage) {
                for (char const* name : { "Board", "Help" })
                    stage.add_window(name, [name](Stage& s) { return std::make_unique<Game>(s, name); });
            },
            "Board");
    }
    Game& game(std::string_view name = "Board") { return static_cast<Game&>(session.stage().load(name)); }
    void minimize(std::string_view name)
    {
        sight.minimized.emplace(name);
        session.player().look_at_sight(sight);
    }
    void restore(std::string_view name)
    {
        sight.minimized.erase(sight.minimized.find(name));
        session.player().look_at_sight(sight);
    }
    void hide_tab(bool hidden)
    {
        sight.tab_hidden = hidden;
        session.player().look_at_sight(sight);
    }
    // Lets real time pass and plays the rounds it takes.
    void run_for(std::int64_t us)
    {
        std::int64_t const until = real.now_us() + us;
        while (real.now_us() < until) {
            real.set(std::min(until, real.now_us() + 1000));
            session.begin_round();
            while (session.end_round().tick_waits)
                session.begin_round();
        }
    }

    VirtualClock real;
    Sight sight;
    SilentSound sound;
    PlaySession session;
};

// Whether the box set is paused after what the player and the program did: every window the box
// set shows out of sight pauses it, looked at whenever that set of windows or the sight of one
// changes.
TEST(PlaySession, EveryShownWindowOutOfSightPauses)
{
    struct Case {
        char const* what;
        std::function<void(Play&)> act;
        bool paused;
    };
    Case const cases[] = {
        { "the only window minimized", [](Play& p) { p.minimize("Board"); }, true },
        { "the only window minimized and restored",
            [](Play& p) {
                p.minimize("Board");
                p.restore("Board");
            },
            false },
        { "one of two windows minimized",
            [](Play& p) {
                p.session.stage().show("Help");
                p.minimize("Board");
            },
            false },
        { "the board minimized, then its help window closed",
            [](Play& p) {
                p.session.stage().show("Help");
                p.minimize("Board");
                p.session.player().close(p.game("Help"));
            },
            true },
        { "the board minimized, then its help window hidden by the program",
            [](Play& p) {
                p.session.stage().show("Help");
                p.minimize("Board");
                p.session.stage().hide("Help");
            },
            true },
        { "every window minimized, then the program shows another",
            [](Play& p) {
                p.minimize("Board");
                p.session.stage().show("Help");
            },
            false },
        { "the tab hidden", [](Play& p) { p.hide_tab(true); }, true },
        { "the tab hidden and shown again",
            [](Play& p) {
                p.hide_tab(true);
                p.hide_tab(false);
            },
            false },
        { "a pause the Pause key began outlasts the sight",
            [](Play& p) {
                p.session.player().toggle_pause();
                p.minimize("Board");
                p.restore("Board");
            },
            true },
    };
    for (Case const& c : cases) {
        Play play;
        c.act(play);
        EXPECT_EQ(play.session.paused(), c.paused) << c.what;
    }
}

// While paused, no tick runs and the session's clock stands still, however much real time goes
// by; on resuming, play goes on where it stood, owing no tick.
TEST(PlaySession, APauseStopsTimeAndTicks)
{
    Play play;
    play.run_for(156'250);
    int const ticks = play.game().ticks;
    EXPECT_EQ(ticks, 10);
    std::int64_t const paused_at = play.session.clock().now_us();
    play.minimize("Board");
    play.run_for(1'000'000);
    EXPECT_EQ(play.game().ticks, ticks);
    EXPECT_EQ(play.session.clock().now_us(), paused_at);
    play.restore("Board");
    play.run_for(15'625);
    EXPECT_EQ(play.game().ticks, ticks + 1);
}

// A replay sends the player's input nowhere, but the Pause key still holds it: the clock a replay
// waits by stands still, and the sound falls silent, as in play.
TEST(PlaySession, ThePauseKeyHoldsAReplayAndItsSound)
{
    struct Nowhere final : StageInput {
        void key_down(int) override { }
        void mouse_press(Window&, double, double, int) override { }
        void mouse_release(Window*, double, double, int) override { }
        void close(Window&) override { }
        void resize(Window&, int, int) override { }
        void focus_window(Window&) override { }
    } nowhere;
    Play play;
    play.game().keep(Loop::Traffic, true);
    play.session.player().send_to(nowhere);
    play.real.set(1000);
    play.sound.calls.clear();
    play.session.player().key_down(&play.game(), { .code = PlayerInput::pause_key });
    play.real.set(9000);
    EXPECT_TRUE(play.session.paused());
    EXPECT_EQ(play.session.clock().now_us(), 1000);
    EXPECT_EQ(play.sound.calls, (std::vector<std::string> { "stop 2", "stop 3", "rest" }));
}

// What is heard: a table of what the program and the player did, and what the sound backend was
// asked to do.
TEST(PlaySession, TheSoundRules)
{
    struct Case {
        char const* what;
        std::function<void(Play&)> act;
        std::vector<std::string> asked;
    };
    Case const cases[] = {
        { "a cue plays on any channel", [](Play& p) { p.game().sound(Cue::Splat); }, { "play Splat on -1" } },
        { "a hop waits for the last one to end",
            [](Play& p) {
                p.game().sound(Cue::Hop);
                p.game().sound(Cue::Hop);
                p.sound.quiet();
                p.game().sound(Cue::Hop);
            },
            { "play Hop on 0", "play Hop on 0" } },
        { "so does the shield",
            [](Play& p) {
                p.game().sound(Cue::Shield);
                p.game().sound(Cue::Shield);
            },
            { "play Shield on 1" } },
        { "a hidden window is not heard",
            [](Play& p) {
                p.session.stage().show("Help");
                p.session.stage().hide("Board");
                p.sound.calls.clear();
                p.game().sound(Cue::Splat);
            },
            {} },
        { "a held loop plays on its channel while its window is visible",
            [](Play& p) {
                p.game().keep(Loop::Traffic, true);
                p.sound.calls.clear();
                p.session.stage().show("Help");
                p.session.stage().hide("Board");
            },
            { "loop Traffic on 2", "stop 3", "stop 2", "stop 3" } },
        { "the climb raises the rotor",
            [](Play& p) {
                p.game().keep(Loop::Rotor, true);
                p.game().keep(Loop::Climb, true);
            },
            { "stop 2", "loop Rotor on 3", "stop 2", "loop RotorClimb on 3" } },
        { "a round keeps the backend ready while a game runs", [](Play& p) { p.session.settle(); },
            { "stop 2", "stop 3", "ready" } },
        { "muted, nothing plays and everything stops",
            [](Play& p) {
                p.game().keep(Loop::Traffic, true);
                p.sound.calls.clear();
                p.session.player().toggle_mute();
                p.game().sound(Cue::Splat);
            },
            { "silence", "stop 2", "stop 3", "rest" } },
        { "paused, the loops stop and the backend rests",
            [](Play& p) {
                p.game().keep(Loop::Traffic, true);
                p.sound.calls.clear();
                p.session.player().toggle_pause();
            },
            { "stop 2", "stop 3", "rest" } },
        { "at the end the loops stop and the backend rests",
            [](Play& p) {
                p.sound.calls.clear();
                p.session.player().close(p.game());
            },
            { "stop 2", "stop 3", "rest" } },
    };
    for (Case const& c : cases) {
        Play play;
        play.sound.calls.clear();
        c.act(play);
        EXPECT_EQ(play.sound.calls, c.asked) << c.what;
    }
}

// Ctrl+M says "Sound off" or "Sound on" over the active window for a moment, and the round
// wakes when the moment is over though no timer runs; a run that starts muted says so too. A
// pause dims every shown window and says so until it ends, and never wakes the round.
TEST(PlaySession, WhatTheBoxSetSaysOverItsWindows)
{
    Play play;
    play.session.stage().set_visible("Help", true);
    play.game().Timer1.Enabled = false;
    play.game("Help").Timer1.Enabled = false;
    play.session.stage().focus_window(play.game());
    play.session.player().key_down(&play.game(), { .code = 'M', .ctrl = true });
    play.session.begin_round();
    PlaySession::Rest const rest = play.session.end_round();
    EXPECT_EQ(play.sight.looks["Board"].notice, "Sound off");
    EXPECT_EQ(play.sight.looks["Help"].notice, "") << "only over the active window";
    EXPECT_EQ(rest.wake_us, play.real.now_us() + PlayerInput::notice_us);
    play.run_for(PlayerInput::notice_us);
    EXPECT_EQ(play.sight.looks["Board"].notice, "");

    play.session.player().toggle_pause();
    play.session.begin_round();
    EXPECT_EQ(play.session.end_round().wake_us, std::nullopt);
    EXPECT_TRUE(play.sight.looks["Board"].paused);
    EXPECT_TRUE(play.sight.looks["Help"].paused);

    Play muted { true };
    muted.session.begin_round();
    muted.session.end_round();
    EXPECT_EQ(muted.sight.looks["Board"].notice, "Sound off");
}

// A round paints once no tick waits, and never while another tick is due already.
TEST(PlaySession, ARoundPaintsOnceNoTickWaits)
{
    Play play;
    play.real.set(2 * 15'625);
    play.session.begin_round();
    PlaySession::Rest const rest = play.session.end_round();
    EXPECT_TRUE(rest.tick_waits);
    EXPECT_EQ(play.sight.repaints, 0);
    play.session.begin_round();
    while (play.session.end_round().tick_waits)
        play.session.begin_round();
    EXPECT_EQ(play.game().ticks, 2);
    EXPECT_EQ(play.sight.repaints, 1);
}

} // namespace
} // namespace tolvane
