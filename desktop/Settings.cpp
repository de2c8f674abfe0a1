#include "desktop/Settings.h"

#include "cli/Documentation.h"
#include "cli/Quoting.h"
#include "desktop/NewFile.h"
#include "system/System.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace tolvane {

namespace {

// Far more than a settings file of ours ever holds; a larger file is not one.
constexpr std::size_t size_limit = 4096;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
// As many links as the system itself follows before it gives up on a path.
constexpr int most_links = 40;

std::string_view trimmed(std::string_view text)
{
    auto const first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    auto const last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// One line of the file: a comment, a blank line, or `mute = yes` or `mute = no`.
bool read_line(std::string_view line, Settings& settings)
{
    line = trimmed(line);
    if (line.empty() || line.front() == '#')
        return true;
    auto const equals = line.find('=');
    if (equals == std::string_view::npos || trimmed(line.substr(0, equals)) != "mute")
        return false;
    std::string_view const value = trimmed(line.substr(equals + 1));
    if (value != "yes" && value != "no")
        return false;
    settings.muted = value == "yes";
    return true;
}

std::optional<std::string> contents(std::filesystem::path const& path, std::string& why)
{
    std::error_code error;
    auto const status = std::filesystem::status(path, error);
    if (error) {
        why = "cannot read it: " + error.message();
        return std::nullopt;
    }
    // Anything but a plain file is refused before it is opened: a named pipe would wait for ever.
    if (std::filesystem::is_directory(status)) {
        why = "it is a directory";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "it is not a plain file";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = std::string("cannot read it: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string text(size_limit + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > size_limit) {
        why = "it is too large";
        return std::nullopt;
    }
    // An editor that writes UTF-8 may start the file with a byte-order mark.
    if (text.starts_with(byte_order_mark))
        text.erase(0, byte_order_mark.size());
    return text;
}

// A path as messages show it, in UTF-8 on every system.
std::string utf8_of(std::filesystem::path const& path)
{
    std::u8string const text = path.u8string();
    return { text.begin(), text.end() };
}

// The file a settings path names in the end: a link is followed, link after link, so that a file
// kept in a dotfiles folder and linked from here is the one written, and the link stays.
std::filesystem::path linked_file(std::filesystem::path path)
{
    std::error_code error;
    for (int links = 0; links < most_links && std::filesystem::is_symlink(path, error); ++links) {
        std::filesystem::path const target = std::filesystem::read_symlink(path, error);
        if (error)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

} // namespace

std::filesystem::path settings_path()
{
    std::filesystem::path const folder = settings_folder();
    return folder.empty() ? folder : folder / "settings";
}

Settings read_settings(std::filesystem::path const& path, std::ostream& errors)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return {};
    std::string why;
    std::optional<std::string> const text = contents(path, why);
    Settings settings;
    std::istringstream lines(text.value_or(""));
    int number = 0;
    for (std::string line; text && why.empty() && std::getline(lines, line);) {
        ++number;
        if (!read_line(line, settings))
            why = "line " + std::to_string(number) + " is not 'mute = yes' or 'mute = no'";
    }
    if (why.empty())
        return settings;
    errors << "tolvane: ignoring the settings file " << escaped(utf8_of(path)) << ": " << why << '\n';
    return {};
}

std::string write_settings(std::filesystem::path const& named, Settings const& settings)
{
    if (named.empty())
        return "there is no folder for settings: neither XDG_CONFIG_HOME nor HOME names one";
    std::filesystem::path const path = linked_file(named);
    std::string const where = escaped(path.string()) + ": ";
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return escaped(path.parent_path().string()) + ": " + error.message();
    NewFile const temporary = make_new_file(path.parent_path(), ".settings.");
    if (temporary.descriptor < 0)
        return escaped(path.parent_path().string()) + ": " + std::strerror(errno);
    std::string const text = "# Kept by tolvane; see " + std::string(documentation_of("tolvane(6)"))
        + ".\nmute = " + (settings.muted ? "yes" : "no") + "\n";
    ssize_t const wrote = ::write(temporary.descriptor, text.data(), text.size());
    std::string trouble = wrote == static_cast<ssize_t>(text.size()) ? ""
        : wrote < 0                                                  ? std::strerror(errno)
                                                                     : "the disk took only part of it";
    if (::close(temporary.descriptor) != 0 && trouble.empty())
        trouble = std::strerror(errno);
    std::error_code not_moved;
    if (trouble.empty()) {
        std::filesystem::rename(temporary.path, path, not_moved);
        if (not_moved)
            trouble = not_moved.message();
    }
    if (!trouble.empty()) {
        std::filesystem::remove(temporary.path, not_moved);
        return where + trouble;
    }
    return {};
}

} // namespace tolvane
