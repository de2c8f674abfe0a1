#pragma once

#include "script/Script.h"

#include <sstream>
#include <string>
#include <string_view>

namespace tolvane::testing {

// How a script played by the runner without a display ended: its exit status, what it printed
// on each stream, and the state of the windows after it.
struct Played {
    int status;
    std::string out;
    std::string errors;
    std::string state; // the runner's `dump` after the run
};

// Plays `script` as read from a file called `name`.
inline Played play_script(std::string const& script, std::string_view name = "standard input")
{
    ScriptRunner runner;
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream errors;
    int const status = runner.run(in, out, errors, name);
    return { status, out.str(), errors.str(), runner.dump() };
}

} // namespace tolvane::testing
