#include "assets/BuiltInSounds.h"
#include "boxset/BoxSet.h"
#include "boxset/Games.h"
#include "stage/Clock.h"
#include "stage/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tolvane {
namespace {

constexpr int twips_a_pixel = 15;

// What a game's registration says of its windows holds of the windows themselves: each is made
// under its own name, and the widest is as wide as the registration says. The launcher's pages
// stand in one row of places, each naming a picture and words of the launcher and a window of
// the game it opens.
TEST(Registration, EachGameIsDeclaredAsItsWindowsAre)
{
    VirtualClock clock;
    Stage stage(clock);
    add_box_set_windows(stage);
    std::set<int> places;
    int widest = stage.load("Mainform").client_width() / twips_a_pixel;
    for (GameRegistration const& game : box_set_games()) {
        int game_widest = 0;
        bool opens_its_own = false;
        for (WindowRegistration const& registered : game.windows) {
            Window const& window = stage.load(registered.name);
            EXPECT_EQ(window.name(), registered.name) << game.name;
            game_widest = std::max(game_widest, window.client_width() / twips_a_pixel);
            opens_its_own = opens_its_own || registered.name == game.page.opens;
        }
        EXPECT_EQ(game.widest_window, game_widest) << game.name;
        EXPECT_TRUE(opens_its_own) << game.name << "'s launcher page opens " << game.page.opens;
        EXPECT_TRUE(places.insert(game.page.place).second) << game.name << " shares place " << game.page.place;
        widest = std::max(widest, game_widest);
    }
    EXPECT_EQ(*places.begin(), 0);
    EXPECT_EQ(*places.rbegin(), static_cast<int>(places.size()) - 1);
    EXPECT_EQ(widest_box_set_window(), widest);
}

// Every cue is heard, and every loop but the climb, which raises the rotor; each sound a
// registration names is built in.
TEST(Registration, EveryCueAndLoopHasItsSound)
{
    SoundTable const sounds = box_set_sounds();
    std::set<Cue> cues;
    for (CueSound const& cue : sounds.cues) {
        cues.insert(cue.cue);
        EXPECT_FALSE(built_in_sound(cue.sound).empty()) << cue.sound;
    }
    EXPECT_EQ(cues.size(), static_cast<std::size_t>(cue_count));
    std::set<Loop> loops;
    for (LoopSound const& loop : sounds.loops) {
        loops.insert(loop.loop);
        if (loop.raised_by)
            loops.insert(*loop.raised_by);
        EXPECT_FALSE(built_in_sound(loop.sound).empty()) << loop.sound;
        EXPECT_EQ(built_in_sound(loop.raised_sound).empty(), !loop.raised_by) << loop.sound;
    }
    EXPECT_EQ(loops.size(), static_cast<std::size_t>(loop_count));
}

} // namespace
} // namespace tolvane
