#pragma once

#include "play/SoundBackend.h"
#include "play/SoundScene.h"
#include "stage/Cue.h"
#include "stage/Stage.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvane {

// What the box set is heard playing, the same on every front end: the cues of visible windows,
// each as the table of sounds says (one that waits for itself, as the hop does, on a channel of
// its own so that it never stacks), the held loops of visible windows each on a channel of its
// own, and nothing while paused or muted. A front end's backend only plays, stops and tells.
class SoundRules {
public:
    SoundRules(SoundBackend& backend, SoundTable sounds, bool muted);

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
    using Channel = SoundBackend::Channel;
    struct CueHeard {
        std::string_view sound;
        Channel channel = SoundBackend::any_channel;
    };
    struct LoopHeard {
        LoopSound sound;
        Channel channel = 0;
    };

    Channel own_channel();
    SoundScene survey() const;
    void settle_loops(SoundScene const& scene);

    SoundBackend& m_backend;
    Stage const* m_stage = nullptr;
    std::array<std::optional<CueHeard>, cue_count> m_cues {};
    std::vector<LoopHeard> m_loops;
    Channel m_channels = 0; // the channels given out so far
    bool m_muted;
    bool m_paused = false;
};

} // namespace tolvane
