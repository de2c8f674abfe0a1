#pragma once

#include "play/SoundBackend.h"

namespace tolvane {

// The box set's sounds in the page, with the browser's Web Audio (sound.js), on the same channels
// as on the desktop. The browser's audio starts at the player's first key or click; before that
// nothing is heard.
class PageSound final : public SoundBackend {
public:
    void play(Channel channel, std::string_view name) override;
    void loop(Channel channel, std::string_view name) override;
    void stop(Channel channel) override;
    bool busy(Channel channel) const override;
    void keep_ready(bool ready) override;
    void silence() override;
};

} // namespace tolvane
