/*
 * Builds the session's parts, wires them together, and passes each window event it hears as the
 * stage's display to the screen, the sound rules and the player's input. The members are built in
 * their order in the header, so the pausable clock exists before the stage time, and the stage
 * before the timed input and the player input that the pads feed. `start` adds the windows and
 * starts the stage. Then each `end_round` delivers ticks unless paused, returns at once if another
 * tick is already due, and otherwise settles sound, paints and says when to wake.
 */
#include "play/PlaySession.h"

namespace tolvane {

PlaySession::PlaySession(FrontEnd front_end, BoxSetRules rules, std::unique_ptr<Journal> journal, bool muted)
    : m_screen(front_end.screen)
    , m_journal(std::move(journal))
    , m_pause(front_end.clock)
    , m_time(m_pause, m_journal.get())
    , m_sound(front_end.sound, rules.sounds, muted)
    , m_stage(m_time.clock(), this)
    , m_input(m_stage, m_time)
    , m_player(m_stage, m_input, m_pause, muted, front_end.keyboard, rules.keys)
    , m_pads(m_player, front_end.clock)
{
    // The stage time and sound rules attach to the stage only once it is built; the two callbacks
    // keep the sound in step with every pause (by key or out of sight) and with Ctrl+M.
    m_time.attach(m_stage);
    m_sound.attach(m_stage);
    m_player.on_pause_changed([this](bool paused) { m_sound.set_paused(paused); });
    m_player.on_mute_changed([this](bool muted) { m_sound.set_muted(muted); });
}

PlaySession::~PlaySession() = default;

void PlaySession::start(std::function<void(Stage&)> const& add_windows, std::string_view startup_window)
{
    add_windows(m_stage);
    m_stage.start(startup_window);
    // A run that starts muted shows "Sound off" for a moment; an unmuted run shows nothing at
    // start.
    if (m_player.muted())
        m_player.tell_sound();
}

PlaySession::Rest PlaySession::end_round(TickObserver* observer)
{
    if (!paused())
        m_time.deliver_ticks(observer);
    if (ended())
        return {};
    // In a pause no tick is due, so the front end waits for input alone.
    std::optional<std::int64_t> const due = paused() ? std::nullopt : m_stage.next_due();
    // A due time at or before now means a tick waits: the round returns before settling or
    // painting, so a new round follows at once.
    if (due && *due <= m_time.real_us())
        return { .tick_waits = true, .wake_us = due };
    // Painting runs no handler, so the next tick stays where it is.
    m_time.before_sleep(due);
    settle();
    // A notice goes when its moment is over, though no tick comes; in a pause the clock stands
    // still, and the notice with it.
    std::optional<std::int64_t> const notice_ends = paused() ? std::nullopt : m_player.notice_ends_us();
    // The front end wakes at whichever comes first: a notice ending at 2'000'000 with a tick due
    // at 3'000'000 gives a wake at 2'000'000.
    if (notice_ends && (!due || *notice_ends < *due))
        return { .wake_us = notice_ends };
    return { .wake_us = due };
}

void PlaySession::settle()
{
    m_sound.settle();
    repaint_shown_windows(m_stage, m_player, m_screen);
}

void PlaySession::finish(std::string_view state)
{
    if (m_journal)
        m_journal->finish(m_time.stage_us(), state);
}

void PlaySession::finish_stopped(std::function<std::string(Stage const&)> const& state, std::string_view why)
{
    if (!m_journal)
        return;
    // Only between handlers is the state read and recorded; inside one, the journal ends with just
    // the reason.
    if (m_stage.in_handler())
        m_journal->end_without_state(m_time.stage_us(), std::string(why) + ", in the middle of a handler");
    else
        m_journal->finish(m_time.stage_us(), state(m_stage));
}

void PlaySession::window_loaded(Window& window) { m_screen.window_loaded(window); }

void PlaySession::window_unloading(Window& window)
{
    m_player.window_unloading(window);
    m_screen.window_unloading(window);
    // The window is passed as leaving, so the sight check skips it as already gone.
    m_player.look_at_sight(m_screen, &window);
}

void PlaySession::window_shown(Window& window)
{
    m_player.window_shown(window);
    m_screen.window_shown(window);
    m_sound.settle_loops();
    m_player.look_at_sight(m_screen);
}

void PlaySession::window_hidden(Window& window)
{
    m_screen.window_hidden(window);
    m_sound.settle_loops();
    m_player.look_at_sight(m_screen);
}

void PlaySession::window_activated(Window& window) { m_screen.window_activated(window); }

void PlaySession::window_resized(Window& window) { m_screen.window_resized(window); }

void PlaySession::program_ended()
{
    m_screen.program_ended();
    m_sound.program_ended();
}

void PlaySession::cue_sounded(Window& window, Cue cue)
{
    m_screen.cue_sounded(window, cue);
    m_sound.cue_sounded(cue);
}

void PlaySession::loops_changed(Window& window)
{
    m_screen.loops_changed(window);
    m_sound.settle_loops();
}

} // namespace tolvane
