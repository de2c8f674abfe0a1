#include "web/PageSound.h"

#include "web/PageAssets.h"

#include <string>

extern "C" {
// sound.js: channels 0 and up hold one sound each, as the sound's rules give them out (the hop's,
// the shield's, the traffic's, the rotor's); -1 is any free one. A loop already playing on its
// channel goes on as it is.
void page_sound_play(int channel, char const* name, unsigned char const* bytes, int length, bool loop);
void page_sound_stop(int channel);
bool page_sound_busy(int channel);
void page_sound_idle(bool idle);
void page_sound_silence();
}

namespace tolvane {

namespace {

// A sound that has not come yet is not heard: a cue is missed, and a loop starts at the first
// round after it came, as the sound's rules ask for it again each round.
void start(SoundBackend::Channel channel, std::string_view name, bool loop)
{
    std::span<unsigned char const> const bytes = page_assets::sound(name);
    if (bytes.empty())
        return;
    std::string const named(name);
    page_sound_play(static_cast<int>(channel), named.c_str(), bytes.data(), static_cast<int>(bytes.size()), loop);
}

} // namespace

void PageSound::play(Channel channel, std::string_view name) { start(channel, name, false); }

void PageSound::loop(Channel channel, std::string_view name) { start(channel, name, true); }

void PageSound::stop(Channel channel) { page_sound_stop(static_cast<int>(channel)); }

bool PageSound::busy(Channel channel) const { return page_sound_busy(static_cast<int>(channel)); }

// The browser's audio is suspended once nothing sounds and no game runs.
void PageSound::keep_ready(bool ready) { page_sound_idle(!ready); }

void PageSound::silence() { page_sound_silence(); }

} // namespace tolvane
