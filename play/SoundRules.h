#pragma once

#include "play/SoundBackend.h"
#include "play/SoundScene.h"
#include "stage/Cue.h"
#include "stage/Stage.h"

namespace tolvane {

// What the box set is heard playing, the same on every front end: the cues of visible windows,
// the hop and the shield each on a channel of its own so that they never stack, the traffic and
// the rotor looping while a visible window holds them, and nothing while paused or muted. A
// front end's backend only plays, stops and tells.
class SoundRules {
public:
    SoundRules(SoundBackend& backend, bool muted)
        : m_backend(backend)
        , m_muted(muted)
    { }

    void attach(Stage const& stage) { m_stage = &stage; }

    void cue_sounded(Cue cue);
    // A window was shown or hidden, or its held loops changed.
    void settle_loops();
    // Once a round, before the front end waits: the loops, and whether the backend keeps ready.
    void settle();
    void set_paused(bool paused);
    // Ctrl+M: silence at once, or sound again from the next cue or loop.
    void set_muted(bool muted);
    void program_ended();

    bool muted() const { return m_muted; }
    bool paused() const { return m_paused; }

private:
    SoundScene survey() const;
    void settle_loops(SoundScene const& scene);

    SoundBackend& m_backend;
    Stage const* m_stage = nullptr;
    bool m_muted;
    bool m_paused = false;
};

} // namespace tolvane
