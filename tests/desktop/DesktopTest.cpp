/*
 * Tests Desktop, which gives every loaded stage window a desktop window of its own on SDL's dummy
 * video driver, by handing it SDL events built by hand. Each fixture registers two Sampler
 * windows, "Sampler" and "Second", attaches the stage and a PlayerInput to the desktop, and then
 * reaches the SDL side through the id the desktop gave each window. The tests cover showing and
 * hiding, painting, mouse and key routing, focus, the pause key, closing, resizing, and how pixel
 * centres map to twips at scales 1 and 1.5.
 */
#include "desktop/Desktop.h"
#include "tests/desktop/DummyVideo.h"
#include "tests/support/Sampler.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace tolvane {
namespace {

using testing::Sampler;

// The desktop on SDL's dummy video driver: real SDL windows and events, without a screen.
class DesktopAtScale : public testing::DummyVideoTest {
protected:
    // The members are built in the order they are declared, so the desktop exists before the stage
    // that is given its address; attach runs in the body, once the stage and the player both
    // exist.
    explicit DesktopAtScale(double scale)
        : desktop(pictures.pictures(), testing::test_fonts(), WindowScale { .chosen = scale })
    {
        stage.add_window("Sampler", [](Stage& s) { return std::make_unique<Sampler>(s); });
        stage.add_window("Second", [](Stage& s) { return std::make_unique<Sampler>(s, "Second"); });
        desktop.attach(stage, player);
    }

    // Every helper names a stage window and goes from it to the desktop window and its SDL id, so
    // events carry the id the desktop itself handed out.
    Sampler& window(std::string_view name = "Sampler") { return static_cast<Sampler&>(stage.load(name)); }
    std::uint32_t id(std::string_view name = "Sampler") { return desktop.find(window(name))->id(); }
    std::uint32_t flags(std::string_view name = "Sampler") { return SDL_GetWindowFlags(SDL_GetWindowFromID(id(name))); }

    // Only the fields the desktop reads are set; the rest stay zero.
    void mouse(std::uint32_t type, std::string_view name, int x, int y, std::uint8_t button = SDL_BUTTON_LEFT)
    {
        SDL_Event event {};
        event.button.type = type;
        event.button.windowID = id(name);
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        desktop.handle(event);
    }
    void key(SDL_Keycode sym, std::string_view name = "Sampler", std::uint16_t mod = KMOD_NONE)
    {
        SDL_Event event {};
        event.key.type = SDL_KEYDOWN;
        event.key.windowID = id(name);
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        desktop.handle(event);
    }
    void window_event(std::uint32_t window_id, SDL_WindowEventID what, int data1 = 0, int data2 = 0)
    {
        SDL_Event event {};
        event.window.type = SDL_WINDOWEVENT;
        event.window.windowID = window_id;
        event.window.event = static_cast<std::uint8_t>(what);
        event.window.data1 = data1;
        event.window.data2 = data2;
        desktop.handle(event);
    }
    void click(std::string_view name, int x, int y)
    {
        mouse(SDL_MOUSEBUTTONDOWN, name, x, y);
        mouse(SDL_MOUSEBUTTONUP, name, x, y);
    }

    // The player's loop runs on loop_clock, a pausable wrapper around the virtual clock, which is
    // what the pause test checks.
    VirtualClock clock;
    PausableClock loop_clock { clock };
    testing::TestPictures pictures;
    Desktop desktop;
    Stage stage { clock, &desktop };
    DirectInput direct { stage };
    PlayerInput player { stage, direct, loop_clock, false };
};

class DesktopTest : public DesktopAtScale {
protected:
    DesktopTest()
        : DesktopAtScale(1)
    { }
};

// At scale 1.5 a pixel is 10 twips, and the centres of pixels fall on sprites' edges.
class ScaledDesktopTest : public DesktopAtScale {
protected:
    ScaledDesktopTest()
        : DesktopAtScale(1.5)
    { }
};

TEST_F(DesktopTest, ALoadedWindowHasAHiddenDesktopWindowWithItsCaption)
{
    // At scale 1 the canvas is 40 by 20 pixels; at 1.5 the same window is 60 by 30 (see
    // PixelCentresMapBackToTwips).
    stage.load("Sampler");
    ASSERT_NE(desktop.find(window()), nullptr);
    EXPECT_TRUE(flags() & SDL_WINDOW_HIDDEN);
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GetWindowFromID(id())), "Sampler window");
    EXPECT_EQ(desktop.find(window())->canvas().width(), 40);
    EXPECT_EQ(desktop.find(window())->canvas().height(), 20);
}

TEST_F(DesktopTest, ShowingAndHidingFollowTheStage)
{
    stage.show("Sampler");
    EXPECT_TRUE(flags() & SDL_WINDOW_SHOWN);
    stage.hide("Sampler");
    EXPECT_TRUE(flags() & SDL_WINDOW_HIDDEN);
}

