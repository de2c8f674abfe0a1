#include "desktop/PadWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace tolvane {

namespace {

// A device file (evdev's /dev/input/eventN, or hidraw's /dev/hidrawN) watched through a handle of
// its own, and a pipe that tells the watching thread to end.
class PosixPadWatch final : public PadWatch {
public:
    PosixPadWatch(int device, std::array<int, 2> stop, std::function<void()> wake)
        : m_device(device)
        , m_stop(stop)
        , m_wake(std::move(wake))
        , m_thread([this] { watch(); })
    { }
    ~PosixPadWatch() override
    {
        char const stop = 0;
        while (::write(m_stop[1], &stop, 1) < 0 && errno == EINTR) { }
        m_thread.join();
        ::close(m_stop[0]);
        ::close(m_stop[1]);
        ::close(m_device);
    }

private:
    // Waits for the device and wakes the loop, then lets at least a gap pass before the next wake,
    // ending as soon as the stop pipe is written to or the device is gone.
    void watch()
    {
        for (;;) {
            std::array<pollfd, 2> fds { { { m_device, POLLIN, 0 }, { m_stop[0], POLLIN, 0 } } };
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents != 0)
                return;
            if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
                m_wake(); // the pad is going: SDL tells the loop so at its next reading
                return;
            }
            drain();
            m_wake();
            pollfd stop { m_stop[0], POLLIN, 0 };
            if (::poll(&stop, 1, static_cast<int>(pad_wake_gap_us / 1000)) > 0)
                return;
        }
    }
    void drain() const
    {
        std::array<char, 4096> bytes;
        while (::read(m_device, bytes.data(), bytes.size()) > 0) { }
    }

    int m_device;
    std::array<int, 2> m_stop;
    std::function<void()> m_wake;
    std::thread m_thread;
};

} // namespace

std::unique_ptr<PadWatch> PadWatch::start(std::string const& path, std::function<void()> wake)
{
    if (path.empty())
        return nullptr;
    int const device = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (device < 0)
        return nullptr;
    std::array<int, 2> stop;
    if (::pipe2(stop.data(), O_CLOEXEC) != 0) {
        ::close(device);
        return nullptr;
    }
    return std::make_unique<PosixPadWatch>(device, stop, std::move(wake));
}

} // namespace tolvane
