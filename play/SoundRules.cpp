#include "play/SoundRules.h"

#include "stage/Check.h"

namespace tolvane {

// A cue named twice (a result window's, which two games share) keeps its first channel.
SoundRules::SoundRules(SoundBackend& backend, SoundTable sounds, bool muted)
    : m_backend(backend)
    , m_muted(muted)
{
    for (CueSound const& cue : sounds.cues) {
        std::optional<CueHeard>& heard = m_cues[static_cast<std::size_t>(cue.cue)];
        if (!heard)
            heard = CueHeard { .sound = cue.sound,
                .channel = cue.waits_for_itself ? own_channel() : SoundBackend::any_channel };
    }
    for (LoopSound const& loop : sounds.loops)
        m_loops.push_back({ .sound = loop, .channel = own_channel() });
}

SoundRules::Channel SoundRules::own_channel()
{
    TOLVANE_CHECK(m_channels < SoundBackend::own_channels,
        "more cues that wait for themselves and loops than a sound backend has channels of their own: "
        "raise SoundBackend::own_channels");
    return m_channels++;
}

void SoundRules::cue_sounded(Cue cue)
{
    std::optional<CueHeard> const& heard = m_cues[static_cast<std::size_t>(cue)];
    if (m_muted || !heard)
        return;
    if (heard->channel == SoundBackend::any_channel || !m_backend.busy(heard->channel))
        m_backend.play(heard->channel, heard->sound);
}

void SoundRules::settle_loops() { settle_loops(survey()); }

// A loop plays while a visible window holds it, raised while one holds what raises it.
void SoundRules::settle_loops(SoundScene const& scene)
{
    for (LoopHeard const& loop : m_loops) {
        LoopSound const& sound = loop.sound;
        if (!scene.holds(sound.loop)) {
            m_backend.stop(loop.channel);
            continue;
        }
        bool const raised = sound.raised_by && scene.holds(*sound.raised_by);
        m_backend.loop(loop.channel, raised ? sound.raised_sound : sound.sound);
    }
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
    for (LoopHeard const& loop : m_loops)
        m_backend.stop(loop.channel);
    m_backend.keep_ready(false);
}

// What should be heard: nothing while paused or muted.
SoundScene SoundRules::survey() const
{
    return m_stage && !m_paused && !m_muted ? SoundScene::of(*m_stage) : SoundScene {};
}

} // namespace tolvane
