#include "desktop/ReplayScript.h"

#include <cerrno>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace tolvane {

// The script is read where it is, whenever poll says it holds something.
void ReplayScript::start_reading() { }

// Waits up to a tick period for the script to have something to read (or its end, or an error,
// which the read then finds).
bool ReplayScript::readable()
{
    pollfd script { .fd = m_descriptor, .events = POLLIN, .revents = 0 };
    int const ready = ::poll(&script, 1, look_period_ms);
    return ready > 0 || (ready < 0 && errno != EINTR);
}

std::size_t ReplayScript::read_some()
{
    ssize_t read_now = -1;
    do
        read_now = ::read(m_descriptor, m_buffer.data(), m_buffer.size());
    while (read_now < 0 && errno == EINTR);
    if (read_now < 0)
        throw std::system_error(errno, std::generic_category());
    return static_cast<std::size_t>(read_now);
}

} // namespace tolvane
