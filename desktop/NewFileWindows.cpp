#include "desktop/NewFile.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <random>
#include <string>
#include <sys/stat.h>

namespace tolvane {

namespace {

// As many names as mkstemp tries before it gives up.
constexpr int most_tries = 100;

std::wstring random_letters(std::mt19937& random)
{
    constexpr std::wstring_view letters = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::wstring text(6, L'x');
    for (wchar_t& letter : text)
        letter = letters[pick(random)];
    return text;
}

} // namespace

// The C library's mkstemp takes a name in the system's code page, which may not hold every name
// of a folder; _wopen takes it whole. _O_EXCL makes sure the file is the program's own.
NewFile make_new_file(std::filesystem::path const& folder, std::string_view prefix)
{
    std::mt19937 random(std::random_device {}());
    std::filesystem::path const start = folder / prefix;
    for (int tries = 0; tries < most_tries; ++tries) {
        std::filesystem::path name = start;
        name += random_letters(random);
        int const descriptor = _wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (descriptor >= 0)
            return { name, descriptor };
        if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace tolvane
