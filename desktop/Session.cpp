#include "desktop/Session.h"

#include "cli/Quoting.h"
#include "desktop/Desktop.h"
#include "desktop/DesktopFonts.h"
#include "desktop/EventLoop.h"
#include "desktop/MixerSound.h"
#include "desktop/Pads.h"
#include "desktop/Platform.h"
#include "desktop/QuietStandardError.h"
#include "desktop/Settings.h"
#include "draw/Fonts.h"
#include "draw/Pictures.h"
#include "play/PlaySession.h"
#include "play/Scale.h"
#include "play/SteadyClock.h"
#include "system/System.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tolvane {

namespace {

int fail(std::string_view message)
{
    tell_failure("tolvane: " + std::string(message));
    return 1;
}

// SDL for as long as the program plays. The window surfaces are drawn in software: the
// renderer SDL would put behind them costs several times the processor for the same pixels.
// Closing windows is the stage's business, so SDL must not turn the last window's close button
// into a quit; a quit then only ever means a signal or the end of the desktop session.
class SdlVideo {
public:
    explicit SdlVideo(char const* driver)
    {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // A click on a window that is not active yet is a click like any other: SDL would drop
        // it, so Start after Help, or Reset while the help window is active, took two clicks.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (driver)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        QuietStandardError const quiet;
        m_ready = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    ~SdlVideo()
    {
        if (m_ready)
            SDL_Quit();
    }
    SdlVideo(SdlVideo const&) = delete;
    SdlVideo& operator=(SdlVideo const&) = delete;

    bool ready() const { return m_ready; }

    // Without a desktop, SDL falls back to drivers that show nothing; the game would then run
    // unseen for ever.
    static bool shows_windows()
    {
        std::string_view const driver = SDL_GetCurrentVideoDriver();
        return driver != "offscreen" && driver != "dummy" && driver != "evdev";
    }

private:
    bool m_ready = false;
};

// The replay ends when its script does, or when the user closes a window or the program is
// asked to quit, which is an ordinary end too.
int play_replay(Session const& session, PlaySession& play, Desktop& desktop)
{
    Replay replay(play, desktop, session.speed);
    try {
        int const status = session.replay(replay);
        replay.settle();
        return status;
    } catch (Replay::Stopped const&) {
        return 0;
    }
}

} // namespace

int play_on_desktop(
    std::function<void(Stage&)> const& add_windows, std::string_view startup_window, Session const& session)
{
    std::optional<DesktopName> const desktop_name = desktop_to_open();
    if (!desktop_name)
        return fail("cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    // Before SDL opens the display, so that SDL keeps this handler and gives it back at shutdown.
    survive_errors_of_gone_windows();
    SdlVideo video(desktop_name->driver);
    if (!video.ready() || !SdlVideo::shows_windows())
        return fail("cannot open display \"" + escaped(desktop_name->display) + "\"");
    // SDL turns SIGINT and SIGTERM into a quit, and a hang-up becomes SIGTERM: each ends the box
    // set with its journal finished.
    end_on_hang_up();
    std::string error;
    std::unique_ptr<Fonts> const fonts = open_desktop_fonts(error);
    if (!fonts)
        return fail(error);
    std::unique_ptr<Journal> journal = session.open_journal ? session.open_journal(error) : nullptr;
    if (session.open_journal && !journal) {
        fail("cannot record: " + error);
        return 2;
    }
    Pictures pictures(std::cerr);
    SteadyClock steady_clock;
    // A scale the player chose on the command line is kept; the desktop's own gives way where a
    // window would not fit the screen.
    Desktop desktop(pictures, *fonts,
        WindowScale { .chosen = session.scale.value_or(desktop_scale()), .fit_work_area = !session.scale });
    MixerSound sound(std::cerr);
    bool const muted = session.muted || read_settings(settings_path(), std::cerr).muted;
    PlaySession play(
        { .clock = steady_clock, .screen = desktop, .sound = sound }, session.rules, std::move(journal), muted);
    desktop.attach(play.stage(), play.player());
    Pads pads(std::cerr);
    desktop.attach_pads(pads, play.pads());
    // The display going away ends the run at once, the journal completed first.
    when_display_lost([&play, &session](std::string const& what) {
        play.finish_stopped(session.state, "the display went away");
        std::cerr << "tolvane: the display went away (" << escaped(what) << ")";
        if (Journal const* journal = play.journal())
            std::cerr << "; the journal " << escaped(journal->name()) << " ends there";
        std::cerr << '\n';
        std::_Exit(exit_display_lost);
    });
    // Ctrl+M's choice is kept for the next run; where it cannot be, it still holds for this one,
    // and the player hears why once.
    play.player().on_mute_changed([told = false](bool now_muted) mutable {
        std::string const trouble = write_settings(settings_path(), Settings { .muted = now_muted });
        if (!trouble.empty() && !std::exchange(told, true))
            std::cerr << "tolvane: Ctrl+M's choice is not kept for the next run: " << trouble << '\n';
    });
    try {
        play.start(add_windows, startup_window);
        if (session.replay)
            return play_replay(session, play, desktop);
        EventLoop(play, desktop, session.observer).run();
    } catch (std::exception const& failure) {
        return fail(failure.what());
    }
    if (Journal const* journal = play.journal()) {
        play.finish(session.state(play.stage()));
        if (!journal->complete()) {
            std::cerr << "tolvane: the journal " << escaped(journal->name()) << " is incomplete ("
                      << escaped(journal->trouble()) << "): it holds the session up to where it stops\n";
            return exit_journal_incomplete;
        }
    }
    return 0;
}

} // namespace tolvane
