#include "bench/Unheard.h"
#include "boxset/BoxSet.h"
#include "boxset/Games.h"
#include "desktop/Desktop.h"
#include "desktop/DesktopFonts.h"
#include "desktop/EventLoop.h"
#include "desktop/Pads.h"
#include "draw/Fonts.h"
#include "draw/Pictures.h"
#include "play/PlaySession.h"
#include "play/SteadyClock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace tolvane::bench {
namespace {

int reads = 0;

void count_read(void*) { ++reads; }

Uint32 quit_after(Uint32, void*)
{
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

// A named pipe nobody writes to: the device file of a pad that is plugged in and untouched.
class QuietDevice {
public:
    QuietDevice()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "tolvane-pad-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            throw std::runtime_error("the pad benchmark cannot make a folder for its device file");
        m_folder = folder;
        path = (m_folder / "event0").string();
        if (::mkfifo(path.c_str(), 0600) != 0 || (m_writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK)) < 0)
            throw std::runtime_error("the pad benchmark cannot make its device file");
    }
    ~QuietDevice()
    {
        ::close(m_writer);
        std::filesystem::remove_all(m_folder);
    }
    std::string path;

private:
    std::filesystem::path m_folder;
    int m_writer = -1;
};

// How often the desktop's loop reads a pad: the launcher, idle, with a virtual pad plugged in
// and untouched, for one second of the real loop on SDL's dummy video driver. A virtual pad is read whenever SDL reads
// the pads, so its reads are the loop's wake-ups for the pads; the idle launcher without a pad makes none at all.
// Argument 0: the pad has no device file to watch, as SDL's virtual pads have none, and is read
// on the loop's timer; 1: its device file, quiet, is watched, as a real pad's is.
void BM_PadReadsPerSecond_Launcher(benchmark::State& state)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("the pad benchmark needs SDL's dummy video: ") + SDL_GetError());
    Pictures pictures(std::cerr);
    std::string error;
    std::unique_ptr<Fonts> const fonts = open_desktop_fonts(error);
    if (!fonts)
        throw std::runtime_error("the pad benchmark needs the desktop's fonts: " + error);
    {
        SteadyClock clock;
        Desktop desktop(pictures, *fonts, WindowScale { .chosen = 1, .fit_work_area = false });
        Unheard unheard;
        PlaySession session(
            { .clock = clock, .screen = desktop, .sound = unheard }, { .keys = box_set_keys() }, nullptr, false);
        QuietDevice quiet;
        bool const watched = state.range(0) == 1;
        Pads pads(std::cerr, [&](SDL_GameController*) { return watched ? quiet.path : std::string(); });
        desktop.attach(session.stage(), session.player());
        desktop.attach_pads(pads, session.pads());
        session.start(add_box_set_windows, startup_window);
        SDL_VirtualJoystickDesc pad {};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.Update = count_read;
        int const device = SDL_JoystickAttachVirtualEx(&pad);
        SDL_Joystick* joystick = SDL_JoystickOpen(device);
        for (auto _ : state) {
            reads = 0;
            SDL_AddTimer(1000, quit_after, nullptr);
            EventLoop(session, desktop).run();
        }
        state.counters["reads/s"] = reads;
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(device);
    }
    SDL_Quit();
}
BENCHMARK(BM_PadReadsPerSecond_Launcher)
    ->ArgName("watched")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tolvane::bench
