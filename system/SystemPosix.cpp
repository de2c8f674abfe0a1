#include "system/System.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

namespace {

extern "C" void on_hang_up(int) { std::raise(SIGTERM); }

} // namespace

// The standard streams of a POSIX system carry bytes as they are already.
void pass_bytes_as_they_are() { }

void survive_broken_pipes() { std::signal(SIGPIPE, SIG_IGN); }

int standard_input_fault() { return fcntl(STDIN_FILENO, F_GETFD) == -1 ? errno : 0; }

// Without SA_RESTART, so that a wait the signal comes in is cut short rather than resumed.
void on_stop_signals(void (*handler)(int signal))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int signal : { SIGINT, SIGTERM })
        sigaction(signal, &action, nullptr);
}

// The signal is unblocked first: inside its own handler it would otherwise wait until the handler
// returns, which it never does.
void end_by_signal_now(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);
}

void end_on_hang_up()
{
    struct sigaction current = {};
    if (sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
        std::signal(SIGHUP, on_hang_up);
}

int open_nowhere() { return ::open("/dev/null", O_WRONLY | O_CLOEXEC); }

int open_to_write(std::filesystem::path const& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
}

bool cut_file(int descriptor, std::int64_t size)
{
    struct stat status { };
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && ::ftruncate(descriptor, size) == 0
        && ::lseek(descriptor, size, SEEK_SET) == size;
}

void wait_until_writable(int descriptor, int ms)
{
    pollfd writable { .fd = descriptor, .events = POLLOUT, .revents = 0 };
    ::poll(&writable, 1, ms);
}

std::filesystem::path settings_folder()
{
    char const* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::filesystem::path(config) / "tolvane";
    char const* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::filesystem::path(home) / ".config" / "tolvane";
    return {};
}

int open_to_read(std::filesystem::path const& path, std::string& error)
{
    int const descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status { };
    if (descriptor < 0 || fstat(descriptor, &status) != 0)
        error = std::strerror(errno);
    else if (S_ISDIR(status.st_mode))
        error = std::strerror(EISDIR);
    if (!error.empty() && descriptor >= 0)
        ::close(descriptor);
    return error.empty() ? descriptor : -1;
}

} // namespace tolvane
