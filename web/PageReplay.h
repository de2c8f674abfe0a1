#pragma once

#include "play/PlaySession.h"
#include "play/ScriptedPlay.h"
#include "script/Script.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

namespace tolvane {

// A script or journal played on the page's session instead of the player, by the runner that
// plays it for `tolvane-script` and `tolvane --replay`. A page cannot wait, so the replay goes in
// steps: each plays the lines whose moments have come and says when the next one is due, and the
// page comes back then. Between steps the page paints, sounds, and takes its own controls: the
// Pause button and key hold the replay, Ctrl+M and the Sound button mute it, and the player's keys,
// clicks and pads reach nothing (ScriptedPlay). A close box, or the page's Stop, stops it.
class PageReplay {
public:
    // Why the script cannot be replayed, as the runner says it ("line N: ..."), or nothing. The
    // whole script is played first on a stage of its own without a display, as `tolvane-script`
    // plays it, so that a wrong line is found before anything on the page changes.
    static std::optional<std::string> refusal(std::string const& script, std::string_view name);

    // Replays `script`, named `name`, on the session as it has just started; `speed` as
    // ScriptedPlay takes it. The page hears that it plays, and later how it ended.
    PageReplay(PlaySession& session, std::string script, std::string name, double speed);
    PageReplay(PageReplay const&) = delete;
    PageReplay& operator=(PageReplay const&) = delete;

    // Plays what is due, for a few milliseconds at most so that the page keeps answering, and
    // returns when the next step is due on the session's clock; nothing once the replay is over.
    std::optional<std::int64_t> step();
    // The player stopped the replay from the page; the windows stay as they are.
    void stop();
    void set_speed(double speed) { m_play.set_speed(speed); }
    bool over() const { return m_over; }
    // The script replayed, which is all the record a replay has.
    std::string const& script() const { return m_script; }

private:
    // The script as a stream: the text the page handed over, read in place. The reader only
    // reads a get area, so the text is never written.
    class Text final : public std::streambuf {
    public:
        explicit Text(std::string_view text)
        {
            char* const begin = const_cast<char*>(text.data());
            setg(begin, begin, begin + text.size());
        }
    };

    // Thrown by the pace when the replay is to stop: the way out of the runner, as on the desktop.
    struct Stopped {
        std::string_view why;
    };

    // The time commands' pace: a moment that has not come yet, or a step that has gone on long
    // enough, breaks off the runner, which goes on at the next step.
    class StepPace final : public Pace {
    public:
        explicit StepPace(ScriptedPlay& play)
            : m_play(play)
        { }
        void begin_step();
        void wait_until(std::int64_t moment_us) override;
        std::int64_t wake_us() const { return m_wake_us; }

    private:
        static constexpr std::int64_t longest_step_us = 8000;
        ScriptedPlay& m_play;
        std::int64_t m_step_began_us = 0;
        std::int64_t m_wake_us = 0;
    };

    void finish(int status);
    void finish_stopped(std::string_view why);
    std::string state_compared() const;
    std::string notes() const;

    std::string m_script;
    std::string m_name;
    Text m_text;
    std::istream m_in;
    std::ostringstream m_said; // what the runner writes on its standard error
    ScriptedPlay m_play;
    StepPace m_pace;
    ScriptRunner m_runner;
    ScriptRun m_run;
    bool m_over = false;
};

} // namespace tolvane
