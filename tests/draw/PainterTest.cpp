#include "draw/Painter.h"
#include "tests/support/Sampler.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

using testing::px;
using testing::Sampler;

constexpr std::uint32_t red = 0xFFFF0000u;
constexpr std::uint32_t green = 0xFF00FF00u;
constexpr std::uint32_t blue = 0xFF0000FFu;
constexpr std::uint32_t white = 0xFFFFFFFFu;
constexpr std::uint32_t black = 0xFF000000u;
constexpr std::uint32_t grey = 0xFF808080u;
constexpr std::uint32_t yellow = 0xFFFFFF00u;

class PainterTest : public ::testing::Test {
protected:
    PainterTest()
    {
        stage.add_window("Sampler", [](Stage& s) { return std::make_unique<Sampler>(s); });
    }

    Canvas paint(PixelRect area = { 0, 0, 40, 20 }, ButtonLook look = {})
    {
        Canvas canvas(40, 20);
        painter.paint(window(), canvas, area, look);
        return canvas;
    }
    Sampler& window() { return static_cast<Sampler&>(stage.load("Sampler")); }

    VirtualClock clock;
    Stage stage { clock };
    testing::TestPictures pictures;
    Painter painter { pictures.pictures(), testing::test_fonts(), 1 };
};

struct PixelCase {
    char const* story;
    int x, y;
    std::uint32_t expected;
};

TEST_F(PainterTest, EverySpriteKindIsDrawnInStoredOrder)
{
    Canvas const canvas = paint();
    for (PixelCase c : {
             PixelCase { "the window's picture at its own size", 0, 0, red },
             PixelCase { "its transparent pixel shows the back colour", 1, 1, blue },
             PixelCase { "the back colour beyond the picture", 5, 5, blue },
             PixelCase { "a hidden image draws nothing", 3, 3, blue },
             PixelCase { "a solid shape's border", 0, 10, black },
             PixelCase { "a solid shape's fill", 3, 15, red },
             PixelCase { "an earlier sprite lies on top", 7, 15, red },
             PixelCase { "a label's background", 12, 15, green },
             PixelCase { "a wide border lies inside the shape", 16, 5, white },
             PixelCase { "a shape without fill shows what is beneath", 20, 5, blue },
             PixelCase { "an opaque shape shows its back colour", 20, 15, grey },
             PixelCase { "a stretched picture, top left", 25, 0, red },
             PixelCase { "a stretched picture, top right", 28, 1, green },
             PixelCase { "a stretched picture, bottom left", 26, 3, white },
             PixelCase { "transparency of a stretched picture", 27, 2, blue },
             PixelCase { "an unstretched picture at its own size", 26, 10, green },
             PixelCase { "and nothing beyond it", 28, 10, blue },
             PixelCase { "a button lies above every other sprite", 35, 5, yellow },
         })
        EXPECT_EQ(canvas.pixel(c.x, c.y), c.expected) << c.story;
}

TEST_F(PainterTest, OnlyTheAreaAskedForIsPainted)
{
    Canvas canvas(40, 20);
    canvas.fill(canvas.bounds(), 0x00000000);
    painter.paint(window(), canvas, { 20, 10, 5, 5 }, {});
    EXPECT_EQ(canvas.pixel(20, 15), black);
    EXPECT_EQ(canvas.pixel(20, 12), grey);
    EXPECT_EQ(canvas.pixel(12, 15), black);
}

TEST_F(PainterTest, MovedAndHiddenSpritesAreDrawnWhereTheyAreNow)
{
    window().shpOpaque.Left = 35 * px;
    window().imgHidden.Visible = true;
    window().cmdGo.Visible = false;
    Canvas const canvas = paint();
    EXPECT_EQ(canvas.pixel(38, 15), grey) << "a shape moved partly off the window";
    EXPECT_EQ(canvas.pixel(20, 15), blue) << "the place it left";
    EXPECT_EQ(canvas.pixel(3, 3), red) << "an image shown";
    EXPECT_EQ(canvas.pixel(35, 5), red) << "a hidden button shows the image beneath";
}

TEST_F(PainterTest, TwipsRoundToTheNearestPixel)
{
    struct Case {
        double twips;
        int pixels;
    };
    for (Case c : { Case { 0, 0 }, Case { 7, 0 }, Case { 7.5, 1 }, Case { 15, 1 }, Case { -7.4, 0 }, Case { -8, -1 },
             Case { 4680, 312 }, Case { 1e30, 1 << 24 }, Case { -1e30, -(1 << 24) } })
        EXPECT_EQ(Painter::to_pixels(c.twips, 1), c.pixels) << c.twips;
}

