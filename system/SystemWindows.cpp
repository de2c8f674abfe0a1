#include "system/System.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <sys/stat.h>

namespace tolvane {

namespace {

// A stream with no file beneath it has no mode to set, and a call with its missing descriptor is
// a misuse that Windows' C library may end the program for. A stream whose mode cannot be set
// keeps the text mode: its lines then end in a carriage return and a line feed, which people and
// most programs read all the same.
void as_bytes(std::FILE* stream)
{
    if (int const descriptor = _fileno(stream); descriptor >= 0)
        _setmode(descriptor, _O_BINARY);
}

} // namespace

void pass_bytes_as_they_are()
{
    as_bytes(stdout);
    as_bytes(stderr);
    if (int const input = _fileno(stdin); input >= 0 && !_isatty(input))
        as_bytes(stdin);
}

void survive_broken_pipes() { }

// Windows' C library cannot ask a descriptor whether it is open; a missing standard input fails
// the first read instead.
int standard_input_fault() { return 0; }

// Windows' C library has only signal(), whose handler stays in place until the signal comes, and
// which has no restarting to turn off.
void on_stop_signals(void (*handler)(int signal))
{
    for (int signal : { SIGINT, SIGTERM })
        std::signal(signal, handler);
}

void end_by_signal_now(int signal) { std::_Exit(128 + signal); }

void end_on_hang_up() { }

int open_nowhere() { return ::_open("NUL", _O_WRONLY); }

// Windows refuses to open a folder with "Permission denied", which would send the user looking
// for the wrong fault.
// Windows' C library can neither write without blocking nor keep a file from other programs it
// starts (files are not handed down unless asked): the journal is written as it comes.
int open_to_write(std::filesystem::path const& path)
{
    return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

bool cut_file(int descriptor, std::int64_t size)
{
    struct _stat64 status { };
    return ::_fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFREG) != 0
        && ::_chsize_s(descriptor, size) == 0 && ::_lseeki64(descriptor, size, SEEK_SET) == size;
}

void wait_until_writable(int, int) { }

std::filesystem::path settings_folder()
{
    wchar_t const* app_data = _wgetenv(L"APPDATA");
    if (app_data && *app_data)
        return std::filesystem::path(app_data) / "tolvane";
    return {};
}

// Windows refuses to open a folder with "Permission denied", which would send the user looking
// for the wrong fault.
int open_to_read(std::filesystem::path const& path, std::string& error)
{
    std::error_code not_known;
    if (std::filesystem::is_directory(path, not_known)) {
        error = std::strerror(EISDIR);
        return -1;
    }
    int const descriptor = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    struct _stat64 status { };
    if (descriptor < 0 || _fstat64(descriptor, &status) != 0)
        error = std::strerror(errno);
    else if ((status.st_mode & _S_IFMT) == _S_IFDIR)
        error = std::strerror(EISDIR);
    if (!error.empty() && descriptor >= 0)
        ::_close(descriptor);
    return error.empty() ? descriptor : -1;
}

} // namespace tolvane
