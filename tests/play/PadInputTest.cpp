/*
 * Checks how gamepad input becomes stage input, by playing buttons, sticks and moments on one
 * shown Sampler window and comparing what a recording StageInput hears. Pads wires a virtual
 * clock, a stage, a PlayerInput and the PadInput under test, and advancing its clock lets due
 * repeats go out. Each case is a script over a fresh Pads and the list of calls it must produce.
 * Pause and mute changes join that list, so their order against keys is checked too. A second test
 * checks how long PadInput tells a front end it may sleep.
 */
#include "play/PadInput.h"
#include "tests/support/Sampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tolvane {
namespace {

using testing::Sampler;

// Writes down what reaches the stage, in order.
class Recording final : public StageInput {
public:
    // Each call becomes one string, such as "key 37" or "press 1", appended in arrival order.
    std::vector<std::string> heard;

    void key_down(int key_code) override { heard.push_back("key " + std::to_string(key_code)); }
    void mouse_press(Window&, double, double, int button) override
    {
        heard.push_back("press " + std::to_string(button));
    }
    void mouse_release(Window*, double, double, int button) override
    {
        heard.push_back("release " + std::to_string(button));
    }
    void close(Window&) override { heard.push_back("close"); }
    void resize(Window&, int, int) override { heard.push_back("resize"); }
    void focus_window(Window&) override { }
};

// Space, which Sampler takes as its own key, holds the mouse button down on it, as Space does in
// Skyhaul: so a face button's press and release both show.
constexpr int space_holds[] { 32 };
// Ties the Space hold to the window named "Sampler", so face buttons surface as mouse "press 1"
// and "release 1" rather than "key 32".
constexpr WindowKeys sampler_keys[] { { .window = "Sampler", .holds = space_holds } };

// Pads played on a shown Sampler, which has the keyboard, at moments in milliseconds.
class Pads {
public:
    // Sampler must be added and shown before any pad call, because keyboard() looks it up by name
    // and passes it as the window with the keyboard.
    Pads()
    {
        stage.add_window("Sampler", [](Stage& s) { return std::make_unique<Sampler>(s); });
        stage.show("Sampler");
        // Pause and mute changes go into the same list as stage input, so a case can check, for
        // example, that Start's "paused" comes before anything else.
        player.on_pause_changed([this](bool paused) { input.heard.push_back(paused ? "paused" : "resumed"); });
        player.on_mute_changed([this](bool muted) { input.heard.push_back(muted ? "muted" : "unmuted"); });
    }

    Window* keyboard() { return stage.find("Sampler"); }
    void down(PadButton button, int pad = 0) { pads.button(pad, button, true, keyboard()); }
    void up(PadButton button, int pad = 0) { pads.button(pad, button, false, keyboard()); }
    void stick(PadAxis axis, double value, int pad = 0) { pads.axis(pad, axis, value, keyboard()); }
    void at(int ms)
    {
        // Milliseconds become microseconds on the real clock, and then any repeat due by that
        // moment is sent.
        real.set(ms * std::int64_t { 1000 });
        pads.send_repeats(keyboard());
    }

