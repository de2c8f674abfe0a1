/*
 * Tests parse_command_line and usage_text against one small sample program: help, version, an
 * option that takes a FILE, a flag, and at most one operand. The parse helper hands the parser
 * string streams in place of the standard ones and keeps what was written to each beside the
 * parsed result, so every test checks the outcome and the exact text together. A good command line
 * writes nothing, help and version end the run with status 0 after printing, and every mistake is
 * one line on the error stream with status 2.
 */
#include "cli/CommandLine.h"
#include "cli/Documentation.h"
#include "cli/Version.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <vector>

namespace tolvane {
namespace {

// An empty argument name marks an option that takes no value: "--mute=yes" below is refused for
// it, while "--record" with no value is refused for lacking FILE.
constexpr std::array options { help_option, version_option, Option { "--record", "FILE", "write a journal" },
    Option { "--mute", "", "start without sound" } };

// With most_operands at 1, a second operand is a mistake ("unexpected argument 'b'" below), and
// the usage line shows operands as given here.
constexpr Program program {
    .name = "game",
    .operands = "[FILE]",
    .summary = "Plays a game.",
    .options = options,
    .epilogue = {},
    .most_operands = 1,
    .manual_page = {},
};

struct Outcome {
    ParsedCommandLine parsed;
    std::string out;
    std::string errors;
};

// The streams are read only after parse_command_line has returned, so they hold everything it
// wrote, whether the run goes on or ends.
Outcome parse(std::vector<char const*> const& arguments)
{
    std::ostringstream out;
    std::ostringstream errors;
    Outcome outcome { parse_command_line(program, arguments, out, errors), {}, {} };
    outcome.out = out.str();
    outcome.errors = errors.str();
    return outcome;
}

TEST(CommandLine, ReadsOptionsAndOperands)
{
    // The three spellings should read alike: a value after a space or after '=', an option after
    // the operand, and "--record" given twice, where the last value "j.txt" wins and "--" makes
    // "play.script" an operand.
    for (auto const& arguments : std::vector<std::vector<char const*>> {
             { "--record", "j.txt", "--mute", "play.script" },
             { "--record=j.txt", "play.script", "--mute" },
             { "--mute", "--record", "old.txt", "--record", "j.txt", "--", "play.script" },
         }) {
        Outcome const outcome = parse(arguments);
        ASSERT_TRUE(outcome.parsed.command_line) << outcome.errors;
        CommandLine const& line = *outcome.parsed.command_line;
        EXPECT_EQ(line.value("--record"), "j.txt");
        EXPECT_TRUE(line.has("--mute"));
        EXPECT_EQ(line.operands(), std::vector<std::string> { "play.script" });
        EXPECT_EQ(outcome.out + outcome.errors, "");
    }
}

TEST(CommandLine, TakesDashAndDashedNamesAsOperandsWhereTheyAreOperands)
{
    // A lone "-" is an operand, "--" turns a dashed name that follows it into an operand, and an
    // empty argument list still yields a command line.
    EXPECT_EQ(parse({ "-" }).parsed.command_line->operands(), std::vector<std::string> { "-" });
    EXPECT_EQ(parse({ "--", "--mute" }).parsed.command_line->operands(), std::vector<std::string> { "--mute" });
    EXPECT_FALSE(parse({}).parsed.command_line->has("--mute"));
}

TEST(CommandLine, HelpAndVersionEndTheRunWithStatusZero)
{
    for (char const* help : { "--help", "-h" }) {
        // Help wins over "--unknown" after it and "--mute" before it: the usage text goes out,
        // nothing goes to errors, and no command line comes back.
        Outcome const outcome = parse({ "--mute", help, "--unknown" });
        EXPECT_FALSE(outcome.parsed.command_line);
        EXPECT_EQ(outcome.parsed.exit_status, 0);
        EXPECT_EQ(outcome.out, usage_text(program));
        EXPECT_EQ(outcome.errors, "");
    }
    Outcome const version = parse({ "--version" });
    EXPECT_EQ(version.parsed.exit_status, 0);
    EXPECT_EQ(version.out, std::string("game ") + project_version + "\n");
}

TEST(CommandLine, UsageListsEveryOptionOnOneLine)
{
    // The help column starts two spaces past the longest option with its argument ("--record
    // FILE"), and options with no short form are indented to line up with "-h, ".
    EXPECT_EQ(usage_text(program),
        "Usage: game [OPTION]... [FILE]\n"
        "Plays a game.\n"
        "\n"
        "Options:\n"
        "  -h, --help         show this help and exit\n"
        "      --version      show the program's name and version and exit\n"
        "      --record FILE  write a journal\n"
        "      --mute         start without sound\n");
}

// Help too long for one line of 80 columns goes on under itself, broken between words, and the
// usage text ends with where the documentation is.
TEST(CommandLine, UsageWrapsLongHelpWithinEightyColumns)
{
    static constexpr std::array long_options { Option { "--record", "FILE",
        "write the journal of the session to FILE, a script that replays it exactly as it was played" } };
    constexpr Program documented {
        .name = "game",
        .operands = {},
        .summary = "Plays a game.",
        .options = long_options,
        .epilogue = "Closing the last window ends the game.\n",
        .most_operands = 0,
        .manual_page = "game(6)",
    };
    std::string const text = usage_text(documented);
    EXPECT_EQ(text,
        "Usage: game [OPTION]...\n"
        "Plays a game.\n"
        "\n"
        "Options:\n"
        "      --record FILE  write the journal of the session to FILE, a script that\n"
        "                     replays it exactly as it was played\n"
        "\n"
        "Closing the last window ends the game.\n"
        "See "
            + std::string(documentation_of("game(6)")) + ".\n");
    // Every line is checked against usage_width, so the wrap is proved to hold for the whole text
    // and not only for the one expected string.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), usage_width) << line;
}

TEST(CommandLine, AMistakeIsOneLineNamingItAndStatusTwo)
{
    struct Case {
        std::vector<char const*> arguments;
        std::string message;
    };
    // The message names only its first 80 characters ("--" and 78 x's) followed by "...", keeping
    // the line short.
    std::string const long_option = "--" + std::string(100, 'x');
    // "--frob=1" is named without its value, and the escape character is written out as "\x1b"
    // rather than sent raw to the terminal.
    for (Case const& mistake : std::vector<Case> {
             { { "--frob" }, "game: unknown option '--frob'; try --help\n" },
             { { "-x" }, "game: unknown option '-x'; try --help\n" },
             { { "--frob=1" }, "game: unknown option '--frob'; try --help\n" },
             { { "--record" }, "game: option '--record' needs an argument (FILE); try --help\n" },
             { { "--mute=yes" }, "game: option '--mute' takes no argument; try --help\n" },
             { { "a", "b" }, "game: unexpected argument 'b'; try --help\n" },
             { { "--\x1b[2J" }, "game: unknown option '--\\x1b[2J'; try --help\n" },
             { { long_option.c_str() }, "game: unknown option '" + long_option.substr(0, 80) + "...'; try --help\n" },
         }) {
        Outcome const outcome = parse(mistake.arguments);
        EXPECT_FALSE(outcome.parsed.command_line);
        EXPECT_EQ(outcome.parsed.exit_status, 2);
        EXPECT_EQ(outcome.errors, mistake.message);
        EXPECT_EQ(outcome.out, "");
    }
}

} // namespace
} // namespace tolvane
