#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tolvane {

// Watches a pad's device file from a thread of its own that only waits, so that the desktop's loop
// can sleep while the pads are still instead of reading them on a timer: when the device has
// something to say, `wake` is called (on the watching thread) and the loop reads every pad. A pad
// that reports all the time, as some do even when untouched, wakes the loop no more often than
// once in `pad_wake_gap_us`. The watch reads its own handle of the device and throws away what it
// reads: SDL reads the pad through its own.
class PadWatch {
public:
    static constexpr long pad_wake_gap_us = 31'250;

    // A watch of the device file at `path`, or null where it cannot be watched: a pad with no
    // device file (SDL's virtual pads), a file that cannot be opened, or a system where the loop
    // cannot wait on a pad (Windows). An unwatched pad is read on a timer.
    static std::unique_ptr<PadWatch> start(std::string const& path, std::function<void()> wake);

    // Stops the watching thread and waits for it to end.
    virtual ~PadWatch() = default;
    PadWatch(PadWatch const&) = delete;
    PadWatch& operator=(PadWatch const&) = delete;

protected:
    PadWatch() = default;
};

} // namespace tolvane
