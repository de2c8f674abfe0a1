#pragma once

#include "desktop/Desktop.h"
#include "play/PlaySession.h"
#include "play/TickObserver.h"

#include <cstdint>
#include <optional>

namespace tolvane {

// The one thread that runs everything on the desktop: a round of the session for the desktop's
// waiting events, then a sleep until the desktop's next event or the next tick, whichever comes
// first. An observer, when given, hears of every tick.
class EventLoop {
public:
    EventLoop(PlaySession& session, Desktop& desktop, TickObserver* observer = nullptr)
        : m_session(session)
        , m_desktop(desktop)
        , m_observer(observer)
    { }

    // Runs until the program ends or is stopped from outside.
    void run();

private:
    bool running() const { return !m_session.ended() && !m_desktop.quit_requested(); }
    void handle_waiting_input();
    std::optional<std::int64_t> wake_us(PlaySession::Rest const& rest) const;
    bool wait(std::optional<std::int64_t> due);

    PlaySession& m_session;
    Desktop& m_desktop;
    TickObserver* m_observer;
};

} // namespace tolvane
