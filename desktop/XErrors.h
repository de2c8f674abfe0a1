#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace tolvane {

// Decides which X errors the player is told of. Errors about a window of ours that is gone are
// expected: SDL's two connections to the server, and other clients that destroy windows, make
// them in normal play. They are passed over without a word. Any other error is reported, but
// only the first time an error of its kind (its code and the request that caused it) comes, so
// that a fault repeated every frame is still one line.
//
// What it keeps stays small however long the program runs: the windows of ours that live, and the
// last `remembered_gone` windows that are gone. Errors about a gone window come a moment after it
// went, while the server still answers what was sent to it; a window gone long before is
// forgotten.
class XErrorSifter {
public:
    static constexpr std::size_t remembered_gone = 32;

    // A window this program made: once the server no longer knows it, errors naming it are
    // expected.
    void own(unsigned long x_window);
    // A window known to be gone, whoever destroyed it: every error about it is expected, and it is
    // no longer one of ours that lives.
    void gone(unsigned long x_window);
    // Whether an error is worth a line on standard error.
    bool worth_reporting(int error_code, int request_code, int minor_code, unsigned long resource);
    // How many windows it keeps: those of ours that live and those remembered as gone.
    std::size_t windows_kept() const { return m_owned.size() + m_gone.size(); }

private:
    struct Kind {
        int error_code;
        int request_code;
        int minor_code;
        bool operator==(Kind const&) const = default;
    };
    std::vector<unsigned long> m_owned;
    std::deque<unsigned long> m_gone; // the most recently gone last
    std::vector<Kind> m_reported;
};

} // namespace tolvane
