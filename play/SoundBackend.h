#pragma once

#include <string_view>

namespace tolvane {

// What a front end's sound can do, by the names of the built-in sounds ("Hop", "Traffic"): play a
// sound once or in a loop on a channel, stop a channel, and say whether one sounds. Which sound
// plays when, on which channel, and when everything falls silent, is the box set's rule
// (`SoundRules`), the same on every front end.
class SoundBackend {
public:
    // Channels 0 and up are each a sound's own, for the sounds that must not stack or that loop,
    // up to `own_channels`; a cue on `any_channel` plays on a free one and never stops another
    // sound.
    using Channel = int;
    static constexpr Channel any_channel = -1;
    static constexpr int own_channels = 8;

    virtual ~SoundBackend() = default;

    virtual void play(Channel channel, std::string_view name) = 0;
    // A loop of the same name already playing on the channel goes on as it is.
    virtual void loop(Channel channel, std::string_view name) = 0;
    virtual void stop(Channel channel) = 0;
    // Whether the channel sounds; for `any_channel`, whether anything does.
    virtual bool busy(Channel channel) const = 0;
    // While a game runs, a cue may come at any tick, so the backend keeps ready to play; otherwise
    // it may rest (close its device, suspend the browser's audio) once nothing sounds.
    virtual void keep_ready(bool ready) = 0;
    // Everything stops at once.
    virtual void silence() = 0;
};

} // namespace tolvane
