#include "boxset/BoxSet.h"
#include "boxset/Games.h"
#include "play/PlayerInput.h"
#include "stage/Clock.h"
#include "web/Keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// Input on its way to the stage, written down much as a journal has it (a press by the sprite
// it lands on), then handed on.
class Written final : public StageInput {
public:
    explicit Written(Stage& stage)
        : m_stage(stage)
        , m_direct(stage)
    { }

    void key_down(int key_code) override
    {
        lines.push_back("key " + std::to_string(key_code));
        m_direct.key_down(key_code);
    }
    void mouse_press(Window& window, double x, double y, int button) override
    {
        Sprite const* sprite = m_stage.route(window, x, y);
        std::string line = "press ";
        line += window.name();
        line += ' ';
        line += sprite ? sprite->name() : std::string("window");
        if (button != 1)
            line += ' ' + std::to_string(button);
        lines.push_back(line);
        m_direct.mouse_press(window, x, y, button);
    }
    void mouse_release(Window* over, double x, double y, int button) override
    {
        lines.push_back("release " + (over ? std::string(over->name()) : std::string("elsewhere")));
        m_direct.mouse_release(over, x, y, button);
    }
    void close(Window& window) override { m_direct.close(window); }
    void resize(Window& window, int w, int h) override { m_direct.resize(window, w, h); }
    void focus_window(Window& window) override { m_direct.focus_window(window); }

    std::vector<std::string> lines;

private:
    Stage& m_stage;
    DirectInput m_direct;
};

// The box set played with the keyboard alone, on the desktop or on the page: every key goes to
// the stage's active window, as the front ends send it to the window that has the keyboard.
class KeyboardPlayer {
public:
    explicit KeyboardPlayer(KeyboardShare keyboard = {})
        : player(stage, written, clock, false, keyboard, box_set_keys())
    {
        add_box_set_windows(stage);
        stage.start(startup_window);
    }

    // Plays steps such as "Enter", "Shift+Tab", "Space held", "Space up", "Space again" (the
    // key's auto-repeat), "Pause", "mouse" (a press and release of the mouse on the active
    // window's corner), "tick" (the next tick of any timer).
    void play(std::string_view steps)
    {
        std::istringstream words { std::string(steps) };
        for (std::string step; std::getline(words, step, ',');) {
            step.erase(0, step.find_first_not_of(' '));
            play_step(step);
        }
    }

    std::string active() const { return stage.active() ? std::string(stage.active()->name()) : "none"; }
    std::string marked() const
    {
        Sprite const* marked = stage.active() ? player.marked_in(*stage.active()) : nullptr;
        return marked ? marked->name() : "";
    }
    bool shown(std::string_view name) const
    {
        Window const* window = stage.find(name);
        return window && window->visible();
    }

    VirtualClock real;
    PausableClock clock { real };
    VirtualClock stage_clock;
    Stage stage { stage_clock };
    Written written { stage };
    PlayerInput player;

private:
    void play_step(std::string const& step)
    {
        Window* window = stage.active();
        if (step == "Pause")
            return player.key_down(window, { .code = PlayerInput::pause_key });
        if (step == "tick") {
            stage_clock.set(*stage.next_due());
            stage.deliver_next_tick();
            return;
        }
        if (step == "mouse") {
            player.mouse_press(*window, 1, 1, 1);
            return player.mouse_release(window, 1, 1, 1);
        }
        bool const shift = step.starts_with("Shift+");
        std::string const name = step.substr(shift ? 6 : 0, step.find(' ') - (shift ? 6 : 0));
        Keystroke key { .code = code_of(name), .shift = shift, .repeat = step.ends_with(" again") };
        if (step.ends_with(" up"))
            return player.key_up(key);
        player.key_down(window, key);
    }

    static int code_of(std::string const& name)
    {
        for (auto const& [known, code] : { std::pair { "Tab", 9 }, { "Enter", 13 }, { "Space", 32 }, { "Left", 37 },
                 { "Up", 38 }, { "Right", 39 }, { "Down", 40 } })
            if (name == known)
                return code;
        ADD_FAILURE() << "no key " << name;
        return 0;
    }
};

struct AccessCase {
    char const* what;
    char const* steps;
    char const* active; // the window that has the keyboard in the end
    char const* marked; // what the mark is seen on then ("": nothing)
    std::vector<std::string> written; // the input the stage heard, in order
};

