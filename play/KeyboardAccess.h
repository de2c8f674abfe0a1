#pragma once

#include "stage/Stage.h"
#include "stage/StandInKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// What the keyboard reaches of a window beyond the window's own keys, so that a player without a
// pointer plays every window: the keys that stand for a click or a held mouse button (the key
// table), and, on a window with no keyboard handling of its own, a mark on one of the things that
// take a click, which Tab and Shift+Tab move in reading order (top to bottom, then left to right)
// and Enter and Space click.
//
// It only answers; the player's input acts on the answers. The mark is kept by window and sprite
// name, so a window that unloads takes nothing with it.
class KeyboardAccess {
public:
    static constexpr int tab = 9;
    static constexpr int enter = 13;
    static constexpr int space = 32;

    explicit KeyboardAccess(KeyTable keys)
        : m_keys(keys)
    { }

    // The sprite of `window` that `key` clicks, if it takes a click now.
    Sprite* clicked_by(Window& window, int key) const;
    // Whether holding `key` holds the left mouse button down on `window`.
    bool holds(Window const& window, int key) const;
    // Whether the window has a mark: it has no keys of its own.
    static bool marks(Window const& window) { return window.design().keys.empty(); }
    // Everything of `window` that takes a click, in reading order.
    static std::vector<Sprite*> clickables(Window& window);

    // The marked sprite of a window that marks: the one Tab last moved to while it still takes a
    // click, else the button that has the keyboard focus, else the first that takes a click; null
    // when nothing does.
    Sprite* marked(Window& window);
    Sprite const* marked(Window const& window) const;
    // Moves the mark to the next (or, `back`, the previous) thing that takes a click. Past the end
    // it goes round to the other end if `round`, and otherwise stays and says so with false.
    bool move_mark(Window& window, bool back, bool round);
    // Whether Tab (or Shift+Tab, `back`) would move the mark without going round.
    bool can_move_mark(Window const& window, bool back) const;
    // A window shown anew marks its first clickable thing again.
    void forget(Window const& window);

    // A point of the window's client area that a mouse press gives to the window itself rather than
    // to a sprite, in twips; none when sprites cover it all.
    static std::optional<std::pair<double, double>> bare_point(Window& window);
    // The middle of a sprite, where a click on it lands.
    static std::pair<double, double> middle(Sprite const& sprite);

private:
    WindowKeys const* keys_of(Window const& window) const;
    std::optional<std::size_t> marked_place(std::vector<Sprite*> const& clickables, Window const& window) const;

    KeyTable m_keys;
    std::string m_mark_window;
    std::string m_mark_sprite;
};

} // namespace tolvane
