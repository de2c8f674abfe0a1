#include "play/KeyboardAccess.h"

#include <algorithm>

namespace tolvane {

WindowKeys const* KeyboardAccess::keys_of(Window const& window) const
{
    auto const& windows = m_keys.windows;
    auto const found = std::find_if(
        windows.begin(), windows.end(), [&](WindowKeys const& keys) { return keys.window == window.name(); });
    return found == windows.end() ? nullptr : &*found;
}

std::pair<double, double> KeyboardAccess::middle(Sprite const& sprite)
{
    return { sprite.Left + sprite.Width / 2, sprite.Top + sprite.Height / 2 };
}

// A sprite takes a click from the keyboard when a click of the mouse in its middle would reach it
// and it has something to do on a click.
static bool takes_click(Window& window, Sprite& sprite)
{
    if (!sprite.on_click || !sprite.takes_mouse())
        return false;
    auto const [x, y] = KeyboardAccess::middle(sprite);
    return window.stage().route(window, x, y) == &sprite;
}

Sprite* KeyboardAccess::clicked_by(Window& window, int key) const
{
    WindowKeys const* keys = keys_of(window);
    if (!keys)
        return nullptr;
    for (KeyClick const& click : keys->clicks)
        if (click.key == key) {
            Sprite* sprite = window.sprite(click.sprite);
            return sprite && takes_click(window, *sprite) ? sprite : nullptr;
        }
    return nullptr;
}

bool KeyboardAccess::holds(Window const& window, int key) const
{
    WindowKeys const* keys = keys_of(window);
    return keys && std::find(keys->holds.begin(), keys->holds.end(), key) != keys->holds.end();
}

std::vector<Sprite*> KeyboardAccess::clickables(Window& window)
{
    std::vector<Sprite*> found;
    for (Sprite* sprite : window.sprites())
        if (takes_click(window, *sprite))
            found.push_back(sprite);
    std::stable_sort(found.begin(), found.end(), [](Sprite const* a, Sprite const* b) {
        return std::pair(a->Top.get(), a->Left.get()) < std::pair(b->Top.get(), b->Left.get());
    });
    return found;
}

std::optional<std::size_t> KeyboardAccess::marked_place(
    std::vector<Sprite*> const& clickables, Window const& window) const
{
    if (clickables.empty())
        return std::nullopt;
    auto const place_of = [&](Sprite const* sprite) -> std::optional<std::size_t> {
        auto const found = std::find(clickables.begin(), clickables.end(), sprite);
        return found == clickables.end() ? std::nullopt : std::optional<std::size_t>(found - clickables.begin());
    };
    if (m_mark_window == window.name())
        if (auto const place = place_of(window.sprite(m_mark_sprite)))
            return place;
    return place_of(window.focus()).value_or(0);
}

Sprite* KeyboardAccess::marked(Window& window)
{
    if (!marks(window))
        return nullptr;
    std::vector<Sprite*> const all = clickables(window);
    std::optional<std::size_t> const place = marked_place(all, window);
    return place ? all[*place] : nullptr;
}

Sprite const* KeyboardAccess::marked(Window const& window) const
{
    // Finding what takes a click asks the stage where a press would go, which changes nothing.
    return const_cast<KeyboardAccess&>(*this).marked(const_cast<Window&>(window));
}

bool KeyboardAccess::can_move_mark(Window const& window, bool back) const
{
    if (!marks(window))
        return false;
    std::vector<Sprite*> const all = clickables(const_cast<Window&>(window));
    std::optional<std::size_t> const place = marked_place(all, window);
    return place && (back ? *place > 0 : *place + 1 < all.size());
}

bool KeyboardAccess::move_mark(Window& window, bool back, bool round)
{
    std::vector<Sprite*> const all = clickables(window);
    std::optional<std::size_t> const place = marked_place(all, window);
    if (!place || !marks(window))
        return false;
    std::size_t const count = all.size();
    bool const at_end = back ? *place == 0 : *place + 1 == count;
    if (at_end && !round)
        return false;
    std::size_t const next = back ? (*place + count - 1) % count : (*place + 1) % count;
    m_mark_window = window.name();
    m_mark_sprite = all[next]->name();
    return true;
}

void KeyboardAccess::forget(Window const& window)
{
    if (m_mark_window == window.name())
        m_mark_window.clear();
}

std::optional<std::pair<double, double>> KeyboardAccess::bare_point(Window& window)
{
    constexpr int step = 120;
    for (int y = step / 2; y < window.client_height(); y += step)
        for (int x = step / 2; x < window.client_width(); x += step)
            if (!window.stage().route(window, x, y))
                return std::pair<double, double>(x, y);
    return std::nullopt;
}

} // namespace tolvane
