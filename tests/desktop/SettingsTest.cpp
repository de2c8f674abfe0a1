#include "desktop/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
public:
    void SetUp() override
    {
        folder = fs::temp_directory_path()
            / ("tolvane-settings-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = folder / "tolvane" / "settings";
    }
    void TearDown() override
    {
        ::chmod(folder.c_str(), 0700);
        fs::remove_all(folder);
    }

    void write(std::string const& text)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path folder;
    fs::path path;
};

TEST_F(SettingsTest, AChoiceIsKeptBetweenRuns)
{
    std::ostringstream errors;
    EXPECT_FALSE(read_settings(path, errors).muted);
    write_settings(path, { .muted = true });
    EXPECT_TRUE(read_settings(path, errors).muted);
    write_settings(path, { .muted = false });
    EXPECT_FALSE(read_settings(path, errors).muted);
    EXPECT_EQ(errors.str(), "");
    // Written by a rename: no temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
}

// A folder named in any language is the folder the choice is kept in, the temporary file
// renamed from it included, and a message names it as it is.
TEST_F(SettingsTest, AFolderNamedInAnyLanguageKeepsTheChoice)
{
    for (char const* name : { "Zo\u00e9", "Fl\u00fcge_\u8d70\u308b" }) {
        fs::path const home = folder / fs::path(std::u8string(reinterpret_cast<char8_t const*>(name)));
        fs::path const kept = home / "tolvane" / "settings";
        write_settings(kept, { .muted = true });
        std::ostringstream errors;
        EXPECT_TRUE(read_settings(kept, errors).muted) << name;
        EXPECT_EQ(std::distance(fs::directory_iterator(kept.parent_path()), fs::directory_iterator()), 1)
            << name << ": a temporary file stayed behind";
        std::ofstream(kept, std::ios::binary) << "mute = loud\n";
        read_settings(kept, errors);
        EXPECT_NE(errors.str().find(std::string(name) + "/tolvane/settings: line 1"), std::string::npos)
            << errors.str();
    }
}

