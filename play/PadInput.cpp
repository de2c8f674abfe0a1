#include "play/PadInput.h"

#include "play/KeyboardAccess.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr int left_key = 37, up_key = 38, right_key = 39, down_key = 40;

// A stick leans one way once pushed past half way, and comes back to rest only well inside that,
// so a stick held near the edge of the dead zone does not flicker between the two.
constexpr double lean_from = 0.5;
constexpr double rest_within = 0.3;

int leaning_of(double value, int leaning)
{
    if (std::abs(value) >= lean_from)
        return value < 0 ? -1 : 1;
    if (std::abs(value) < rest_within)
        return 0;
    return leaning; // between the two, and NaN, which no comparison holds for
}

bool same_key(Keystroke a, Keystroke b) { return a.same_combination(b) && a.shift == b.shift; }

} // namespace

void PadInput::button(int pad, PadButton button, bool down, Window* keyboard_window)
{
    Holder const holder { pad, static_cast<Control>(button) };
    if (down)
        press(holder, keyboard_window);
    else
        release(holder);
}

void PadInput::axis(int pad, PadAxis axis, double value, Window* keyboard_window)
{
    int& leaning = m_leaning[{ pad, axis }];
    int const toward = leaning_of(value, leaning);
    if (axis == PadAxis::left_x)
        lean(pad, leaning, toward, Control::stick_left, Control::stick_right, keyboard_window);
    else
        lean(pad, leaning, toward, Control::stick_up, Control::stick_down, keyboard_window);
}

void PadInput::lean(int pad, int& leaning, int toward, Control negative, Control positive, Window* keyboard_window)
{
    if (toward == leaning)
        return;
    if (leaning != 0)
        release({ pad, leaning < 0 ? negative : positive });
    leaning = toward;
    if (toward != 0)
        press({ pad, toward < 0 ? negative : positive }, keyboard_window);
}

void PadInput::disconnected(int pad)
{
    for (auto it = m_held.begin(); it != m_held.end();) {
        Holder const holder = (it++)->first;
        if (holder.first == pad)
            release(holder);
    }
    std::erase_if(m_leaning, [pad](auto const& leaning) { return leaning.first.first == pad; });
}

// The key goes down when the first control holds it; the confirming key is chosen for the window
// that has the keyboard as the button goes down, and the same key comes up with it.
void PadInput::press(Holder holder, Window* keyboard_window)
{
    if (m_held.contains(holder))
        return;
    Keystroke const key = key_of(holder.second, m_player, keyboard_window);
    bool const already_down = held_elsewhere(key);
    m_held.emplace(holder, key);
    if (already_down)
        return;
    if (is_direction(holder.second))
        m_repeating = Repeating { key, m_clock.now_us() + m_repeat.delay_us };
    m_player.key_down(keyboard_window, key);
}

void PadInput::release(Holder holder)
{
    auto const held = m_held.find(holder);
    if (held == m_held.end())
        return;
    Keystroke const key = held->second;
    m_held.erase(held);
    if (held_elsewhere(key))
        return;
    if (m_repeating && same_key(m_repeating->key, key))
        m_repeating.reset();
    m_player.key_up(key);
}

bool PadInput::held_elsewhere(Keystroke key) const
{
    return std::any_of(m_held.begin(), m_held.end(), [key](auto const& held) { return same_key(held.second, key); });
}

// One repeat however late it comes: after a stall the key goes on at its rate from now, as a
// keyboard's does, instead of making up every repeat it missed.
void PadInput::send_repeats(Window* keyboard_window)
{
    std::int64_t const now = m_clock.now_us();
    if (!m_repeating || now < m_repeating->due_us)
        return;
    m_repeating->due_us += m_repeat.interval_us;
    if (m_repeating->due_us <= now)
        m_repeating->due_us = now + m_repeat.interval_us;
    Keystroke repeat = m_repeating->key;
    repeat.repeat = true;
    m_player.key_down(keyboard_window, repeat);
}

std::optional<std::int64_t> PadInput::wait_us() const
{
    if (!m_repeating)
        return std::nullopt;
    return std::max<std::int64_t>(0, m_repeating->due_us - m_clock.now_us());
}

Keystroke PadInput::key_of(Control control, PlayerInput const& player, Window const* keyboard_window)
{
    switch (control) {
    case Control::up:
    case Control::stick_up:
        return { .code = up_key };
    case Control::down:
    case Control::stick_down:
        return { .code = down_key };
    case Control::left:
    case Control::stick_left:
        return { .code = left_key };
    case Control::right:
    case Control::stick_right:
        return { .code = right_key };
    case Control::right_shoulder:
        return { .code = KeyboardAccess::tab };
    case Control::left_shoulder:
        return { .code = KeyboardAccess::tab, .shift = true };
    case Control::start:
        return { .code = PlayerInput::pause_key };
    case Control::back:
        return { .code = PlayerInput::mute_key, .ctrl = true };
    case Control::south:
    case Control::east:
    case Control::west:
    case Control::north:
        break;
    }
    return { .code = keyboard_window ? player.confirm_key(*keyboard_window) : KeyboardAccess::enter };
}

bool PadInput::is_direction(Control control)
{
    switch (control) {
    case Control::up:
    case Control::down:
    case Control::left:
    case Control::right:
    case Control::stick_up:
    case Control::stick_down:
    case Control::stick_left:
    case Control::stick_right:
        return true;
    default:
        return false;
    }
}

} // namespace tolvane
