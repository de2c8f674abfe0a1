#include "bench/Unheard.h"
#include "boxset/BoxSet.h"
#include "boxset/Games.h"
#include "desktop/Desktop.h"
#include "desktop/DesktopFonts.h"
#include "draw/Fonts.h"
#include "draw/Pictures.h"
#include "play/Journal.h"
#include "play/PlaySession.h"
#include "stage/Clock.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace tolvane::bench {
namespace {

// SDL's dummy video driver: real SDL windows and surfaces, without a screen.
class DummyVideo {
public:
    DummyVideo()
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(
                std::string("the key-to-screen benchmark needs SDL's dummy video: ") + SDL_GetError());
    }
    ~DummyVideo() { SDL_Quit(); }
    DummyVideo(DummyVideo const&) = delete;
    DummyVideo& operator=(DummyVideo const&) = delete;
};

// A key to the road board, through a whole round of the play session on the desktop, until the
// frog's move is painted and put on the window: the player's input rules, the journal's timing,
// the sound's rules, the damage found and painted. The session's clock stands still, so no tick
// falls due and only the key's own work is measured; the frog hops up and back down. Recorded,
// each key is also written to the journal's file before the round ends.
void key_to_screen(benchmark::State& state, bool recorded)
{
    DummyVideo const video;
    Pictures pictures(std::cerr);
    std::string error;
    std::unique_ptr<Fonts> const fonts = open_desktop_fonts(error);
    if (!fonts)
        throw std::runtime_error("the key-to-screen benchmark needs the desktop's fonts: " + error);
    VirtualClock clock;
    Desktop desktop(pictures, *fonts, WindowScale { .chosen = 1, .fit_work_area = false });
    Unheard sound;
    std::FILE* const file = std::tmpfile();
    std::unique_ptr<Journal> journal = recorded ? std::make_unique<Journal>(fileno(file), "bench", "bench") : nullptr;
    PlaySession session({ .clock = clock, .screen = desktop, .sound = sound }, { box_set_sounds(), box_set_keys() },
        std::move(journal), false);
    desktop.attach(session.stage(), session.player());
    session.start(add_box_set_windows, startup_window);
    session.stage().show("Pondleap1");
    Window& board = session.stage().load("Pondleap1");
    session.begin_round();
    session.end_round();
    constexpr int up = 38;
    constexpr int down = 40;
    int key = up;
    std::uint64_t const revision = board.revision();
    for (auto _ : state) {
        session.begin_round();
        session.player().key_down(&board, { .code = key });
        session.end_round();
        key = key == up ? down : up;
    }
    // Each key changes the board: were the keys dropped, nothing would be painted.
    state.counters["changes_per_key"]
        = benchmark::Counter(static_cast<double>(board.revision() - revision), benchmark::Counter::kAvgIterations);
    std::fclose(file);
}

void BM_KeyToScreen_Pondleap1(benchmark::State& state) { key_to_screen(state, false); }
void BM_KeyToScreen_Pondleap1_Recorded(benchmark::State& state) { key_to_screen(state, true); }

BENCHMARK(BM_KeyToScreen_Pondleap1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyToScreen_Pondleap1_Recorded)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tolvane::bench
