#pragma once

#include "play/PlaySession.h"
#include "play/StageInput.h"
#include "stage/Clock.h"
#include "stage/Stage.h"

#include <cstdint>

namespace tolvane {

// A session played by a script instead of the player, the same on every front end: whoever reads
// the script acts on the stage and sets its clock, and asks here when each moment it is about to
// reach comes in real time, scaled by the speed. The player's input no longer reaches the stage
// (a close box asks the replay to stop); the Pause key and Ctrl+M work as ever. A pause holds the
// replay as it holds play: the session's clock stands still, so the next moment waits.
class ScriptedPlay {
public:
    // The speeds a replay may take: 2 plays twice as fast.
    static constexpr double slowest = 0.01;
    static constexpr double fastest = 1000;
    static bool takes_speed(double speed) { return speed >= slowest && speed <= fastest; }

    // From now on the player's input is dropped, for the rest of the session.
    ScriptedPlay(PlaySession& session, double speed);

    PlaySession& session() { return m_session; }
    Stage& stage() { return m_session.stage(); }
    Stage const& stage() const { return m_session.stage(); }
    VirtualClock& clock() { return m_session.time().clock(); }
    // The session's clock, which the replay waits by.
    std::int64_t real_us() const { return m_real.now_us(); }
    // How long until the moment of the stage's clock comes, in microseconds of the session's
    // clock; 0 or less once it has come. A replay that falls behind (a slow machine, a long stall
    // at high speed) goes on at once, never skips.
    double left_us(std::int64_t moment_us) const;
    // Time passes `speed` times as fast from now on.
    void set_speed(double speed);
    // The player closed a window: the replay is to stop.
    bool closed() const { return m_dropped.closed; }
    // No window shows and the program has not ended: time that passed now would pass where nobody
    // could close a window, so the replay is to stop.
    bool nothing_shown() const;
    // Brings the sound and the windows in line with what the last lines changed.
    void settle() { m_session.settle(); }

private:
    // The player's input, dropped; a close box stops the replay.
    class DroppedInput final : public StageInput {
    public:
        void key_down(int) override { }
        void mouse_press(Window&, double, double, int) override { }
        void mouse_release(Window*, double, double, int) override { }
        void close(Window&) override { closed = true; }
        void resize(Window&, int, int) override { }
        void focus_window(Window&) override { }
        bool closed = false;
    };

    PlaySession& m_session;
    Clock const& m_real;
    double m_speed;
    std::int64_t m_origin_real;
    std::int64_t m_origin_stage;
    DroppedInput m_dropped;
};

} // namespace tolvane