// Each key's way to the stage, from the launcher on: what it stands for is what the stage hears.
TEST(KeyboardAccess, EveryWindowIsPlayedWithTheKeyboardAlone)
{
    std::vector<AccessCase> const cases {
        { "the mark is not seen before a key is used", "", "Mainform", "", {} },
        { "Enter opens the game shown", "Enter", "Pondleap2", "Image1",
            { "press Mainform imgpondleap", "release Mainform" } },
        { "Space opens it too", "Space", "Pondleap2", "Image1", { "press Mainform imgpondleap", "release Mainform" } },
        { "Enter, Enter: from the launcher to the board", "Enter, Enter", "Pondleap1", "",
            { "press Mainform imgpondleap", "release Mainform", "press Pondleap2 Image1", "release Pondleap2" } },
        { "Right turns the page as the right arrow does", "Right, Enter", "Helicoptergame", "lblstart",
            { "press Mainform Image2", "release Mainform", "press Mainform ImgCopter", "release Mainform" } },
        { "Left turns it the other way", "Left", "Mainform", "imgstarbreach",
            { "press Mainform Image1", "release Mainform" } },
        { "Tab goes from the picture to the arrows, left then right", "Tab", "Mainform", "Image1", {} },
        { "and Enter clicks the arrow marked", "Tab, Tab, Enter", "Mainform", "Image2",
            { "press Mainform Image2", "release Mainform" } },
        { "on the desktop Tab goes round", "Tab, Tab, Tab", "Mainform", "imgpondleap", {} },
        { "Shift+Tab goes back round", "Shift+Tab", "Mainform", "Image2", {} },
        { "a held Enter opens one window, not the next", "Enter, Enter again", "Pondleap2", "Image1",
            { "press Mainform imgpondleap", "release Mainform" } },
        { "the start window's Help is after Start", "Enter, Tab, Enter", "Pondleap3", "",
            { "press Mainform imgpondleap", "release Mainform", "press Pondleap2 Image2", "release Pondleap2" } },
        { "a mouse press hides the mark", "Tab, mouse", "Mainform", "",
            { "press Mainform window", "release Mainform" } },
        { "the board keeps its own keys, Enter among them", "Enter, Enter, Up, Enter", "Pondleap1", "",
            { "press Mainform imgpondleap", "release Mainform", "press Pondleap2 Image1", "release Pondleap2", "key 38",
                "key 13" } },
        { "the helicopter starts on Enter, and Space held is the mouse button held",
            "Right, Enter, Enter, Space, Space again, Space up", "Helicoptergame", "",
            { "press Mainform Image2", "release Mainform", "press Mainform ImgCopter", "release Mainform",
                "press Helicoptergame lblstart", "release Helicoptergame", "press Helicoptergame window",
                "release Helicoptergame" } },
        { "Up holds it as Space does, and one held key at a time", "Right, Enter, Up, Space, Space up, Up up",
            "Helicoptergame", "lblstart",
            { "press Mainform Image2", "release Mainform", "press Mainform ImgCopter", "release Mainform",
                "press Helicoptergame window", "release Helicoptergame" } },
        { "a pause lets go of the held key", "Right, Enter, Space, Pause, Space up", "Helicoptergame", "lblstart",
            { "press Mainform Image2", "release Mainform", "press Mainform ImgCopter", "release Mainform",
                "press Helicoptergame window", "release elsewhere" } },
    };
    for (AccessCase const& c : cases) {
        KeyboardPlayer keyboard;
        keyboard.play(c.steps);
        EXPECT_EQ(keyboard.active(), c.active) << c.what;
        EXPECT_EQ(keyboard.marked(), c.marked) << c.what;
        EXPECT_EQ(keyboard.written.lines, c.written) << c.what;
    }
}

// The board's Reset button, shown after a lost life, never takes the keyboard focus; Enter
// clicks it, and the frog moves again.
TEST(KeyboardAccess, EnterClicksTheBoardsResetAfterALostLife)
{
    KeyboardPlayer keyboard;
    keyboard.play("Enter, Enter");
    Window& board = *keyboard.stage.find("Pondleap1");
    while (!board.sprite("cmdReset")->Visible)
        keyboard.play("tick");
    keyboard.written.lines.clear();
    keyboard.play("Up, Enter, Up");
    EXPECT_FALSE(board.sprite("cmdReset")->Visible.get());
    EXPECT_EQ(keyboard.written.lines,
        (std::vector<std::string> { "key 38", "press Pondleap1 cmdReset", "release Pondleap1", "key 38" }));
}

// Holding Space climbs: the helicopter's climb flag is up from the key's press to its release.
TEST(KeyboardAccess, SpaceHeldIsTheClimb)
{
    KeyboardPlayer keyboard;
    keyboard.play("Right, Enter, Enter");
    auto climbing = [&] {
        return static_cast<Image const&>(*keyboard.stage.find("Helicoptergame")->sprite("Imghelicopter")).Enabled.get();
    };
    keyboard.play("Space");
    EXPECT_TRUE(climbing());
    keyboard.play("tick, Space again, tick");
    EXPECT_TRUE(climbing());
    keyboard.play("Space up");
    EXPECT_FALSE(climbing());
}

// On the page the mark stops at either end, where Tab goes on to the page's own controls.
TEST(KeyboardAccess, OnThePageTabLeavesAtEitherEnd)
{
    KeyboardPlayer page { browser_keyboard };
    Window const* launcher = page.stage.find("Mainform");
    auto takes = [&](Keystroke key) { return page.player.takes(launcher, key); };
    Keystroke const tab { .code = 9 }, back { .code = 9, .shift = true };
    EXPECT_TRUE(takes(tab));
    EXPECT_FALSE(takes(back)) << "before the first";
    page.play("Tab, Tab");
    EXPECT_EQ(page.marked(), "Image2");
    EXPECT_FALSE(takes(tab)) << "past the last";
    EXPECT_TRUE(takes(back));
    page.play("Tab");
    EXPECT_EQ(page.marked(), "Image2") << "the mark stays where it was";
    Window const* board = page.stage.find("Pondleap1");
    EXPECT_FALSE(page.player.takes(board, tab)) << "a window with keys of its own has no mark";
}

} // namespace
} // namespace tolvane
