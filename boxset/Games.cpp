#include "boxset/Games.h"

#include "aliens/Starbreach1.h"
#include "helicopter/Helicoptergame.h"
#include "results/Pondleap4.h"
#include "results/Pondleap5.h"
#include "results/Starbreach2.h"
#include "results/Starbreach3.h"
#include "roadcross/Pondleap1.h"
#include "roadcross/Pondleap2.h"
#include "roadcross/Pondleap3.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tolvane {

namespace {

template <typename W> std::unique_ptr<Window> make(Stage& stage) { return std::make_unique<W>(stage); }

constexpr std::array pondleap_windows { WindowRegistration { "Pondleap1", make<Pondleap1> },
    WindowRegistration { "Pondleap2", make<Pondleap2> }, WindowRegistration { "Pondleap3", make<Pondleap3> },
    WindowRegistration { "Pondleap4", make<Pondleap4> }, WindowRegistration { "Pondleap5", make<Pondleap5> } };

constexpr std::array starbreach_windows { WindowRegistration { "Starbreach1", make<Starbreach1> },
    WindowRegistration { "Starbreach2", make<Starbreach2> }, WindowRegistration { "Starbreach3", make<Starbreach3> } };

constexpr std::array skyhaul_windows { WindowRegistration { "Helicoptergame", make<Helicoptergame> } };

// A result window sounds its phrase once, when it first shows: both games with result windows
// have them.
constexpr CueSound you_win { Cue::YouWin, "YouWin" };
constexpr CueSound game_over { Cue::GameOver, "GameOver" };

// A hop waits for the last one to end, so a held arrow key never stacks hops.
constexpr std::array pondleap_cues { CueSound { Cue::Hop, "Hop", true }, CueSound { Cue::Splat, "Splat" },
    CueSound { Cue::TimeUp, "TimeUp" }, CueSound { Cue::Reset, "Reset" }, CueSound { Cue::Trophy, "Trophy" }, you_win,
    game_over };
constexpr std::array pondleap_loops { LoopSound { Loop::Traffic, "Traffic" } };

// The shield, which a missile crossing the boss sounds on every tick, waits for itself too.
constexpr std::array starbreach_cues { CueSound { Cue::Launch, "Launch" }, CueSound { Cue::AlienDown, "AlienDown" },
    CueSound { Cue::Shield, "Shield", true }, CueSound { Cue::BossDown, "BossDown" },
    CueSound { Cue::BombReleased, "BombReleased" }, CueSound { Cue::CannonStruck, "CannonStruck" }, you_win,
    game_over };

constexpr std::array skyhaul_cues { CueSound { Cue::Pickup, "Pickup" }, CueSound { Cue::LowFuel, "LowFuel" },
    CueSound { Cue::FlightOver, "FlightOver" } };
// The rotor turns on its higher, faster loop while the climb is held.
constexpr std::array skyhaul_loops { LoopSound { Loop::Rotor, "Rotor", Loop::Climb, "RotorClimb" } };

// Enter clicks the board's Reset button while it is shown; the board's own keys pass Enter over.
constexpr std::array pondleap_key_clicks { KeyClick { 13, "cmdReset" } };
constexpr std::array pondleap_keys { WindowKeys { .window = "Pondleap1", .clicks = pondleap_key_clicks } };

// Space or the Up arrow, held, holds the mouse button that makes the helicopter climb.
constexpr std::array skyhaul_climb_keys { 32, 38 };
constexpr std::array skyhaul_keys { WindowKeys { .window = "Helicoptergame", .holds = skyhaul_climb_keys } };

// The launcher's arrow keys turn its page as its arrow pictures do.
constexpr std::array launcher_key_clicks { KeyClick { 37, "Image1" }, KeyClick { 39, "Image2" } };
constexpr WindowKeys launcher_keys { .window = "Mainform", .clicks = launcher_key_clicks };

constexpr std::array games {
    GameRegistration { .name = "Pondleap",
        .windows = pondleap_windows,
        .page = { .place = 1, .picture = "imgpondleap", .words = "pondleaplabel", .opens = "Pondleap2" },
        .cues = pondleap_cues,
        .loops = pondleap_loops,
        .keys = pondleap_keys,
        .widest_window = 722 },
    GameRegistration { .name = "Starbreach",
        .windows = starbreach_windows,
        .page = { .place = 0, .picture = "imgstarbreach", .words = "lblspace", .opens = "Starbreach1" },
        .cues = starbreach_cues,
        .loops = {},
        .keys = {},
        .widest_window = 784 },
    GameRegistration { .name = "Skyhaul",
        .windows = skyhaul_windows,
        .page = { .place = 2, .picture = "ImgCopter", .words = "lblheli", .opens = "Helicoptergame" },
        .cues = skyhaul_cues,
        .loops = skyhaul_loops,
        .keys = skyhaul_keys,
        .widest_window = 671 },
};

// One kind of sound of every game, in the games' order.
template <typename Sound> std::vector<Sound> gathered(std::span<Sound const> GameRegistration::*sounds)
{
    std::vector<Sound> all;
    for (GameRegistration const& game : games)
        all.insert(all.end(), (game.*sounds).begin(), (game.*sounds).end());
    return all;
}

// The launcher's own width, in pixels of the design.
constexpr int launcher_width = 758;

} // namespace

std::span<GameRegistration const> box_set_games() { return games; }

SoundTable box_set_sounds()
{
    static std::vector<CueSound> const cues = gathered(&GameRegistration::cues);
    static std::vector<LoopSound> const loops = gathered(&GameRegistration::loops);
    return { cues, loops };
}

KeyTable box_set_keys()
{
    static std::vector<WindowKeys> const keys = [] {
        std::vector<WindowKeys> all { launcher_keys };
        std::vector<WindowKeys> const games_keys = gathered(&GameRegistration::keys);
        all.insert(all.end(), games_keys.begin(), games_keys.end());
        return all;
    }();
    return { keys };
}

int widest_box_set_window()
{
    int widest = launcher_width;
    for (GameRegistration const& game : games)
        widest = std::max(widest, game.widest_window);
    return widest;
}

} // namespace tolvane
