#include "play/SoundRules.h"

namespace tolvane {

namespace {

using Channel = SoundBackend::Channel;

} // namespace

// A hop waits for the last one to end, so that a held arrow key, whose repeats come faster than
// a hop lasts, never stacks hops; so does the shield, which a missile crossing the boss sounds on
// every tick.
void SoundRules::cue_sounded(Cue cue)
{
    if (m_muted)
        return;
    if (cue == Cue::Hop || cue == Cue::Shield) {
        Channel const own = cue == Cue::Hop ? Channel::Hop : Channel::Shield;
        if (!m_backend.busy(own))
            m_backend.play(own, name_of(cue));
        return;
    }
    m_backend.play(Channel::Any, name_of(cue));
}

// The traffic hums while a visible board holds it; the rotor turns while a visible helicopter
// flies, on its higher loop while a button is held.
void SoundRules::settle_loops() { settle_loops(survey()); }

void SoundRules::settle_loops(SoundScene const& scene)
{
    if (scene.holds(Loop::Traffic))
        m_backend.loop(Channel::Traffic, "Traffic");
    else
        m_backend.stop(Channel::Traffic);
    if (scene.holds(Loop::Rotor))
        m_backend.loop(Channel::Rotor, scene.holds(Loop::Climb) ? "RotorClimb" : "Rotor");
    else
        m_backend.stop(Channel::Rotor);
}

// One look at the windows for both, as a round ends.
void SoundRules::settle()
{
    SoundScene const scene = survey();
    settle_loops(scene);
    m_backend.keep_ready(scene.game_runs);
}

void SoundRules::set_paused(bool paused)
{
    m_paused = paused;
    settle();
}

void SoundRules::set_muted(bool muted)
{
    m_muted = muted;
    if (muted)
        m_backend.silence();
    settle();
}

void SoundRules::program_ended()
{
    m_backend.stop(Channel::Traffic);
    m_backend.stop(Channel::Rotor);
    m_backend.keep_ready(false);
}

// What should be heard: nothing while paused or muted.
SoundScene SoundRules::survey() const
{
    return m_stage && !m_paused && !m_muted ? SoundScene::of(*m_stage) : SoundScene {};
}

} // namespace tolvane