    // Declaration order is construction order: clock wraps real, stage runs on stage_clock, and
    // player needs stage, input and clock before pads is built on it.
    VirtualClock real;
    PausableClock clock { real };
    VirtualClock stage_clock;
    Stage stage { stage_clock };
    Recording input;
    PlayerInput player { stage, input, clock, false, {}, KeyTable { sampler_keys } };
    PadInput pads { player, real };
};

struct Case {
    char const* what;
    std::function<void(Pads&)> play;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

Case const cases[] {
    { "a held direction repeats after half a second, every 33 ms, until it is let go",
        [](Pads& p) {
            p.down(PadButton::left);
            // Left goes down at 0: 499 is too early; 500 repeats; 532 is only 32 ms later; 533
            // repeats; 565 is 32 ms later again. That makes three keys in all.
            for (int ms : { 499, 500, 532, 533, 565 })
                p.at(ms);
            p.up(PadButton::left);
            p.at(2000);
        },
        Heard { "key 37", "key 37", "key 37" } },
    { "only the direction pressed last repeats, and letting it go leaves none repeating",
        [](Pads& p) {
            p.down(PadButton::left);
            p.at(100);
            p.down(PadButton::up);
            // Up went down at 100, so 599 is 499 ms in and 600 is the first repeat. Left, still
            // held, never takes the repeat back.
            p.at(599);
            p.at(600);
            p.up(PadButton::up);
            p.at(1000);
        },
        Heard { "key 37", "key 38", "key 38" } },
    { "a button pressed while a direction is held leaves it repeating",
        [](Pads& p) {
            p.down(PadButton::right);
            p.down(PadButton::west);
            p.at(500);
        },
        Heard { "key 39", "press 1", "key 39" } },
    { "the stick at rest sends nothing; pushed past half way it is an arrow until it is back near the middle",
        [](Pads& p) {
            // 0.2, -0.3 and 0.45 stay within half way. 0.6 sends Right, and 0.4 and 0.7 keep it
            // pushed. 0.1 counts as back at rest, so -0.9 sends Left.
            for (double x : { 0.0, 0.2, -0.3, 0.45, 0.6, 0.4, 0.7, 0.1, -0.9 })
                p.stick(PadAxis::left_x, x);
            p.stick(PadAxis::left_y, 1.0);
            p.stick(PadAxis::left_y, -1.0);
        },
        Heard { "key 39", "key 37", "key 40", "key 38" } },
    { "a stick value that is no number changes nothing",
        [](Pads& p) {
            p.stick(PadAxis::left_x, std::numeric_limits<double>::quiet_NaN());
            // The NaN before and after leave the stick as it was, so 0.8 stays pushed and repeats
            // at 500.
            p.stick(PadAxis::left_x, 0.8);
            p.stick(PadAxis::left_x, std::numeric_limits<double>::quiet_NaN());
            p.at(500);
        },
        Heard { "key 39", "key 39" } },
    { "every face button is the confirming key, held down while the button is",
        [](Pads& p) {
            for (PadButton face : { PadButton::south, PadButton::east, PadButton::west, PadButton::north }) {
                p.down(face);
                p.at(1000);
                p.up(face);
            }
        },
        Heard { "press 1", "release 1", "press 1", "release 1", "press 1", "release 1", "press 1", "release 1" } },
    { "the shoulders are Tab and Shift+Tab, Start the Pause key, Back Ctrl+M",
        [](Pads& p) {
            for (PadButton button : { PadButton::right_shoulder, PadButton::left_shoulder, PadButton::start,
                     PadButton::back, PadButton::start, PadButton::back }) {
                p.down(button);
                p.up(button);
            }
        },
        Heard { "key 9", "key 9", "paused", "muted", "resumed", "unmuted" } },
    { "two pads are one player: a key is down while either holds it",
        [](Pads& p) {
            p.down(PadButton::south, 0);
            // Pad 1's press of a button pad 0 already holds sends nothing. So does pad 0 letting
            // go while pad 1 still holds it.
            p.down(PadButton::south, 1);
            p.up(PadButton::south, 0);
            p.down(PadButton::left, 1);
            p.stick(PadAxis::left_x, -1, 0);
            p.up(PadButton::left, 1);
            p.up(PadButton::south, 1);
            p.stick(PadAxis::left_x, 0, 0);
            p.at(1000);
        },
        Heard { "press 1", "key 37", "release 1" } },
    { "a pad that goes away lets go of what it held, and its stick starts again at rest",
        [](Pads& p) {
            p.down(PadButton::south, 3);
            p.stick(PadAxis::left_y, 1, 3);
            // Letting go of the vanished pad's hold sends "release 1". Its stick counts as at
            // rest, so the Down it held does not repeat at 1000, and the same push afterwards
            // sends Down again.
            p.pads.disconnected(3);
            p.at(1000);
            p.stick(PadAxis::left_y, 1, 3);
        },
        Heard { "press 1", "key 40", "release 1", "key 40" } },
    { "a direction held through a stall repeats once, then at its rate again",
        [](Pads& p) {
            p.down(PadButton::down);
            // Due at 500 but first sent at 5000, the repeat goes out once, not nine times. The
            // next then falls 33 ms after 5000, so 5032 is too early and 5033 sends it.
            for (int ms : { 5000, 5032, 5033 })
                p.at(ms);
        },
        Heard { "key 40", "key 40", "key 40" } },
    { "while paused the arrows and the face buttons reach nothing",
        [](Pads& p) {
            p.down(PadButton::start);
            p.down(PadButton::down);
            p.down(PadButton::south);
            p.at(600);
        },
        Heard { "paused" } },
};

TEST(PadInput, EachControlReachesTheStageAsItsKey)
{
    for (Case const& c : cases) {
        // A fresh Pads for each case keeps holds, pauses and repeat times from carrying over.
        Pads pads;
        c.play(pads);
        EXPECT_EQ(pads.input.heard, c.heard) << c.what;
    }
}

// The front end sleeps until the next repeat; with nothing held, or only buttons that do not
// repeat, it need not wake at all.
TEST(PadInput, TheFrontEndWakesOnlyForARepeat)
{
    Pads p;
    EXPECT_EQ(p.pads.wait_us(), std::nullopt);
    p.down(PadButton::south);
    p.stick(PadAxis::left_x, 0.2);
    EXPECT_EQ(p.pads.wait_us(), std::nullopt);
    p.at(100);
    p.down(PadButton::up);
    EXPECT_EQ(p.pads.wait_us(), 500'000);
    p.real.set(600'000);
    EXPECT_EQ(p.pads.wait_us(), 0);
    p.at(610);
    // The repeat due at 600 went out at 610, yet the next is due at 633, 33 ms after when it was
    // due, not when it was sent. So 23'000 µs remain.
    EXPECT_EQ(p.pads.wait_us(), 23'000);
    p.up(PadButton::up);
    EXPECT_EQ(p.pads.wait_us(), std::nullopt);
}

} // namespace
} // namespace tolvane
