#pragma once

#include "play/SoundBackend.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tolvane::testing {

// A sound backend that plays nothing and writes down what it was asked, one line a call: "play
// Hop on 0", "loop Traffic on 2", "stop 3", "ready", "rest", "silence". A channel it was asked
// to play on stays busy until `quiet`.
class SilentSound final : public SoundBackend {
public:
    void play(Channel channel, std::string_view name) override
    {
        said("play " + std::string(name) + " on " + std::to_string(static_cast<int>(channel)));
        if (channel != any_channel)
            m_busy.push_back(channel);
    }
    void loop(Channel channel, std::string_view name) override
    {
        said("loop " + std::string(name) + " on " + std::to_string(static_cast<int>(channel)));
    }
    void stop(Channel channel) override { said("stop " + std::to_string(static_cast<int>(channel))); }
    bool busy(Channel channel) const override
    {
        return std::find(m_busy.begin(), m_busy.end(), channel) != m_busy.end();
    }
    void keep_ready(bool ready) override { said(ready ? "ready" : "rest"); }
    void silence() override
    {
        said("silence");
        quiet();
    }

    void quiet() { m_busy.clear(); }

    std::vector<std::string> calls;

private:
    void said(std::string line) { calls.push_back(std::move(line)); }

    std::vector<Channel> m_busy;
};

} // namespace tolvane::testing
