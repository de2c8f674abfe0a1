#pragma once

#include "play/Journal.h"
#include "play/PadInput.h"
#include "play/PausableClock.h"
#include "play/PlayerInput.h"
#include "play/Screen.h"
#include "play/SoundBackend.h"
#include "play/SoundRules.h"
#include "play/StageTime.h"
#include "play/TickObserver.h"
#include "play/TimedInput.h"
#include "stage/Clock.h"
#include "stage/Stage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tolvane {

// What a front end gives a session, the things it alone can do: its platform's clock, a screen
// that makes, shows and paints the windows, a sound backend, and what its platform keeps of the
// keyboard.
struct FrontEnd {
    Clock const& clock;
    Screen& screen;
    SoundBackend& sound;
    KeyboardShare keyboard = {};
};

// What the box set's games declare that a session plays by: which sound each cue and loop plays,
// and what keys stand for around the windows' own.
struct BoxSetRules {
    SoundTable sounds = {};
    KeyTable keys = {};
};

// One run of the box set in real time, the same on every front end: the stage, the journal when
// one records, the clock that stands still while the box set is paused, the input on its way to
// the stage, the rules of the player's input and of sound, and the round of play.
//
// A front end turns its platform's events into calls of `player()` between `begin_round` and
// `end_round`, and waits as `end_round` says: a round takes in the input that waits, then the
// ticks due at the earliest due time, all together (no input goes between ticks due at the same
// moment), and, unless another tick waits already, settles the sound and paints. While the box
// set is paused no tick is due. The session is the stage's display: it hears every window shown
// or hidden, so whether every shown window is out of sight is looked at whenever that changes.
class PlaySession final : private Display {
public:
    // How a round ended: another tick waits already (a new round should follow at once), or the
    // front end may wait until `wake_us` on the session's clock, or with no tick due until the
    // next input.
    struct Rest {
        bool tick_waits = false;
        std::optional<std::int64_t> wake_us;
    };

    // `rules`: the games' sounds (none: a silent session) and stand-in keys; `journal`, when
    // given, records the session; `muted`: the player's choice of silence, which Ctrl+M changes.
    PlaySession(FrontEnd front_end, BoxSetRules rules, std::unique_ptr<Journal> journal, bool muted);
    ~PlaySession() override;
    PlaySession(PlaySession const&) = delete;
    PlaySession& operator=(PlaySession const&) = delete;

    // Adds the program's windows and shows the start-up window.
    void start(std::function<void(Stage&)> const& add_windows, std::string_view startup_window);

    void begin_round() { m_time.begin_round(); }
    Rest end_round(TickObserver* observer = nullptr);
    // Brings the sound in line with the program and paints what changed: what a round does last,
    // and what a replay does while it waits.
    void settle();
    // Ends the journal with `state`, the state of every window at the end.
    void finish(std::string_view state);
    // Ends the journal where the program was stopped from outside (`why`): with the state when
    // the stage stands between handlers, else with a comment that says why it has none.
    void finish_stopped(std::function<std::string(Stage const&)> const& state, std::string_view why);

    bool ended() const { return m_stage.ended(); }
    bool paused() const { return m_player.paused(); }

    Stage& stage() { return m_stage; }
    Stage const& stage() const { return m_stage; }
    PlayerInput& player() { return m_player; }
    PlayerInput const& player() const { return m_player; }
    // The pads, whose buttons reach the player's input as the keys they stand for.
    PadInput& pads() { return m_pads; }
    StageTime& time() { return m_time; }
    // The front end's clock less the time spent paused, which a replay waits by.
    Clock const& clock() const { return m_pause; }
    Journal* journal() const { return m_journal.get(); }

private:
    void window_loaded(Window&) override;
    void window_unloading(Window&) override;
    void window_shown(Window&) override;
    void window_hidden(Window&) override;
    void window_activated(Window&) override;
    void window_resized(Window&) override;
    void program_ended() override;
    void cue_sounded(Window&, Cue) override;
    void loops_changed(Window&) override;

    Screen& m_screen;
    std::unique_ptr<Journal> m_journal;
    PausableClock m_pause; // stands still while the box set is paused
    StageTime m_time;
    SoundRules m_sound;
    Stage m_stage;
    TimedInput m_input;
    PlayerInput m_player;
    PadInput m_pads;
};

} // namespace tolvane
