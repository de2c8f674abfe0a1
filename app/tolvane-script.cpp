#include "cli/CommandLine.h"
#include "script/ScriptFile.h"
#include "system/System.h"

#include <array>

namespace {

constexpr std::array options { tolvane::help_option, tolvane::version_option };

constexpr tolvane::Program script_program {
    .name = "tolvane-script",
    .operands = "[FILE]",
    .summary = "Plays a script of the Tolvane box set without a display, from FILE, or from\n"
               "standard input when FILE is absent or \"-\".",
    .options = options,
    .epilogue = "Exit status: 0 when the script ran to its end, 1 when an expect line failed,\n"
                "2 when a line was wrong or the script could not be read or its output written.\n",
    .most_operands = 1,
    .manual_page = "tolvane-script(1)",
};

} // namespace

int main(int argc, char** argv)
{
    tolvane::pass_bytes_as_they_are();
    auto const parsed = tolvane::parse_command_line(script_program, argc, argv);
    if (!parsed.command_line)
        return parsed.exit_status;
    auto const& operands = parsed.command_line->operands();
    return tolvane::play_script(operands.empty() ? "-" : operands.front());
}
