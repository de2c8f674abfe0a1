#include "desktop/EventLoop.h"

#include <SDL.h>

#include <array>
#include <limits>

namespace tolvane {

namespace {

// How often a pad whose device is not watched is read while nothing else wakes the loop: SDL
// cannot wait for a pad, so the loop looks at it twice a tick's time. While the games tick, the
// ticks wake the loop sooner; a watched pad wakes it itself.
constexpr std::int64_t pad_reading_us = 31'250;

} // namespace

// The desktop's queue is read in one go per round, which keeps a round to a few calls to the
// display; and as a round handles only the input that waited when it began, input that keeps
// pouring in cannot hold the ticks or the repaints back.
void EventLoop::run()
{
    bool slept_till_due = false;
    while (running()) {
        m_session.begin_round();
        m_desktop.read_pads();
        if (!slept_till_due || m_desktop.pads_open())
            handle_waiting_input();
        m_session.pads().send_repeats(m_desktop.keyboard_window());
        if (!running())
            return;
        PlaySession::Rest const rest = m_session.end_round(m_observer);
        slept_till_due = running() && !rest.tick_waits && wait(wake_us(rest));
    }
}

// The loop wakes for the next tick, the next repeat of a direction held on a pad, and, while a pad
// nothing watches is open, to read it.
std::optional<std::int64_t> EventLoop::wake_us(PlaySession::Rest const& rest) const
{
    std::optional<std::int64_t> wake = rest.wake_us;
    std::int64_t const now = m_session.time().real_us();
    auto const no_later_than = [&](std::int64_t us) { wake = wake ? std::min(*wake, now + us) : now + us; };
    if (std::optional<std::int64_t> const repeat = m_session.pads().wait_us())
        no_later_than(*repeat);
    if (m_desktop.pads_unwatched())
        no_later_than(pad_reading_us);
    return wake;
}

void EventLoop::handle_waiting_input()
{
    SDL_PumpEvents();
    int waiting = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::array<SDL_Event, 64> events;
    while (waiting > 0 && running()) {
        int const taken = SDL_PeepEvents(events.data(), std::min(waiting, static_cast<int>(events.size())),
            SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (taken <= 0)
            return;
        waiting -= taken;
        for (int i = 0; i < taken && running(); ++i)
            m_desktop.handle(events[static_cast<std::size_t>(i)]);
    }
}

// Sleeps in the desktop's event queue until the next tick is due; with no timer running, until
// the next event. The wait is rounded up to whole milliseconds so a tick is never early. True
// when it slept until the tick was due with no input coming: the queue was looked at just
// before and nothing has come since, so the round that follows need not look again before the
// tick, and a steady game asks the display for its events once a tick instead of twice.
bool EventLoop::wait(std::optional<std::int64_t> due)
{
    SDL_Event event;
    if (!due) {
        if (SDL_WaitEvent(&event))
            m_desktop.handle(event);
        return false;
    }
    std::int64_t const left_us = *due - m_session.time().real_us();
    if (left_us <= 0)
        return false;
    auto const timeout_ms
        = static_cast<int>(std::min<std::int64_t>((left_us + 999) / 1000, std::numeric_limits<int>::max()));
    if (!SDL_WaitEventTimeout(&event, timeout_ms))
        return true;
    m_desktop.handle(event);
    return false;
}

} // namespace tolvane
