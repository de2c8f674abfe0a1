#pragma once

#include "play/SoundBackend.h"

#include <string_view>

namespace tolvane::bench {

// A sound backend that plays nothing and keeps nothing: the rules of sound still run in every
// round, at no cost of their own beyond the calls.
class Unheard final : public SoundBackend {
public:
    void play(Channel, std::string_view) override { }
    void loop(Channel, std::string_view) override { }
    void stop(Channel) override { }
    bool busy(Channel) const override { return false; }
    void keep_ready(bool) override { }
    void silence() override { }
};

} // namespace tolvane::bench