TEST_F(DesktopTest, RepaintDrawsTheShownWindow)
{
    stage.show("Sampler");
    repaint_shown_windows(stage, player, desktop);
    Canvas const& canvas = desktop.find(window())->canvas();
    EXPECT_EQ(canvas.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF0000FFu);
}

TEST_F(DesktopTest, ClicksReachSpritesAndPressesElsewhereTheWindow)
{
    stage.show("Sampler");
    // At scale 1 pixel 35's centre is 532.5 twips, inside cmdGo (450 to 600), and pixel 26's is
    // 397.5, inside imgStretch (375 to 435); clicks on sprites never reach the window's own mouse
    // list.
    click("Sampler", 35, 5);
    click("Sampler", 26, 1);
    EXPECT_EQ(window().clicks, 1);
    EXPECT_EQ(window().picture_clicks, 1);
    EXPECT_TRUE(window().mouse.empty());
    mouse(SDL_MOUSEBUTTONDOWN, "Sampler", 5, 5, SDL_BUTTON_LEFT);
    mouse(SDL_MOUSEBUTTONDOWN, "Sampler", 5, 5, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, "Sampler", 5, 5, SDL_BUTTON_MIDDLE);
    mouse(SDL_MOUSEBUTTONUP, "Sampler", 500, 500, SDL_BUTTON_MIDDLE);
    mouse(SDL_MOUSEBUTTONUP, "Sampler", 5, 5, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONUP, "Sampler", 5, 5, SDL_BUTTON_LEFT);
    // Presses are recorded as the button's number and releases as its negative, in the order they
    // come; the middle button's release at 500,500, well outside, still counts as a release.
    EXPECT_EQ(window().mouse, (std::vector<int> { 1, 2, 3, -3, -2, -1 }));
}

TEST_F(DesktopTest, ReleasingOutsideTheWindowIsNoClick)
{
    stage.show("Sampler");
    mouse(SDL_MOUSEBUTTONDOWN, "Sampler", 26, 1);
    // A release left of the window (x -5) or below it (y 40, past its 20 pixel height) ends the
    // press without a click.
    mouse(SDL_MOUSEBUTTONUP, "Sampler", -5, 1);
    mouse(SDL_MOUSEBUTTONDOWN, "Sampler", 26, 1);
    mouse(SDL_MOUSEBUTTONUP, "Sampler", 26, 40);
    EXPECT_EQ(window().picture_clicks, 0);
}

TEST_F(DesktopTest, KeysReachTheWindowOrItsFocusedButton)
{
    stage.show("Sampler");
    // While cmdGo is visible it holds the keyboard: Left is ignored and Space clicks it; once it
    // is hidden, the keys reach the window as 37 to 40 and 32, and F13 not at all.
    key(SDLK_LEFT);
    key(SDLK_SPACE);
    EXPECT_TRUE(window().keys.empty()) << "the focused button ignores other keys";
    EXPECT_EQ(window().clicks, 1) << "and takes Space as a click";
    window().cmdGo.Visible = false;
    for (SDL_Keycode sym : { SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_SPACE, SDLK_F13 })
        key(sym);
    EXPECT_EQ(window().keys, (std::vector<int> { 37, 38, 39, 40, 32 }));
}

// Ctrl+M is the box set's own: it mutes, and never reaches the stage; M alone still does.
TEST_F(DesktopTest, CtrlMMutesAndNeverReachesTheStage)
{
    stage.show("Sampler");
    window().cmdGo.Visible = false;
    key(SDLK_m, "Sampler", KMOD_LCTRL);
    EXPECT_TRUE(player.muted());
    EXPECT_TRUE(window().keys.empty());
    key(SDLK_m);
    EXPECT_EQ(window().keys, (std::vector<int> { 77 }));
}

