#include "desktop/Replay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tolvane {

Replay::Replay(PlaySession& session, Desktop& desktop, double speed)
    : m_play(session, speed)
    , m_desktop(desktop)
{ }

void Replay::wait_until(std::int64_t moment_us)
{
    if (m_play.nothing_shown())
        throw Stopped {};
    for (;;) {
        handle_events(0);
        if (stopped())
            throw Stopped {};
        double const left_us = m_play.left_us(moment_us);
        if (left_us <= 0)
            return;
        settle();
        handle_events(static_cast<int>(std::min(std::ceil(left_us / 1000), 1000.0)));
    }
}

void Replay::keep_up(int wait_ms)
{
    settle();
    handle_events(wait_ms);
    if (stopped())
        throw Stopped {};
}

// Waits up to `timeout_ms` for the desktop's first event, then takes every event that waits.
void Replay::handle_events(int timeout_ms)
{
    SDL_Event event;
    if (timeout_ms > 0 && SDL_WaitEventTimeout(&event, timeout_ms))
        m_desktop.handle(event);
    while (SDL_PollEvent(&event))
        m_desktop.handle(event);
}

} // namespace tolvane
