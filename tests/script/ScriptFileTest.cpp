#include "script/ScriptFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tolvane {
namespace {

// A script file is read as the bytes it holds: a byte 0x1A, which Windows' text mode takes for
// the end of a file, is only a byte of a comment, and the lines after it are played. The last
// line's expectation fails, so a script cut at the 0x1A would end with status 0 instead of 1.
TEST(ScriptFile, AByteThatEndedTextFilesOfOldIsReadAsAnyOther)
{
    auto const path
        = std::filesystem::temp_directory_path() / ("tolvane-substitute-" + std::to_string(::getpid()) + ".script");
    std::ofstream(path, std::ios::binary) << "# \x1A in a comment\nrun 1\n# \x1A\nexpect program.clock 0\n";
    EXPECT_EQ(play_script(path.string()), 1);
    std::filesystem::remove(path);
}

} // namespace
} // namespace tolvane