TEST_F(DesktopTest, TheWindowTheDesktopFocusesBecomesActive)
{
    stage.show("Sampler");
    stage.show("Second");
    window("Sampler").cmdGo.Visible = false;
    // The window shown last is active, and gaining desktop focus makes a window active.
    ASSERT_EQ(stage.active(), &window("Second"));
    window_event(id("Sampler"), SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(stage.active(), &window("Sampler"));
    window_event(id("Second"), SDL_WINDOWEVENT_FOCUS_GAINED);
    key(SDLK_UP, "Sampler");
    EXPECT_EQ(stage.active(), &window("Sampler")) << "a key from a window makes it active first";
    EXPECT_EQ(window("Sampler").keys, (std::vector<int> { 38 }));
}

TEST_F(DesktopTest, InputForAWindowNotShownOrFromNoWindowIsDropped)
{
    stage.show("Sampler");
    stage.show("Second");
    window("Sampler").cmdGo.Visible = false;
    window("Second").cmdGo.Visible = false;
    stage.hide("Second");
    // Second is hidden, so its key, click, focus and close are all dropped, and a key event with
    // no window id is dropped too.
    key(SDLK_UP, "Second");
    click("Second", 35, 5);
    window_event(id("Second"), SDL_WINDOWEVENT_FOCUS_GAINED);
    window_event(id("Second"), SDL_WINDOWEVENT_CLOSE);
    SDL_Event unfocused {};
    unfocused.key.type = SDL_KEYDOWN;
    unfocused.key.keysym.sym = SDLK_DOWN;
    desktop.handle(unfocused);
    EXPECT_TRUE(window("Second").keys.empty());
    EXPECT_TRUE(window("Second").mouse.empty());
    EXPECT_EQ(window("Second").clicks, 0);
    EXPECT_NE(stage.find("Second"), nullptr) << "a close for a hidden window is dropped";
    EXPECT_EQ(stage.active(), &window("Sampler"));
    EXPECT_TRUE(window("Sampler").keys.empty()) << "a key while no window of ours has the keyboard";
}

TEST_F(DesktopTest, AHiddenWindowShownFromOutsideGoesBackOffTheDesktop)
{
    stage.show("Sampler");
    stage.hide("Sampler");
    // The desktop answers a window shown from outside by hiding it again, since the stage still
    // has it hidden.
    SDL_ShowWindow(SDL_GetWindowFromID(id()));
    window_event(id(), SDL_WINDOWEVENT_SHOWN);
    EXPECT_TRUE(flags() & SDL_WINDOW_HIDDEN);
}

TEST_F(DesktopTest, ThePauseKeyStopsTheClockAndAllInputButItselfAndTheCloseBoxes)
{
    stage.show("Sampler");
    stage.show("Second");
    window("Sampler").cmdGo.Visible = false;
    auto title = [&](std::string_view name) { return std::string(SDL_GetWindowTitle(SDL_GetWindowFromID(id(name)))); };

    // Pausing adds " (paused)" to the desktop's title only; keys, clicks and focus are dropped
    // until the second Pause, and closing still unloads.
    key(SDLK_PAUSE);
    EXPECT_TRUE(desktop.paused());
    EXPECT_TRUE(loop_clock.paused());
    EXPECT_EQ(title("Sampler"), "Sampler window (paused)");
    EXPECT_EQ(window("Sampler").Caption(), "Sampler window") << "the caption the program knows stays";
    key(SDLK_UP);
    click("Sampler", 26, 1);
    window_event(id("Sampler"), SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(window("Sampler").keys.empty());
    EXPECT_EQ(window("Sampler").picture_clicks, 0);
    EXPECT_EQ(stage.active(), &window("Second"));
    window_event(id("Second"), SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(stage.find("Second"), nullptr) << "the close boxes still work";

    key(SDLK_PAUSE);
    EXPECT_FALSE(desktop.paused());
    EXPECT_FALSE(loop_clock.paused());
    EXPECT_EQ(title("Sampler"), "Sampler window");
    key(SDLK_UP);
    EXPECT_EQ(window("Sampler").keys, (std::vector<int> { 38 })) << "Pause itself never reaches the stage";
}

TEST_F(DesktopTest, ClosingUnloadsAndClosingTheLastWindowEnds)
{
    stage.show("Sampler");
    stage.show("Second");
    // The id is kept before closing, since afterwards no window is left to look it up from; later
    // events for it must change nothing.
    std::uint32_t const closed = id("Sampler");
    window_event(closed, SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(stage.find("Sampler"), nullptr);
    EXPECT_EQ(desktop.find(closed), nullptr);
    EXPECT_EQ(SDL_GetWindowFromID(closed), nullptr);
    window_event(closed, SDL_WINDOWEVENT_CLOSE);
    window_event(closed, SDL_WINDOWEVENT_EXPOSED);
    EXPECT_FALSE(stage.ended()) << "events for a destroyed window are dropped";
    window_event(id("Second"), SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(stage.ended());
}

TEST_F(DesktopTest, ResizingChangesTheClientAreaButNoSprite)
{
    stage.show("Sampler");
    // At scale 1 the new 50 by 30 pixels become 750 by 450 twips (times 15); sprites keep their
    // places, as cmdGo.Left staying 450 shows.
    window_event(id(), SDL_WINDOWEVENT_SIZE_CHANGED, 50, 30);
    EXPECT_EQ(window().client_width(), 750);
    EXPECT_EQ(window().client_height(), 450);
    EXPECT_EQ(window().outer_width(), 990);
    EXPECT_EQ(window().cmdGo.Left, 450);
    repaint_shown_windows(stage, player, desktop);
    Canvas const& canvas = desktop.find(window())->canvas();
    EXPECT_EQ(canvas.width(), 50);
    EXPECT_EQ(canvas.pixel(45, 25), 0xFF0000FFu);
}

// However large another client makes a window, only the part that fits on the desktop is
// painted: the program hears the whole size, the canvas keeps to the display's bounds, and the
// whole client area still takes the mouse.
TEST_F(DesktopTest, AWindowLargerThanTheDesktopIsPaintedOnlyWhereItCanBeSeen)
{
    // The dummy display has to be smaller than the 3000 by 2000 the window is given, or the test
    // would prove nothing.
    SDL_Rect display {};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    ASSERT_LT(display.w, 3000);
    ASSERT_LT(display.h, 2000);
    stage.show("Sampler");
    window_event(id(), SDL_WINDOWEVENT_SIZE_CHANGED, 3000, 2000);
    EXPECT_EQ(window().client_width(), 45000);
    EXPECT_EQ(window().client_height(), 30000);
    repaint_shown_windows(stage, player, desktop);
    DesktopWindow const& shown = *desktop.find(window());
    EXPECT_EQ(shown.canvas().width(), display.w);
    EXPECT_EQ(shown.canvas().height(), display.h);
    EXPECT_EQ(shown.canvas().pixel(45, 25), 0xFF0000FFu);
    // The client area takes the mouse over its full 3000 pixels (0 to 2999), beyond what the
    // canvas paints.
    EXPECT_TRUE(shown.contains(2999, 1999));
    EXPECT_FALSE(shown.contains(3000, 1999));
}

TEST_F(DesktopTest, AQuitFromOutsideIsNoted)
{
    SDL_Event event {};
    event.type = SDL_QUIT;
    // A quit event is only noted; the stage is not ended by it here.
    desktop.handle(event);
    EXPECT_TRUE(desktop.quit_requested());
}

// imgStretch (375 to 435 twips across) is drawn on pixels 38 to 43, the button cmdGo (450 to
// 600) on pixels 45 to 59. The centres of pixels 37 and 43 lie exactly on imgStretch's edges:
// a click lands on the sprite the pixel shows.
TEST_F(ScaledDesktopTest, AClickAtAnEdgePixelLandsOnTheSpriteDrawnThere)
{
    stage.show("Sampler");
    // At 1.5 a pixel is 10 twips: imgStretch covers pixels 37.5 to 43.5, drawn as 38 to 43 (6
    // wide), and cmdGo covers 45 to 60 (15 wide).
    ASSERT_EQ(Painter::rectangle(window().imgStretch, 1.5), (PixelRect { 38, 0, 6, 6 }));
    ASSERT_EQ(Painter::rectangle(window().cmdGo, 1.5), (PixelRect { 45, 0, 15, 15 }));
    struct Case {
        int x;
        int picture_clicks;
        int clicks;
    };
    // Pixel 37's centre maps to just under 375, left of imgStretch; pixel 43's to just under 435,
    // inside it; pixel 44's to 445, in the gap before cmdGo.
    for (Case const c : { Case { 37, 0, 0 }, Case { 38, 1, 0 }, Case { 43, 1, 0 }, Case { 44, 0, 0 }, Case { 45, 0, 1 },
             Case { 59, 0, 1 } }) {
        int const pictures_before = window().picture_clicks;
        int const clicks_before = window().clicks;
        click("Sampler", c.x, 1);
        EXPECT_EQ(window().picture_clicks - pictures_before, c.picture_clicks) << "pixel " << c.x;
        EXPECT_EQ(window().clicks - clicks_before, c.clicks) << "pixel " << c.x;
    }
}

TEST_F(ScaledDesktopTest, PixelCentresMapBackToTwips)
{
    // Pixel 0's centre is 0.5 pixel, 5 twips, returned as the double just below 5.0; pixel 43's,
    // 435, likewise lands just below, so a centre on an edge belongs to the sprite drawn on that
    // pixel.
    EXPECT_EQ(twips_of(0, 1.5), std::nextafter(5.0, 0.0));
    EXPECT_NEAR(twips_of(43, 1.5), 435, 1e-9);
    EXPECT_LT(twips_of(43, 1.5), 435);
    int width = 0;
    int height = 0;
    stage.show("Sampler");
    SDL_GetWindowSize(SDL_GetWindowFromID(id()), &width, &height);
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 30);
}

TEST_F(DesktopTest, AtScaleOnePixelCentresAreFifteenTwipsApart)
{
    // At scale 1 the centres fall on half twips (0.5 times 15 is 7.5, 43.5 times 15 is 652.5),
    // never on an edge, and come back exact.
    EXPECT_EQ(twips_of(0, 1), 7.5);
    EXPECT_EQ(twips_of(43, 1), 652.5);
}

} // namespace
} // namespace tolvane
