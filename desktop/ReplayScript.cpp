#include "desktop/ReplayScript.h"

#include <chrono>

namespace tolvane {

namespace {

std::int64_t now_ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ReplayScript::ReplayScript(int descriptor, Replay& replay)
    : m_descriptor(descriptor)
    , m_replay(replay)
    , m_looked_ms(now_ms())
{
    start_reading();
}

ReplayScript::~ReplayScript() = default;

ReplayScript::int_type ReplayScript::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    look_at_desktop_when_due();
    while (!readable())
        look_at_desktop();
    std::size_t const read_now = read_some();
    if (read_now == 0)
        return traits_type::eof();
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + read_now);
    return traits_type::to_int_type(*gptr());
}

// Lines that pour in without a pause never wait in `readable`: the look is then due by the clock.
void ReplayScript::look_at_desktop_when_due()
{
    if (now_ms() - m_looked_ms >= look_period_ms)
        look_at_desktop();
}

void ReplayScript::look_at_desktop()
{
    m_replay.keep_up(0);
    m_looked_ms = now_ms();
}

} // namespace tolvane