// A file that cannot be read as settings means the defaults, reported in one line that names it.
TEST_F(SettingsTest, ADamagedFileMeansTheDefaultsAndOneLine)
{
    struct Case {
        char const* what;
        std::function<void(SettingsTest&)> make;
        char const* reason;
    };
    Case const cases[] = {
        { "garbage", [](SettingsTest& t) { t.write(std::string("mute = yes\n\x01\xff\0zz", 17)); }, "line 2 is not" },
        { "a wrong value", [](SettingsTest& t) { t.write("mute = loud\n"); }, "line 1 is not" },
        { "a directory", [](SettingsTest& t) { fs::create_directories(t.path); }, "it is a directory" },
        { "unreadable (a link to itself)",
            [](SettingsTest& t) {
                fs::create_directories(t.path.parent_path());
                fs::create_symlink(t.path, t.path);
            },
            "cannot read it" },
        { "a named pipe",
            [](SettingsTest& t) {
                fs::create_directories(t.path.parent_path());
                ::mkfifo(t.path.c_str(), 0600);
            },
            "not a plain file" },
        { "too large", [](SettingsTest& t) { t.write(std::string(5000, '#')); }, "too large" },
    };
    for (Case const& c : cases) {
        fs::remove_all(folder / "tolvane");
        c.make(*this);
        std::ostringstream errors;
        EXPECT_FALSE(read_settings(path, errors).muted) << c.what;
        std::string const said = errors.str();
        EXPECT_EQ(said.rfind("tolvane: ignoring the settings file " + path.string() + ": ", 0), 0u) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

// An empty file, comments and blank lines are not damage.
TEST_F(SettingsTest, AnEmptyFileMeansTheDefaultsSilently)
{
    for (char const* text : { "", "\n\n", "# nothing yet\n", "  mute = yes  \r\n" }) {
        write(text);
        std::ostringstream errors;
        EXPECT_EQ(read_settings(path, errors).muted, std::string(text).find("yes") != std::string::npos) << text;
        EXPECT_EQ(errors.str(), "") << text;
    }
}

// A settings file kept elsewhere (a dotfiles folder) and linked from here is read and written
// through the link, which stays a link; a link to a link is followed too.
TEST_F(SettingsTest, ALinkedFileIsWrittenThroughTheLink)
{
    fs::path const dotfiles = folder / "dotfiles";
    fs::create_directories(dotfiles);
    std::ofstream(dotfiles / "tolvane-settings") << "mute = no\n";
    fs::create_symlink("tolvane-settings", dotfiles / "current");
    fs::create_directories(path.parent_path());
    fs::create_symlink(dotfiles / "current", path);
    write_settings(path, { .muted = true });
    std::ostringstream errors;
    EXPECT_TRUE(read_settings(path, errors).muted);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::is_symlink(dotfiles / "current"));
    std::ifstream kept(dotfiles / "tolvane-settings");
    EXPECT_EQ(
        std::string(std::istreambuf_iterator<char>(kept), {}), "# Kept by tolvane; see tolvane(6).\nmute = yes\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), fs::directory_iterator()), 2) << "a file left behind";
    EXPECT_EQ(errors.str(), "");
}

// A byte-order mark at the start, as some editors write UTF-8, is no damage.
TEST_F(SettingsTest, AByteOrderMarkIsPassedOver)
{
    write("\xEF\xBB\xBFmute = yes\n");
    std::ostringstream errors;
    EXPECT_TRUE(read_settings(path, errors).muted);
    EXPECT_EQ(errors.str(), "");
}

// The file's name comes from the environment: the message about it shows its control characters
// escaped, never raw on the terminal.
TEST_F(SettingsTest, TheMessageEscapesTheFilesName)
{
    fs::path const odd = folder / "\x1b[2Jodd" / "settings";
    fs::create_directories(odd.parent_path());
    std::ofstream(odd) << "mute = loud\n";
    std::ostringstream errors;
    read_settings(odd, errors);
    EXPECT_EQ(errors.str().find('\x1b'), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("\\x1b[2Jodd/settings: line 1"), std::string::npos) << errors.str();
}

// A place that cannot be written keeps nothing and leaves nothing behind, and says why: the
// choice then lasts the run only.
TEST_F(SettingsTest, AnUnwritablePlaceSaysWhy)
{
    struct Case {
        char const* what;
        std::function<fs::path(SettingsTest&)> place;
        std::string said; // the start of what write_settings says
    };
    std::vector<Case> const cases {
        { "a folder where the file should be",
            [](SettingsTest& t) {
                fs::create_directories(t.path);
                return t.path;
            },
            "" },
        { "a plain file where its folder should be",
            [](SettingsTest& t) {
                std::ofstream(t.folder / "tolvane") << "";
                return t.path;
            },
            "" },
        { "no folder named at all", [](SettingsTest&) { return fs::path(); }, "there is no folder for settings" },
    };
    for (Case const& c : cases) {
        SetUp();
        fs::path const place = c.place(*this);
        std::string const said = write_settings(place, { .muted = true });
        EXPECT_FALSE(said.empty()) << c.what;
        EXPECT_EQ(said.substr(0, c.said.size()), c.said) << c.what << ": " << said;
        if (!place.empty()) {
            EXPECT_NE(said.find(folder.string()), std::string::npos) << c.what << " names no place: " << said;
        }
        EXPECT_EQ(read_settings(path, std::cerr).muted, false) << c.what;
        for (auto const& entry : fs::recursive_directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".settings."), std::string::npos)
                << c.what << " left " << entry.path();
    }
    // A folder that may not be written, where permissions hold (not for root).
    if (::geteuid() != 0) {
        SetUp();
        fs::create_directories(path.parent_path());
        ::chmod(path.parent_path().c_str(), 0500);
        EXPECT_NE(write_settings(path, { .muted = true }).find("Permission denied"), std::string::npos);
        ::chmod(path.parent_path().c_str(), 0700);
    }
    SetUp();
    EXPECT_EQ(write_settings(path, { .muted = true }), "") << "a place that can be written";
}

TEST(SettingsPath, FollowsXdgConfigHomeAndFallsBackToTheHomeFolder)
{
    ::setenv("XDG_CONFIG_HOME", "/tmp/config", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(settings_path(), fs::path("/tmp/config/tolvane/settings"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(settings_path(), fs::path("/home/player/.config/tolvane/settings"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settings_path(), fs::path("/home/player/.config/tolvane/settings"));
    ::unsetenv("HOME");
    EXPECT_EQ(settings_path(), fs::path());
}

} // namespace
} // namespace tolvane
