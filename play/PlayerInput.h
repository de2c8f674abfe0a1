#pragma once

#include "play/HeldButton.h"
#include "play/KeyboardAccess.h"
#include "play/PausableClock.h"
#include "play/Screen.h"
#include "play/StageInput.h"
#include "stage/Stage.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// A key as a front end received it: its desktop virtual-key code (0 for a key that has none), the
// modifiers held with it, and whether it is the key's own auto-repeat.
struct Keystroke {
    int code = 0;
    bool ctrl = false;
    bool alt = false; // Alt, or the platform's other command key (Meta, Super)
    bool shift = false;
    bool repeat = false;

    // The same combination of key and modifiers, held or not.
    bool same_combination(Keystroke other) const
    {
        return code == other.code && ctrl == other.ctrl && alt == other.alt;
    }
};

// What a front end's platform keeps of the keyboard for itself. The box set's windows take a key
// with any modifiers as the key alone (Ctrl+Left moves the frog as Left does), except for the
// combinations the platform keeps; a platform that shares the keyboard with other uses (the
// browser: Tab, F5) leaves them every key the box set has no use for.
struct KeyboardShare {
    bool leaves_unused_keys = false;
    std::span<Keystroke const> reserved = {};
};

// What the player's input does around the stage, the same on the desktop and on the page: the
// Pause key, Ctrl+M, the command button the mouse holds down, the keys that stand for the mouse
// (KeyboardAccess), and which input reaches the stage at all. A front end turns its platform's
// events into these calls and shows what they change; it makes no rule of its own.
//
// A key that stands for a click reaches the stage as that click (a press and a release in the
// middle of the sprite), and a key held for the mouse button as a press on the window and, when
// the key comes up, its release; the stage, and a journal, see nothing but the mouse.
//
// While the box set is paused no timer runs and the stage hears nothing but the close boxes and
// the release of a mouse button, so that no button stays down: the release lets go of whatever
// took the press, without a click, since no handler of a game may act on a paused board. A key
// that holds the mouse button lets go of it as the pause begins. Ctrl+M and the Pause key itself
// work as at any time.
class PlayerInput {
public:
    static constexpr int pause_key = 19;
    static constexpr int mute_key = 'M'; // with Ctrl

    PlayerInput(Stage& stage, StageInput& input, PausableClock& clock, bool muted, KeyboardShare keyboard = {},
        KeyTable keys = {})
        : m_stage(stage)
        , m_input(&input)
        , m_clock(clock)
        , m_keyboard(keyboard)
        , m_access(keys)
        , m_muted(muted)
    { }

    // Where input goes on to the stage from now on: a replay drops the player's.
    void send_to(StageInput& input) { m_input = &input; }
    // Whoever listens (the session, the front end) hears of a pause beginning or ending, and of
    // Ctrl+M, in the order they began to listen.
    void on_pause_changed(std::function<void(bool paused)> heard) { m_pause_changed.push_back(std::move(heard)); }
    void on_mute_changed(std::function<void(bool muted)> heard) { m_mute_changed.push_back(std::move(heard)); }

    // Whether the key, coming to `window`, is the box set's rather than the platform's: not a
    // combination the platform keeps, and, where the platform shares the keyboard, a key the box
    // set has a use for (a key its windows handle: the arrows, and Space and Enter, which click a
    // button that has the focus or what is marked; the Pause key; Ctrl+M; Tab and Shift+Tab while
    // they move the mark without going round, so that past either end they go on to the platform's
    // own controls).
    bool takes(Window const* window, Keystroke key) const;
    // A key came to `window`, the window of ours that has the keyboard (null for none). A key the
    // box set does not take is dropped.
    void key_down(Window* window, Keystroke key);
    // A key came up: a key that held the mouse button lets go of it.
    void key_up(Keystroke key);
    void mouse_press(Window& window, double x, double y, int button);
    // The release goes to whatever took the press; `over` is the window the pointer is over, if
    // it is one of ours and shown.
    void mouse_release(Window* over, double x, double y, int button);
    void close(Window& window);
    void resize(Window& window, int client_width, int client_height);
    // The desktop gave the keyboard to a window of ours (a click on its frame, a window switcher).
    void keyboard_to(Window& window);
    // Every window the box set shows went out of the player's sight (all minimized), or one came
    // back: that pauses the box set as the Pause key does, and ends the pause unless the key began
    // it too.
    void set_out_of_sight(bool out_of_sight);
    // Looks again at whether every window the box set shows is out of sight on `screen`: whenever
    // a window is minimized or restored, the tab is left or found again, or the program shows,
    // hides or unloads a window (`leaving`, which is then as good as gone).
    void look_at_sight(Screen const& screen, Window const* leaving = nullptr);
    // What the Pause key and Ctrl+M do, for a front end that offers them as buttons too.
    void toggle_pause();
    void toggle_mute();
    void window_unloading(Window& window);
    // The program showed a window: it marks its first clickable thing.
    void window_shown(Window const& window) { m_access.forget(window); }

    bool paused() const { return m_paused_by_key || m_out_of_sight; }
    // Ctrl+M, which mutes and unmutes the box set in every window.
    static bool is_mute_key(Keystroke key) { return key.code == mute_key && key.ctrl && !key.alt; }
    bool muted() const { return m_muted; }
    // The command button of the window that the left mouse button holds down, or null.
    Sprite const* held_in(Window const& window) const { return m_held.in(window); }
    // What the mark shows on a window, or null: the mark is seen from the first key the player
    // uses until the next press of a mouse button.
    Sprite const* marked_in(Window const& window) const;
    // A short notice over the active window, such as "Sound off" after Ctrl+M, while it lasts;
    // empty when there is none.
    std::string_view notice() const;
    // When the notice shown now ends, on the session's clock.
    std::optional<std::int64_t> notice_ends_us() const;
    // Says the state of the sound for a moment, as Ctrl+M does: a run that starts muted says so.
    void tell_sound() { tell(m_muted ? "Sound off" : "Sound on"); }
    static constexpr std::int64_t notice_us = 1'500'000;

    // The key that a button which confirms (a pad's, an on-screen one) stands for on `window`:
    // Space where the window uses it, Enter elsewhere.
    int confirm_key(Window const& window) const;

private:
    void set_pause(bool by_key, bool out_of_sight);
    // The key stood for something around the stage: a click, the mouse button held, the mark moved.
    bool stands_in(Window& window, Keystroke key);
    void click(Window& window, Sprite const& sprite);
    void let_go_of_held_key();
    void tell(std::string_view notice);

    Stage& m_stage;
    StageInput* m_input;
    PausableClock& m_clock;
    KeyboardShare m_keyboard;
    HeldButton m_held;
    KeyboardAccess m_access;
    struct HeldKey {
        int code = 0;
        std::string window;
        double x = 0;
        double y = 0;
    };
    std::optional<HeldKey> m_held_key;
    bool m_keyboard_used = false;
    std::string_view m_notice;
    std::int64_t m_notice_until_us = 0;
    bool m_muted;
    bool m_paused_by_key = false;
    bool m_out_of_sight = false;
    std::vector<std::function<void(bool)>> m_pause_changed;
    std::vector<std::function<void(bool)>> m_mute_changed;
};

} // namespace tolvane
