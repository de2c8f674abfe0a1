#include "boxset/BoxSet.h"
#include "script/Script.h"
#include "tests/script/PlayedScript.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace tolvane {
namespace {

// A pace that cannot wait, as a web page's: a moment past the time it lets pass breaks the run
// off, and the run is asked again once more time has passed.
class SteppedPace final : public Pace {
public:
    void wait_until(std::int64_t moment_us) override
    {
        if (moment_us > allowed_us) {
            ++broken_off;
            throw NotYet {};
        }
    }
    std::int64_t allowed_us = 0;
    int broken_off = 0;
};

using testing::Played;

// The same script played in steps of `step_us` of the pace's time.
Played stepped(std::string const& script, std::int64_t step_us, int& broken_off)
{
    VirtualClock clock;
    Stage stage(clock);
    add_box_set_windows(stage);
    stage.start(startup_window);
    SteppedPace pace;
    ScriptRunner runner(stage, clock, pace);
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream errors;
    ScriptRun run(runner, in, out, errors, "game.script");
    std::optional<int> status;
    while (!(status = run.go()))
        pace.allowed_us += step_us;
    broken_off = pace.broken_off;
    return { *status, out.str(), errors.str(), runner.dump() };
}

// A run broken off wherever the pace stops it goes on to the very same end: no tick is delivered
// twice, none is lost, a `run` broken off is finished rather than begun again, and late ticks
// after a stall wait for the next time command as ever.
TEST(ScriptRun, BrokenOffByItsPaceItEndsAsARunThatWaits)
{
    std::string const board = "click Mainform imgpondleap\nclick Pondleap2 Image1\n";
    struct Case {
        char const* what;
        std::string script;
    };
    Case const cases[] = {
        { "runs", board + "run 100\nkey 38\nrun 3\nprint program.clock\nrun 250\ndump\n" },
        { "times", board + "at 1000000\nkey 38\nat 1000001\nat 2500000\nprint program.clock\ndump\n" },
        { "a stall", board + "run 10\nstall 900000\nkey 38\nrun 0\nprint program.clock\nrun 5\ndump\n" },
        { "a journal cut short", "# tolvane 0.1.0 journal\n" + board + "at 700000\nkey 38\nat 800000\nkey 3" },
    };
    for (Case const& c : cases) {
        Played const expected = testing::play_script(c.script, "game.script");
        ASSERT_EQ(expected.status, 0) << c.what << ": " << expected.errors;
        for (std::int64_t const step_us : { 1000, 15625, 40000, 333333 }) {
            int broken_off = 0;
            Played const played = stepped(c.script, step_us, broken_off);
            EXPECT_GT(broken_off, 0) << c.what << " in steps of " << step_us;
            EXPECT_EQ(played.status, 0) << c.what << " in steps of " << step_us;
            EXPECT_EQ(played.out, expected.out) << c.what << " in steps of " << step_us;
            EXPECT_EQ(played.errors, expected.errors) << c.what << " in steps of " << step_us;
            EXPECT_EQ(played.state, expected.state) << c.what << " in steps of " << step_us;
        }
    }
}

// What a journal says it ends in: the JSON of its last state line.
TEST(ScriptRun, KeepsTheLastStateLine)
{
    ScriptRunner runner;
    std::istringstream in("# state {\"a\":1}\nrun 1\n# state {\"clock\":15625}\n");
    std::ostringstream out;
    std::ostringstream errors;
    ScriptRun run(runner, in, out, errors, "game.journal");
    EXPECT_EQ(run.go(), 0);
    EXPECT_EQ(run.stated(), "{\"clock\":15625}");
    EXPECT_EQ(run.line(), 3);
}

} // namespace
} // namespace tolvane
