#pragma once

#include "play/SoundBackend.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

struct Mix_Chunk;

namespace tolvane {

// The box set's sounds on the SDL audio device, through SDL_mixer.
//
// An open device wakes the process hundreds of times a second even when it plays nothing, so
// the device is open only while it is needed: from the moment a game runs or something sounds,
// until nothing sounds and no game runs. Without a device or with one that fails to open, the
// program plays on in silence after one line on standard error; a device lost in play goes silent
// in SDL, and the next opening finds what is there then.
class MixerSound final : public SoundBackend {
public:
    // The sounds' own rate and one channel, which halves the mixing and the sound server's work
    // against 48 kHz stereo; 256 frames a buffer, 11.6 ms, put a cue in the stream within about a
    // tick, and wake the mixer 86 times a second.
    static constexpr int frequency = 22'050;
    static constexpr int channels = 1;
    static constexpr int buffer_samples = 256;

    explicit MixerSound(std::ostream& errors);
    ~MixerSound() override;
    MixerSound(MixerSound const&) = delete;
    MixerSound& operator=(MixerSound const&) = delete;

    void play(Channel channel, std::string_view name) override;
    void loop(Channel channel, std::string_view name) override;
    void stop(Channel channel) override;
    bool busy(Channel channel) const override;
    void keep_ready(bool ready) override;
    void silence() override { close(); }

    bool device_open() const { return m_open; }
    // Sample frames mixed since the device opened: where the stream stands, for measuring how
    // soon a cue is heard.
    std::uint64_t frames_mixed() const { return m_frames_mixed.load(); }

private:
    bool open();
    static char const* open_device();
    void close();
    void give_up(char const* what);
    Mix_Chunk* chunk(std::string_view name);

    static void mixed(void* self, std::uint8_t* stream, int length);
    static void channel_finished(int channel);

    std::ostream& m_errors;
    bool m_open = false;
    bool m_given_up = false;
    std::atomic<std::uint64_t> m_frames_mixed = 0;
    std::map<std::string, Mix_Chunk*, std::less<>> m_chunks; // each sound decoded once a device is open
    std::array<std::string, own_channels> m_looping; // the loop on each channel of its own, by name
};

} // namespace tolvane
