#include "web/PageReplay.h"

#include "cli/Quoting.h"
#include "script/State.h"
#include "web/PageScript.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace tolvane {

namespace {

// What `print` and `dump` write when nobody reads it: the check of a script before its replay.
class Nowhere final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// The runner's messages, one line each on its standard error, as one line of the page.
std::string lines_of(std::string const& said)
{
    std::string line;
    for (char const& c : said) {
        if (c != '\n')
            line += c;
        else if (&c != &said.back())
            line += "; ";
    }
    return line;
}

std::string speed_text(double speed)
{
    char text[32];
    std::snprintf(text, sizeof text, "%gx", speed);
    return text;
}

} // namespace

std::optional<std::string> PageReplay::refusal(std::string const& script, std::string_view name)
{
    Text text(script);
    std::istream in(&text);
    Nowhere nowhere;
    std::ostream out(&nowhere);
    std::ostringstream said;
    ScriptRunner runner;
    if (runner.run(in, out, said, name) == 0)
        return std::nullopt;
    return lines_of(said.str());
}

PageReplay::PageReplay(PlaySession& session, std::string script, std::string name, double speed)
    : m_script(std::move(script))
    , m_name(escaped(name))
    , m_text(m_script)
    , m_in(&m_text)
    , m_play(session, speed)
    , m_pace(m_play)
    , m_runner(m_play.stage(), m_play.clock(), m_pace)
    , m_run(m_runner, m_in, std::cout, m_said, m_name)
{
    page_show_replay(true, false, ("Replaying " + m_name + " at " + speed_text(speed) + ".").c_str());
}

void PageReplay::StepPace::begin_step() { m_step_began_us = m_play.real_us(); }

// The desktop's replay stops where time would pass with no window shown; so does the page's.
void PageReplay::StepPace::wait_until(std::int64_t moment_us)
{
    if (m_play.closed())
        throw Stopped { "a window was closed" };
    if (m_play.nothing_shown())
        throw Stopped { "no window is shown" };
    std::int64_t const now = m_play.real_us();
    double const left_us = m_play.left_us(moment_us);
    if (left_us > 0) {
        m_wake_us = now + static_cast<std::int64_t>(std::ceil(left_us));
        throw NotYet {};
    }
    if (now - m_step_began_us >= longest_step_us) {
        m_wake_us = now;
        throw NotYet {};
    }
}

std::optional<std::int64_t> PageReplay::step()
{
    if (m_over)
        return std::nullopt;
    if (m_play.closed()) {
        finish_stopped("a window was closed");
        return std::nullopt;
    }
    m_pace.begin_step();
    try {
        if (std::optional<int> const status = m_run.go()) {
            finish(*status);
            return std::nullopt;
        }
    } catch (Stopped const& stopped) {
        finish_stopped(stopped.why);
        return std::nullopt;
    }
    return m_pace.wake_us();
}

void PageReplay::stop()
{
    if (!m_over)
        finish_stopped("stopped from the page");
}

void PageReplay::finish(int status)
{
    m_over = true;
    m_play.settle();
    std::string said;
    if (status == 0) {
        said = "The replay of " + m_name + " has ended with it";
        said += state_compared();
        said += '.';
        said += notes();
    } else {
        said = "The replay of " + m_name + " stopped: ";
        said += lines_of(m_said.str());
    }
    page_show_replay(false, false, said.c_str());
}

void PageReplay::finish_stopped(std::string_view why)
{
    m_over = true;
    m_play.settle();
    std::string said = "The replay of " + m_name + " stopped at line " + std::to_string(m_run.line()) + ": ";
    said += why;
    said += '.';
    page_show_replay(false, false, said.c_str());
}

// Whether the windows ended where the journal says the recorded session ended.
std::string PageReplay::state_compared() const
{
    if (m_run.stated().empty())
        return {};
    return dump_state(m_play.stage()) == m_run.stated() ? "; the state is the journal's final state"
                                                        : "; the state differs from the journal's final state";
}

// What the runner said of a journal cut short, after the replay's end.
std::string PageReplay::notes() const
{
    std::string const said = lines_of(m_said.str());
    return said.empty() ? std::string() : " " + said + ".";
}

} // namespace tolvane
