#include "play/ScriptedPlay.h"

namespace tolvane {

ScriptedPlay::ScriptedPlay(PlaySession& session, double speed)
    : m_session(session)
    , m_real(session.clock())
    , m_speed(speed)
    , m_origin_real(m_real.now_us())
    , m_origin_stage(session.time().stage_us())
{
    m_session.player().send_to(m_dropped);
}

// The moment is reached at its real time after the replay began, scaled by the speed.
double ScriptedPlay::left_us(std::int64_t moment_us) const
{
    double const offset = static_cast<double>(moment_us - m_origin_stage) / m_speed;
    double const due = static_cast<double>(m_origin_real) + offset;
    return due - static_cast<double>(m_real.now_us());
}

// The replay goes on from where it stands, at the new speed.
void ScriptedPlay::set_speed(double speed)
{
    m_origin_real = m_real.now_us();
    m_origin_stage = m_session.time().stage_us();
    m_speed = speed;
}

bool ScriptedPlay::nothing_shown() const
{
    bool shown = false;
    Stage const& stage = m_session.stage();
    stage.for_each_loaded_window([&shown](Window const& window) { shown = shown || window.visible(); });
    return !shown && !stage.ended();
}

} // namespace tolvane
