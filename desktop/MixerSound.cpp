#include "desktop/MixerSound.h"

#include "assets/BuiltInSounds.h"
#include "desktop/QuietStandardError.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <ostream>
#include <string>
#include <utility>

namespace tolvane {

namespace {

constexpr int mixing_channels = 20; // the channels of their own, and 12 for every other cue

// Posted when a sound ends, so that an event loop asleep with no timer running wakes and closes
// the device it no longer needs.
std::uint32_t wake_event()
{
    static std::uint32_t const type = SDL_RegisterEvents(1);
    return type;
}

} // namespace

MixerSound::MixerSound(std::ostream& errors)
    : m_errors(errors)
{
    wake_event();
}

MixerSound::~MixerSound() { close(); }

void MixerSound::play(Channel channel, std::string_view name)
{
    if (open())
        Mix_PlayChannel(channel, chunk(name), 0);
}

void MixerSound::loop(Channel channel, std::string_view name)
{
    std::string& looping = m_looping.at(static_cast<std::size_t>(channel));
    if (!open() || looping == name)
        return;
    looping = name;
    Mix_PlayChannel(channel, chunk(name), -1);
}

void MixerSound::stop(Channel channel)
{
    if (!m_open)
        return;
    if (channel != any_channel)
        m_looping.at(static_cast<std::size_t>(channel)).clear();
    Mix_HaltChannel(channel);
}

bool MixerSound::busy(Channel channel) const { return m_open && Mix_Playing(channel) != 0; }

void MixerSound::keep_ready(bool ready)
{
    if (ready)
        open();
    else if (m_open && !busy(any_channel))
        close();
}

// Opens the device on the first need; returns whether it is open. A device that failed once is
// not tried again: each try could cost the time of a timeout.
bool MixerSound::open()
{
    if (m_open || m_given_up)
        return m_open;
    // The device starts mixing as it opens, so the count of frames starts before it.
    m_frames_mixed = 0;
    Mix_SetPostMix(&MixerSound::mixed, this);
    if (char const* failed = open_device()) {
        give_up(failed);
        return false;
    }
    // The channels of their own come first, and SDL_mixer leaves them to be asked for by number.
    Mix_AllocateChannels(mixing_channels);
    Mix_ReserveChannels(own_channels);
    Mix_ChannelFinished(&MixerSound::channel_finished);
    m_open = true;
    return true;
}

// Returns what failed, or null.
char const* MixerSound::open_device()
{
    QuietStandardError const quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return "cannot start SDL's audio";
    if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, channels, buffer_samples, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return "cannot open the sound device";
    }
    return nullptr;
}

// A sound is decoded for the device's format the first time it plays, and kept while the device
// is open. A name with no sound gives no chunk, which SDL_mixer refuses to play.
Mix_Chunk* MixerSound::chunk(std::string_view name)
{
    auto const found = m_chunks.find(name);
    if (found != m_chunks.end())
        return found->second;
    auto const bytes = built_in_sound(name);
    SDL_RWops* source = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* const decoded = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    m_chunks.emplace(name, decoded);
    return decoded;
}

// Closing, not pausing: a paused device still wakes the process.
void MixerSound::close()
{
    if (!m_open)
        return;
    Mix_ChannelFinished(nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, decoded] : m_chunks)
        Mix_FreeChunk(decoded);
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
    m_looping = {};
}

void MixerSound::give_up(char const* what)
{
    m_given_up = true;
    m_errors << "tolvane: " << what << " (" << SDL_GetError() << "); playing on without sound\n";
}

// Runs on SDL's audio thread after each buffer is mixed: 16-bit samples, one a channel.
void MixerSound::mixed(void* self, std::uint8_t*, int length)
{
    static_cast<MixerSound*>(self)->m_frames_mixed += static_cast<std::uint64_t>(length) / (2 * channels);
}

void MixerSound::channel_finished(int)
{
    SDL_Event event {};
    event.type = wake_event();
    SDL_PushEvent(&event);
}

} // namespace tolvane
