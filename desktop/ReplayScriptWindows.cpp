#include "desktop/ReplayScript.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tolvane {

// Windows cannot wait for a pipe or a console as poll does (and Wine cannot even ask a pipe how
// much it holds): a thread of the script's own reads it ahead, block by block, and the replay waits
// for the next block a tick period at a time. When the replay ends before its script does, the
// thread stays in its read until the program ends.
struct ReplayScript::Ahead {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::string> blocks;
    bool ended = false;
    int error = 0;

    void read_all(int descriptor, std::size_t block_size)
    {
        for (bool more = true; more;) {
            std::string block(block_size, '\0');
            int read_now = -1;
            do
                read_now = ::read(descriptor, block.data(), static_cast<unsigned>(block.size()));
            while (read_now < 0 && errno == EINTR);
            std::lock_guard const lock(mutex);
            more = read_now > 0;
            if (more)
                blocks.push_back(block.substr(0, static_cast<std::size_t>(read_now)));
            else
                error = read_now < 0 ? errno : 0;
            ended = !more;
            arrived.notify_one();
        }
    }
};

void ReplayScript::start_reading()
{
    m_ahead = std::make_shared<Ahead>();
    std::thread([ahead = m_ahead, descriptor = m_descriptor, size = m_buffer.size()] {
        ahead->read_all(descriptor, size);
    }).detach();
}

// Waits up to a tick period for the script to have something to read (or its end, or an error,
// which the read then finds).
bool ReplayScript::readable()
{
    std::unique_lock lock(m_ahead->mutex);
    return m_ahead->arrived.wait_for(
        lock, std::chrono::milliseconds(look_period_ms), [this] { return !m_ahead->blocks.empty() || m_ahead->ended; });
}

// The next block the thread read, into the buffer; 0 at the end of the script.
std::size_t ReplayScript::read_some()
{
    std::lock_guard const lock(m_ahead->mutex);
    if (m_ahead->blocks.empty() && m_ahead->error)
        throw std::system_error(m_ahead->error, std::generic_category());
    if (m_ahead->blocks.empty())
        return 0;
    std::string const block = std::move(m_ahead->blocks.front());
    m_ahead->blocks.pop_front();
    std::ranges::copy(block, m_buffer.begin());
    return block.size();
}

} // namespace tolvane
