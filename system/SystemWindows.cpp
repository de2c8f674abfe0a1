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

// A stream with no console or file behind it has no descriptor (-1), and switching it would fail;
// it is left as it is.
void write_standard_streams_as_bytes()
{
    for (std::FILE* stream : { stdout, stderr })
        if (int const descriptor = _fileno(stream); descriptor >= 0)
            _setmode(descriptor, _O_BINARY);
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
