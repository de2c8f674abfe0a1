#pragma once

#include "desktop/Desktop.h"
#include "play/PlaySession.h"
#include "play/ScriptedPlay.h"
#include "stage/Clock.h"
#include "stage/Stage.h"

#include <cstdint>

namespace tolvane {

// A script played on the real windows (play/ScriptedPlay): whoever reads the script acts on the
// stage and sets its clock, and waits here for each moment it is about to reach. Meanwhile the
// windows keep painting, the sound follows, and the desktop is read, but the user's input does not
// reach the stage; closing a window, or a quit from outside (SIGINT, SIGTERM, SIGHUP), stops the
// replay, and so does time that would pass with no window on the screen, where nobody could close
// one. A pause (the Pause key, every window minimized) holds the replay as it holds play, and the
// sound falls silent until it ends.
class Replay {
public:
    // Thrown by `wait_until` once the replay is to stop: no failure, but the way out of the
    // script's reader, so it is no std::exception, which the reader takes for a fault.
    struct Stopped { };

    // `speed` scales the time: 2 plays twice as fast.
    Replay(PlaySession& session, Desktop& desktop, double speed);

    Stage& stage() { return m_play.stage(); }
    VirtualClock& clock() { return m_play.clock(); }
    // Returns when the moment of the stage's clock has come in real time; throws Stopped.
    void wait_until(std::int64_t moment_us);
    // Looks at the desktop, waiting up to `wait_ms` for something to happen there; throws
    // Stopped. For whoever reads the script, while no more of it has come.
    void keep_up(int wait_ms);
    // Brings the sound and the windows in line with what the last lines changed.
    void settle() { m_play.settle(); }

private:
    void handle_events(int timeout_ms);
    bool stopped() const { return m_play.closed() || m_desktop.quit_requested(); }

    ScriptedPlay m_play;
    Desktop& m_desktop;
};

} // namespace tolvane
