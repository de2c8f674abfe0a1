#include "play/PlayerInput.h"

#include <algorithm>

namespace tolvane {

// A key reaches the stage only for a shown window of ours: a key that comes while none has the
// keyboard (another program sent it, or the player typed into another program) would otherwise go
// to the stage's active window, which the player is not typing into. The stage first hears which
// window the key is for. Ctrl+M's repeats while held are taken too, and change nothing.
void PlayerInput::key_down(Window* window, Keystroke key)
{
    if (!takes(key))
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
    m_input->focus_window(*window);
    m_input->key_down(key.code);
}

void PlayerInput::mouse_press(Window& window, double x, double y, int button)
{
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

bool PlayerInput::takes(Keystroke key) const
{
    constexpr int enter = 13, space = 32, left = 37, down = 40;
    auto const& reserved = m_keyboard.reserved;
    if (std::any_of(reserved.begin(), reserved.end(), [key](Keystroke kept) { return kept.same_combination(key); }))
        return false;
    if (key.code == pause_key || is_mute_key(key) || !m_keyboard.leaves_unused_keys)
        return true;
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
    if (paused())
        m_clock.pause();
    else
        m_clock.resume();
    for (auto const& heard : m_pause_changed)
        heard(paused());
}

} // namespace tolvane
