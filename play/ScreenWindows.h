#pragma once

#include "stage/Window.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tolvane {

// The windows a screen made for the program's loaded windows, one each, in the order they were
// made: found by the program's window, or by anything else of the screen's own (an id, a handle).
// `Made` tells its program's window by `window()`.
template <typename Made> class ScreenWindows {
public:
    Made& add(std::unique_ptr<Made> made) { return *m_windows.emplace_back(std::move(made)); }
    void remove(Window const& window)
    {
        std::erase_if(m_windows, [&](std::unique_ptr<Made> const& w) { return &w->window() == &window; });
    }
    // Puts `made` where `old` was.
    Made& replace(Made const& old, std::unique_ptr<Made> made)
    {
        auto const place = std::find_if(
            m_windows.begin(), m_windows.end(), [&](std::unique_ptr<Made> const& w) { return w.get() == &old; });
        *place = std::move(made);
        return **place;
    }
    void clear() { m_windows.clear(); }

    Made* find(Window const& window) const
    {
        return find_if([&](Made const& made) { return &made.window() == &window; });
    }
    template <typename Test> Made* find_if(Test const& test) const
    {
        auto const found = std::find_if(
            m_windows.begin(), m_windows.end(), [&](std::unique_ptr<Made> const& w) { return test(*w); });
        return found == m_windows.end() ? nullptr : found->get();
    }
    template <typename Visit> void for_each(Visit const& visit) const
    {
        for (auto const& made : m_windows)
            visit(*made);
    }

private:
    std::vector<std::unique_ptr<Made>> m_windows;
};

} // namespace tolvane
