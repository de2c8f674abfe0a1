#include "boxset/BoxSet.h"
#include "boxset/Games.h"
#include "cli/CommandLine.h"
#include "cli/Version.h"
#include "desktop/Platform.h"
#include "desktop/ReplayScript.h"
#include "desktop/Session.h"
#include "play/Journal.h"
#include "play/Scale.h"
#include "play/ScriptedPlay.h"
#include "script/Script.h"
#include "script/ScriptFile.h"
#include "script/State.h"
#include "system/System.h"

#include <array>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The design's program takes no arguments; these options are the desktop's additions, and without
// any the box set plays exactly as designed.
constexpr std::array options {
    tolvane::help_option,
    tolvane::version_option,
    tolvane::Option { "--record", "FILE", "write the journal of the session to FILE, a script that replays it" },
    tolvane::Option { "--replay", "FILE", "play the script or journal FILE on the windows; your own input is ignored" },
    tolvane::Option { "--speed", "X", "with --replay, let time pass X times as fast (0.01 to 1000, default 1)" },
    tolvane::Option { "--mute", "", "start with sound off (Ctrl+M turns it on and off)" },
    tolvane::Option { "--scale", "F", "draw the windows F times as large (0.5 to 4; default: the desktop's own)" },
};

constexpr tolvane::Program tolvane_program {
    .name = "tolvane",
    .operands = {},
    .summary = "Plays the Tolvane box set: three small arcade games, each in windows of its own.",
    .options = options,
    .epilogue = "Playing: the arrow keys move the frog and the cannon, Space fires, and in\n"
                "Skyhaul a held mouse button, Space or Up climbs. Enter or Space opens the game\n"
                "the launcher shows, Left and Right turn its page. Tab moves a mark among what\n"
                "a window offers to click and Enter clicks it; on the road board Enter clicks\n"
                "Reset. The Pause key pauses the whole box set and resumes it. Ctrl+M turns\n"
                "sound off and on in every window, and the choice is kept for the next run. A\n"
                "run plays one game; closing the last window ends the box set.\n",
    .manual_page = "tolvane(6)",
};

// A message may hold what the user typed, such as a file's name: it is escaped for the terminal.
int refuse(std::string const& message)
{
    tolvane::tell_failure("tolvane: " + tolvane::escaped(message));
    return 2;
}

// The scale given, checked already by `play`; none leaves it to the desktop.
std::optional<double> chosen_scale(tolvane::CommandLine const& command_line)
{
    auto const text = command_line.value("--scale");
    return text ? tolvane::scale_of(*text) : std::nullopt;
}

// The journal is opened once the display is, before any window: a file that cannot be written is
// said at once, and one that a program that could not start would only have emptied is left alone.
int record(tolvane::CommandLine const& command_line)
{
    tolvane::Session session;
    session.rules = { tolvane::box_set_sounds(), tolvane::box_set_keys() };
    session.scale = chosen_scale(command_line);
    session.muted = command_line.has("--mute");
    if (auto const path = command_line.value("--record"))
        session.open_journal = [path = *path](std::string& error) {
            return tolvane::Journal::open(path, tolvane::project_version, error);
        };
    session.state = [](tolvane::Stage const& stage) { return tolvane::dump_state(stage); };
    return tolvane::play_on_desktop(tolvane::add_box_set_windows, tolvane::startup_window, session);
}

std::optional<double> speed_of(std::string const& text)
{
    auto const speed = tolvane::number_of(text);
    if (!speed || !tolvane::ScriptedPlay::takes_speed(*speed))
        return std::nullopt;
    return speed;
}

// The script's time commands wait on the real windows.
class DesktopPace final : public tolvane::Pace {
public:
    explicit DesktopPace(tolvane::Replay& replay)
        : m_replay(replay)
    { }
    void wait_until(std::int64_t moment_us) override { m_replay.wait_until(moment_us); }

private:
    tolvane::Replay& m_replay;
};

// The script to replay, opened before any window so that one that cannot be read (a folder among
// them) is said at once: standard input for "-", as for tolvane-script, else the file. Its
// descriptor, or -1 with the reason in `error`.
int open_script(std::string const& path, std::string& error)
{
    return path == "-" ? STDIN_FILENO : tolvane::open_to_read(tolvane::path_from_utf8(path), error);
}

int replay(tolvane::CommandLine const& command_line, std::string const& path)
{
    double speed = 1;
    if (auto const text = command_line.value("--speed")) {
        auto const given = speed_of(*text);
        if (!given)
            return refuse("bad --speed " + tolvane::quoted(*text) + ": expected a number from 0.01 to 1000");
        speed = *given;
    }
    std::string error;
    int const script = open_script(path, error);
    std::string const name = path == "-" ? "standard input" : path;
    if (script < 0)
        return refuse(name + ": " + error);
    tolvane::Session session;
    session.rules = { tolvane::box_set_sounds(), tolvane::box_set_keys() };
    session.scale = chosen_scale(command_line);
    session.muted = command_line.has("--mute");
    session.replay = [&](tolvane::Replay& on_desktop) {
        DesktopPace pace(on_desktop);
        tolvane::ReplayScript lines(script, on_desktop);
        std::istream in(&lines);
        tolvane::ScriptRunner runner(on_desktop.stage(), on_desktop.clock(), pace);
        runner.answer_each_line(!tolvane::is_a_file(STDOUT_FILENO));
        if (tolvane::standard_error_seen())
            return runner.run(in, std::cout, std::cerr, name);
        // Said where the user sees it: a journal dropped on the program that it cannot play.
        std::ostringstream said;
        int const status = runner.run(in, std::cout, said, name);
        if (!said.str().empty())
            tolvane::tell_failure(said.str().substr(0, said.str().find_last_not_of('\n') + 1));
        return status;
    };
    session.speed = speed;
    return tolvane::play_on_desktop(tolvane::add_box_set_windows, tolvane::startup_window, session);
}

int play(tolvane::CommandLine const& command_line)
{
    auto const script = command_line.value("--replay");
    if (script && command_line.has("--record"))
        return refuse("--record and --replay cannot be used together: a replay is recorded already");
    if (!script && command_line.has("--speed"))
        return refuse("--speed goes with --replay");
    if (auto const scale = command_line.value("--scale"); scale && !tolvane::scale_of(*scale))
        return refuse("bad --scale " + tolvane::quoted(*scale) + ": expected a number from 0.5 to 4");
    return script ? replay(command_line, *script) : record(command_line);
}

} // namespace

int main(int argc, char** argv)
{
    // A reader of the journal or of a replay's answers that went away makes a write fail, which
    // the program reports and plays on past.
    tolvane::survive_broken_pipes();
    tolvane::attach_to_the_starting_console();
    auto const parsed = tolvane::parse_command_line(tolvane_program, argc, argv);
    if (!parsed.command_line)
        return parsed.exit_status;
    return play(*parsed.command_line);
}