TEST_F(PainterTest, UnstretchedPictureSetsTheAreaItCovers)
{
    EXPECT_EQ(painter.area(window().imgNatural), (PixelRect { 25, 10, 2, 2 }));
    EXPECT_EQ(painter.area(window().imgStretch), (PixelRect { 25, 0, 4, 4 }));
}

TEST_F(PainterTest, FocusedButtonOfTheActiveWindowShowsItsFocus)
{
    stage.show("Sampler");
    ASSERT_EQ(window().focus(), &window().cmdGo);
    Canvas const active = paint({ 0, 0, 40, 20 }, { .active = true });
    Canvas const inactive = paint({ 0, 0, 40, 20 }, { .active = false });
    EXPECT_EQ(active.pixel(30, 0), black) << "the focused button's outer frame";
    EXPECT_NE(inactive.pixel(30, 0), black);
}

TEST_F(PainterTest, AButtonHeldDownSinks)
{
    Canvas const up = paint();
    Canvas const down = paint({ 0, 0, 40, 20 }, { .pressed = &window().cmdGo });
    EXPECT_EQ(up.pixel(30, 0), white) << "a raised button is lit on its top-left edge";
    EXPECT_NE(down.pixel(30, 0), white);
}

// The keyboard's mark is a ring two pixels wide just outside what it marks, black then white, so
// that it shows on the blue window as on the white picture; the marked picture's own pixels stay.
TEST_F(PainterTest, TheMarkRingsWhatItMarksAndLeavesItsPixels)
{
    Canvas const plain = paint();
    Canvas const marked = paint({ 0, 0, 40, 20 }, { .marked = &window().imgNatural });
    EXPECT_EQ(marked.pixel(23, 12), black) << "the ring's outer line";
    EXPECT_EQ(marked.pixel(24, 12), white) << "its inner line";
    EXPECT_EQ(marked.pixel(27, 12), white) << "on the right, the inner line";
    EXPECT_EQ(marked.pixel(28, 12), black) << "then the outer";
    for (int y = 10; y < 12; ++y)
        for (int x = 25; x < 27; ++x)
            EXPECT_EQ(marked.pixel(x, y), plain.pixel(x, y)) << "the picture's pixel " << x << "," << y;
    EXPECT_EQ(marked.pixel(22, 12), plain.pixel(22, 12)) << "nothing beyond the ring";
}

// A pause dims the window to half and says so on a panel in the middle; a notice stands on the
// same panel, the window left as it is.
TEST_F(PainterTest, WhatTheBoxSetSaysStandsOverTheWindow)
{
    class Plain final : public Window {
    public:
        explicit Plain(Stage& stage)
            : Window(stage,
                { .name = "Plain", .client_width = 300 * px, .client_height = 200 * px, .BackColor = 0x00FF0000 })
        {
            store({});
        }
    };
    stage.add_window("Plain", [](Stage& s) { return std::make_unique<Plain>(s); });
    auto paint_plain = [&](ButtonLook look) {
        Canvas canvas(300, 200);
        painter.paint(stage.load("Plain"), canvas, canvas.bounds(), look);
        return canvas;
    };
    Canvas const plain = paint_plain({});
    Canvas const paused = paint_plain({ .paused = true });
    Canvas const told = paint_plain({ .notice = "Sound off" });
    EXPECT_EQ(plain.pixel(5, 5), blue);
    EXPECT_EQ(paused.pixel(5, 5), 0xFF00007Fu) << "the blue window dimmed to half";
    EXPECT_EQ(told.pixel(5, 5), blue) << "a notice dims nothing";
    for (Canvas const* said : { &paused, &told })
        EXPECT_EQ(said->pixel(60, 100), pixel_of(colours::ButtonFace)) << "the panel in the middle";
    EXPECT_EQ(plain.pixel(60, 100), blue);
}

TEST_F(PainterTest, MissingPictureDrawsNothingAndIsToldOnce)
{
    pictures.pictures().find("test/none");
    pictures.pictures().find("test/none");
    std::string const warnings = pictures.warnings();
    EXPECT_NE(warnings.find("test/none"), std::string::npos);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
}

} // namespace
} // namespace tolvane
