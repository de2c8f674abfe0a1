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

namespace tolvane {

namespace {

template <typename W> std::unique_ptr<Window> make(Stage& stage) { return std::make_unique<W>(stage); }

constexpr std::array pondleap_windows { WindowRegistration { "Pondleap1", make<Pondleap1> },
    WindowRegistration { "Pondleap2", make<Pondleap2> }, WindowRegistration { "Pondleap3", make<Pondleap3> },
    WindowRegistration { "Pondleap4", make<Pondleap4> }, WindowRegistration { "Pondleap5", make<Pondleap5> } };

constexpr std::array starbreach_windows { WindowRegistration { "Starbreach1", make<Starbreach1> },
    WindowRegistration { "Starbreach2", make<Starbreach2> }, WindowRegistration { "Starbreach3", make<Starbreach3> } };

constexpr std::array skyhaul_windows { WindowRegistration { "Helicoptergame", make<Helicoptergame> } };

constexpr std::array games {
    GameRegistration { .name = "Pondleap",
        .windows = pondleap_windows,
        .page = { .place = 1, .picture = "imgpondleap", .words = "pondleaplabel", .opens = "Pondleap2" },
        .widest_window = 722 },
    GameRegistration { .name = "Starbreach",
        .windows = starbreach_windows,
        .page = { .place = 0, .picture = "imgstarbreach", .words = "lblspace", .opens = "Starbreach1" },
        .widest_window = 784 },
    GameRegistration { .name = "Skyhaul",
        .windows = skyhaul_windows,
        .page = { .place = 2, .picture = "ImgCopter", .words = "lblheli", .opens = "Helicoptergame" },
        .widest_window = 671 },
};

// The launcher's own width, in pixels of the design.
constexpr int launcher_width = 758;

} // namespace

std::span<GameRegistration const> box_set_games() { return games; }

int widest_box_set_window()
{
    int widest = launcher_width;
    for (GameRegistration const& game : games)
        widest = std::max(widest, game.widest_window);
    return widest;
}

} // namespace tolvane
