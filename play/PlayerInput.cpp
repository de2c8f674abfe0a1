#include "play/PlayerInput.h"

#include <algorithm>
#include <utility>

namespace tolvane {

// A key reaches the stage only for a shown window of ours: a key that comes while none has the
// keyboard (another program sent it, or the player typed into another program) would otherwise go
// to the stage's active window, which the player is not typing into. The stage first hears which
// window the key is for. Ctrl+M's repeats while held are taken too, and change nothing.
void PlayerInput::key_down(Window* window, Keystroke key)
{
    if (!takes(window, key))
        return;
    if (key.code == pause_key) {
        if (!key.repeat)
            toggle_pause();
        return;
    }
    if (is_mute_key(key)) {
        if (!key.repeat)
            toggle_mute();
        return;
    }
    if (paused() || key.code == 0 || !window || !window->visible())
        return;
    m_keyboard_used = true;
    if (stands_in(*window, key))
        return;
    m_input->focus_window(*window);
    m_input->key_down(key.code);
}

// A stand-in acts on the first press of its key, never on the key's auto-repeat: a held Enter
// does not go on through every window it opens.
bool PlayerInput::stands_in(Window& window, Keystroke key)
{
    if (m_access.holds(window, key.code)) {
        auto const point = KeyboardAccess::bare_point(window);
        if (!key.repeat && !m_held_key && point) {
            m_held_key = HeldKey { key.code, std::string(window.name()), point->first, point->second };
            m_input->focus_window(window);
            m_input->mouse_press(window, point->first, point->second, 1);
        }
        return true;
    }
    if (Sprite* sprite = m_access.clicked_by(window, key.code)) {
        if (!key.repeat)
            click(window, *sprite);
        return true;
    }
    if (!KeyboardAccess::marks(window))
        return false;
    if (key.code == KeyboardAccess::tab) {
        m_access.move_mark(window, key.shift, !m_keyboard.leaves_unused_keys);
        return true;
    }
    // A marked button that has the keyboard focus is clicked by the stage's own rule.
    Sprite* marked = m_access.marked(window);
    if ((key.code == KeyboardAccess::enter || key.code == KeyboardAccess::space) && marked
        && marked != window.focus()) {
        if (!key.repeat)
            click(window, *marked);
        return true;
    }
    return false;
}

void PlayerInput::click(Window& window, Sprite const& sprite)
{
    auto const [x, y] = KeyboardAccess::middle(sprite);
    m_input->focus_window(window);
    m_input->mouse_press(window, x, y, 1);
    m_input->mouse_release(&window, x, y, 1);
}

void PlayerInput::key_up(Keystroke key)
{
    if (m_held_key && m_held_key->code == key.code)
        let_go_of_held_key();
}

void PlayerInput::let_go_of_held_key()
{
    HeldKey const held = *std::exchange(m_held_key, std::nullopt);
    Window* window = m_stage.find(held.window);
    m_input->mouse_release(window && window->visible() && !paused() ? window : nullptr, held.x, held.y, 1);
}

Sprite const* PlayerInput::marked_in(Window const& window) const
{
    if (!m_keyboard_used || !window.visible() || m_stage.active() != &window)
        return nullptr;
    return m_access.marked(window);
}

void PlayerInput::tell(std::string_view notice)
{
    m_notice = notice;
    m_notice_until_us = m_clock.now_us() + notice_us;
}

std::string_view PlayerInput::notice() const { return notice_ends_us() ? m_notice : std::string_view(); }

std::optional<std::int64_t> PlayerInput::notice_ends_us() const
{
    if (m_notice.empty() || m_clock.now_us() >= m_notice_until_us)
        return std::nullopt;
    return m_notice_until_us;
}

int PlayerInput::confirm_key(Window const& window) const
{
    auto const& keys = window.design().keys;
    bool const uses_space = std::find(keys.begin(), keys.end(), KeyboardAccess::space) != keys.end()
        || m_access.holds(window, KeyboardAccess::space);
    return uses_space ? KeyboardAccess::space : KeyboardAccess::enter;
}

void PlayerInput::window_unloading(Window& window) { m_held.forget(window); }

void PlayerInput::mouse_press(Window& window, double x, double y, int button)
{
    m_keyboard_used = false;
    if (paused() || !window.visible())
        return;
    m_held.press(m_stage, window, x, y, button);
    m_input->mouse_press(window, x, y, button);
}

void PlayerInput::mouse_release(Window* over, double x, double y, int button)
{
    m_held.release(button);
    m_input->mouse_release(paused() ? nullptr : over, x, y, button);
}

void PlayerInput::close(Window& window)
{
    if (window.visible())
        m_input->close(window);
}

// A window resized during a pause tells the stage its size once the pause is over: the front end
// resizes it again then.
void PlayerInput::resize(Window& window, int client_width, int client_height)
{
    if (paused() || !window.visible()
        || (client_width == window.client_width() && client_height == window.client_height()))
        return;
    m_input->resize(window, client_width, client_height);
}

void PlayerInput::keyboard_to(Window& window)
{
    if (!paused() && window.visible())
        m_input->focus_window(window);
}

bool PlayerInput::takes(Window const* window, Keystroke key) const
{
    constexpr int enter = KeyboardAccess::enter, space = KeyboardAccess::space, left = 37, down = 40;
    auto const& reserved = m_keyboard.reserved;
    if (std::any_of(reserved.begin(), reserved.end(), [key](Keystroke kept) { return kept.same_combination(key); }))
        return false;
    if (key.code == pause_key || is_mute_key(key) || !m_keyboard.leaves_unused_keys)
        return true;
    if (key.code == KeyboardAccess::tab)
        return window && m_access.can_move_mark(*window, key.shift);
    return key.code == enter || key.code == space || (key.code >= left && key.code <= down);
}

void PlayerInput::set_out_of_sight(bool out_of_sight) { set_pause(m_paused_by_key, out_of_sight); }

void PlayerInput::look_at_sight(Screen const& screen, Window const* leaving)
{
    bool any_shown = false;
    bool all_out_of_sight = true;
    m_stage.for_each_loaded_window([&](Window const& window) {
        if (!window.visible() || &window == leaving)
            return;
        any_shown = true;
        all_out_of_sight = all_out_of_sight && screen.out_of_sight(window);
    });
    set_out_of_sight(any_shown && all_out_of_sight);
}

void PlayerInput::toggle_pause() { set_pause(!m_paused_by_key, m_out_of_sight); }

void PlayerInput::toggle_mute()
{
    m_muted = !m_muted;
    tell_sound();
    for (auto const& heard : m_mute_changed)
        heard(m_muted);
}

void PlayerInput::set_pause(bool by_key, bool out_of_sight)
{
    bool const was_paused = paused();
    m_paused_by_key = by_key;
    m_out_of_sight = out_of_sight;
    if (paused() == was_paused)
        return;
    if (paused() && m_held_key)
        let_go_of_held_key();
    if (paused())
        m_clock.pause();
    else
        m_clock.resume();
    for (auto const& heard : m_pause_changed)
        heard(paused());
}

} // namespace tolvane
