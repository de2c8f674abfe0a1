#include "script/Script.h"
#include "tests/script/PlayedScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

using testing::Played;

Played play(std::string const& script) { return testing::play_script(script, "game.journal"); }

// A journal as the game writes it, with a line of each kind of input, then its state.
std::vector<std::string> const journal_lines {
    "# tolvane 0.1.0 journal",
    "at 15625",
    "press Mainform 5025 3525",
    "release Mainform 5025 3525",
    "at 40000",
    "activate Pondleap2",
    "resize Pondleap2 6000 5000",
    "stall 90000",
    "press Pondleap2 3172.5 3495 2",
    "release Pondleap2 3172.5 3495 2",
    "key 38",
    "close Pondleap2",
};

std::string joined(std::size_t lines, std::string const& then = "")
{
    std::string text;
    for (std::size_t i = 0; i < lines; ++i)
        text += journal_lines[i] + "\n";
    return text + then;
}

// A journal cut inside any of its lines (by a kill, a full disk, a copy cut short) plays its whole
// lines and stops there: the cut line is not played, as a shorter line would be a different
// input ("key 3" for "key 38", a press at 52 for one at 5227.5). Both the cut line and the missing
// state are said on standard error, naming the journal; the status and standard output are those
// of the lines played.
TEST(CutJournal, EachKindOfLineCutShortIsNotPlayed)
{
    Played const whole = play(joined(journal_lines.size(), "# state {}\n"));
    ASSERT_EQ(whole.status, 0) << whole.errors;
    EXPECT_EQ(whole.errors, "") << "a journal with its state is whole";
    for (std::size_t cut = 1; cut < journal_lines.size(); ++cut) {
        std::string const& line = journal_lines[cut];
        for (std::size_t kept : { std::size_t { 1 }, line.size() - 1, line.size() }) {
            Played const run = play(joined(cut) + line.substr(0, kept));
            Played const before = play(joined(cut));
            std::string const what = std::string(1, '\'').append(line, 0, kept).append(1, '\'');
            EXPECT_EQ(run.status, 0) << what;
            EXPECT_EQ(run.state, before.state) << what << " was played";
            std::string said = "game.journal: line ";
            said += std::to_string(cut + 1);
            said += " is cut short and is not played\ngame.journal: the journal was cut short after line ";
            said += std::to_string(cut);
            said += ": it has no state line\n";
            EXPECT_EQ(run.errors, said) << what;
        }
    }
}

// A journal that simply stops (the program killed between two lines) plays to its end and says
// it was cut short; a script written by hand is never taken for a journal, cut or not; and a
// wrong line of a journal is reported as any script's, which tools read.
TEST(CutJournal, OnlyTheGamesJournalsAreTakenForCut)
{
    Played const stopped = play(joined(5));
    EXPECT_EQ(stopped.status, 0);
    EXPECT_EQ(stopped.errors, "game.journal: the journal was cut short after line 5: it has no state line\n");

    Played const by_hand = play("run 1\nkey 3");
    EXPECT_EQ(by_hand.status, 0);
    EXPECT_EQ(by_hand.errors, "") << "a script's last line without its line end is played";

    Played const wrong = play(joined(2) + "at 11\n");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.errors.substr(0, 8), "line 3: ") << wrong.errors;
}

} // namespace
} // namespace tolvane
