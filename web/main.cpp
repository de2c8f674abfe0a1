// The box set in a web page. The stage, the games and the drawing are the desktop's own; the page
// (page.js) shows each window of the program as a window of its own, and this file carries the
// page's input and time to the stage, as the desktop's event loop does.

#include "boxset/BoxSet.h"
#include "boxset/Games.h"
#include "cli/Quoting.h"
#include "cli/Version.h"
#include "draw/Fonts.h"
#include "draw/Pictures.h"
#include "play/Journal.h"
#include "play/PlaySession.h"
#include "play/ScriptedPlay.h"
#include "play/TickObserver.h"
#include "script/State.h"
#include "stage/Check.h"
#include "stage/Stage.h"
#include "web/Keys.h"
#include "web/Page.h"
#include "web/PageAssets.h"
#include "web/PageReplay.h"
#include "web/PageScript.h"
#include "web/PageSound.h"
#include "web/WebClock.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane {

namespace {

// Counts the ticks, of every window and in all, for the page's tick rate.
class TickCount final : public TickObserver {
public:
    void ticked(std::string_view window, std::int64_t) override
    {
        ++m_ticks;
        auto const found = m_by_window.find(window);
        if (found == m_by_window.end())
            m_by_window.emplace(std::string(window), 1);
        else
            ++found->second;
    }
    double ticks() const { return static_cast<double>(m_ticks); }
    double ticks_of(std::string_view window) const
    {
        auto const found = m_by_window.find(window);
        return found == m_by_window.end() ? 0 : static_cast<double>(found->second);
    }

private:
    std::uint64_t m_ticks = 0;
    std::map<std::string, std::uint64_t, std::less<>> m_by_window;
};

// The timer that waits for the next tick.
void on_timeout(void*);

// A script or journal that the player gave the page to replay: its bytes, its file's name and the
// speed chosen.
struct ReplayOrder {
    std::string script;
    std::string name;
    double speed = 1;
};

// One run of the box set, from the launcher to the end of the program. Every piece of the page's
// input starts a round of the session, as does the timer that waits for the next tick; between
// rounds nothing runs: with no tick due, as while only the launcher is open, the page waits for
// input alone. A run that replays a script is played by its runner instead (PageReplay): the
// page's input still starts a round, but only for what the player's input does around the stage
// (Pause, Ctrl+M), and the timer wakes the replay's next step instead of a tick.
class PageSession {
public:
    // Where the page keeps the journal of the session, in the module's own memory; the page's
    // "Download the journal" link saves it.
    static constexpr char const* journal_file = "/journal.tolvane";

    // `muted`: the player's choice of silence, which Ctrl+M changes for this run and the next.
    // `replay`: the script the session plays instead of the player, from the start; a replay
    // records no journal, since the script is its record.
    PageSession(
        Pictures& pictures, Fonts const& fonts, TickCount& ticks, bool& muted, std::optional<ReplayOrder> replay = {})
        : m_page(pictures, fonts)
        , m_play({ .clock = m_clock, .screen = m_page, .sound = m_sound, .keyboard = browser_keyboard },
              { box_set_sounds(), box_set_keys() }, replay ? nullptr : open_journal(), muted)
        , m_ticks(ticks)
    {
        m_page.attach(m_play.player());
        m_play.player().on_mute_changed([&muted](bool now_muted) {
            muted = now_muted;
            page_sound_remember_muted(now_muted);
            page_show_muted(now_muted);
        });
        page_show_paused(false);
        page_show_muted(muted);
        m_play.start(add_box_set_windows, startup_window);
        if (replay)
            m_replay = std::make_unique<PageReplay>(
                m_play, std::move(replay->script), std::move(replay->name), replay->speed);
        round([] {});
        page_show_ready();
    }
    ~PageSession() { emscripten_clear_timeout(m_timeout); }
    PageSession(PageSession const&) = delete;
    PageSession& operator=(PageSession const&) = delete;

    Page& page() { return m_page; }
    bool ended() const { return m_play.ended(); }
    bool takes(Keystroke key) const { return m_play.player().takes(m_page.keyboard_window(), key); }

    // The journal so far: every line the session has recorded, up to the stage's clock now, and
    // then, as a desktop journal ends, the state of every window at that moment. The state line
    // is the download's alone: the session's own journal goes on without it.
    std::string journal()
    {
        if (m_replay)
            return m_replay->script();
        if (Journal* journal = m_play.journal()) {
            journal->reach(m_play.time().stage_us());
            journal->flush();
        }
        std::ifstream in(journal_file, std::ios::binary);
        std::string text { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        if (!text.empty()) {
            text += "# state ";
            text += dump_state(m_play.stage());
            text += '\n';
        }
        return text;
    }

    template <typename Input> void round(Input const& input)
    {
        if (ended())
            return;
        if (m_replay) {
            input();
            replay_step();
            return;
        }
        m_play.begin_round();
        input();
        m_play.pads().send_repeats(m_page.keyboard_window());
        finish_round();
    }

    PadInput& pads() { return m_play.pads(); }
    PlaySession const& play() const { return m_play; }
    PageReplay* replay() { return m_replay.get(); }

private:
    static std::unique_ptr<Journal> open_journal()
    {
        std::string error;
        std::unique_ptr<Journal> journal = Journal::open(journal_file, project_version, error);
        if (!journal)
            std::cerr << "tolvane: no journal: " << error << '\n';
        return journal;
    }

    // While paused the replay waits, and the next round after the pause goes on with it.
    void replay_step()
    {
        std::optional<std::int64_t> const wake = m_play.paused() ? std::nullopt : m_replay->step();
        m_play.settle();
        schedule(wake);
    }

    void finish_round()
    {
        for (;;) {
            PlaySession::Rest const rest = m_play.end_round(&m_ticks);
            if (ended())
                break;
            if (!rest.tick_waits) {
                schedule(rest.wake_us);
                return;
            }
            m_play.begin_round();
        }
        emscripten_clear_timeout(m_timeout);
        m_timeout = 0;
        if (Journal* journal = m_play.journal())
            journal->flush();
    }

    // Wakes the page when the next tick or the next repeat of a direction held on a pad is due,
    // rounded up to whole milliseconds so that a tick is never early; with neither due, nothing
    // waits.
    void schedule(std::optional<std::int64_t> due)
    {
        emscripten_clear_timeout(m_timeout);
        m_timeout = 0;
        std::int64_t const now = m_play.time().real_us();
        if (std::optional<std::int64_t> const repeat = m_play.pads().wait_us())
            due = std::min(due.value_or(now + *repeat), now + *repeat);
        if (!due)
            return;
        std::int64_t const left_us = std::max<std::int64_t>(0, *due - now);
        m_timeout = emscripten_set_timeout(on_timeout, static_cast<double>((left_us + 999) / 1000), nullptr);
    }

    WebClock m_clock;
    PageSound m_sound;
    Page m_page;
    PlaySession m_play;
    TickCount& m_ticks;
    std::unique_ptr<PageReplay> m_replay;
    long m_timeout = 0;
};

struct PageState {
    std::unique_ptr<Pictures> pictures;
    std::unique_ptr<Fonts> fonts;
    TickCount ticks;
    std::unique_ptr<PageSession> session;
    bool muted = false; // the player's choice, kept from one run of the box set to the next
    std::string ended_journal; // the journal of the run that ended last
    std::string replay_bytes; // the script the page is handing over to replay
    std::uint64_t rounds = 0; // how often the page woke the box set, for input or a tick
    // The games' pictures come after the launcher shows; until they are all there, the input
    // waits, so that no game's window is ever drawn without its pictures.
    bool pictures_here = false;
    std::vector<std::function<void()>> waiting;
};

PageState& state()
{
    static PageState page_state;
    return page_state;
}

// A failure that the program's own code let out of a handler (it ran out of memory, say): the box
// set stops, as the desktop's program ends with one line, its windows go from the page, and the
// page says why. The journal so far stays to be downloaded, for a report of the fault.
void stop_on_failure(std::string_view what)
{
    std::cerr << "tolvane: " << what << '\n';
    PageState& page = state();
    try {
        if (page.session)
            page.ended_journal = page.session->journal();
    } catch (std::exception const&) {
        page.ended_journal.clear();
    }
    page.session.reset();
    page_show_failure(std::string(what).c_str());
}

// A run of the box set that has ended takes its windows from the page, which then says so.
void end_if_ended()
{
    PageState& page = state();
    if (!page.session || !page.session->ended())
        return;
    page.ended_journal = page.session->journal();
    page.session.reset();
    page_show_ended();
}

// Starts a round with a piece of the page's input. When the program ends in it, its windows go
// from the page, which then says so. Input that comes before the games' pictures waits for them,
// in its order, and is taken as they come: the stage has it at that moment.
template <typename Input> void take(Input const& input)
{
    PageState& page = state();
    if (!page.session)
        return;
    if (!page.pictures_here) {
        page.waiting.emplace_back([input] { take(input); });
        page_show_waiting(true);
        return;
    }
    ++page.rounds;
    try {
        page.session->round([&] { input(page.session->page()); });
    } catch (std::exception const& failure) {
        stop_on_failure(failure.what());
        return;
    }
    end_if_ended();
}

// The browser's standard layout of a pad, by the index of each button; the others (the sticks'
// own buttons, the triggers, the maker's button) stand for nothing.
std::optional<PadButton> standard_button(int index)
{
    static constexpr std::array<std::optional<PadButton>, 16> buttons { PadButton::south, PadButton::east,
        PadButton::west, PadButton::north, PadButton::left_shoulder, PadButton::right_shoulder, std::nullopt,
        std::nullopt, PadButton::back, PadButton::start, std::nullopt, std::nullopt, PadButton::up, PadButton::down,
        PadButton::left, PadButton::right };
    if (index < 0 || index >= static_cast<int>(buttons.size()))
        return std::nullopt;
    return buttons[static_cast<std::size_t>(index)];
}

void on_timeout(void*)
{
    take([](Page&) {});
}

// A tab the player left pauses the box set, and coming back ends that pause, unless the player
// paused it too.
EM_BOOL on_visibility_change(int, EmscriptenVisibilityChangeEvent const* event, void*)
{
    bool const hidden = event->hidden != 0;
    take([hidden](Page& page) { page.on_visibility_change(hidden); });
    return EM_FALSE;
}

// A font the module carries that cannot be read keeps the box set from starting: the page says
// which and what to do, rather than leaving the loading bar up for ever. The module arrived
// damaged, so a fresh copy is what helps.
std::unique_ptr<Typeface> open_face(char const* path, char const* name)
{
    std::string error;
    std::unique_ptr<Typeface> face = Typeface::open(path, 0, error);
    if (face)
        return face;
    std::string why = "The box set's font ";
    why += name;
    why += " (";
    why += path;
    why += ") could not be read: ";
    why += error;
    why += ". The program arrived damaged: reload the page to fetch it again; if this stays, tell the site's host "
           "that its copy of the box set is broken.";
    page_show_unloaded(why.c_str());
    return nullptr;
}

// Replays `script`, the file `name`, at `speed`, in a new run of the box set, as `tolvane --replay
// FILE --speed X` plays it on the desktop. A script that the runner would stop on is refused with
// its message, and the run in play goes on untouched. A replay opens the games' windows, so one
// asked for before their pictures have come waits for them, as input does.
void replay(std::string script, std::string const& name, double speed)
{
    PageState& page = state();
    if (!page.pictures_here) {
        page.waiting.emplace_back([script = std::move(script), name, speed] { replay(script, name, speed); });
        page_show_waiting(true);
        return;
    }
    std::string const refused_as = escaped(name) + " is not replayed: ";
    if (!ScriptedPlay::takes_speed(speed)) {
        page_show_replay(false, true, (refused_as + "the speed must be from 0.01 to 1000").c_str());
        return;
    }
    try {
        if (std::optional<std::string> const refusal = PageReplay::refusal(script, name)) {
            page_show_replay(false, true, (refused_as + *refusal).c_str());
            return;
        }
        page.session.reset();
        page.session = std::make_unique<PageSession>(*page.pictures, *page.fonts, page.ticks, page.muted,
            ReplayOrder { .script = std::move(script), .name = name, .speed = speed });
    } catch (std::exception const& failure) {
        stop_on_failure(failure.what());
        return;
    }
    end_if_ended();
}

} // namespace

} // namespace tolvane

using namespace tolvane;

// What the page's script calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_start()
{
    PageState& page = state();
    page.session.reset();
    try {
        page.session = std::make_unique<PageSession>(*page.pictures, *page.fonts, page.ticks, page.muted);
    } catch (std::exception const& failure) {
        stop_on_failure(failure.what());
    }
}

// A key pressed while the focus is in a window of the box set (page.js looks). Only the keys the
// box set takes (web/Keys.h) are taken, and the page then cancels the browser's own use of them;
// every other key is the browser's (Tab moves the focus, F5 reloads, Alt+Left goes back).
// `key_code` is the browser's.
EMSCRIPTEN_KEEPALIVE bool web_key_down(int key_code, bool ctrl, bool alt, bool shift, bool repeat)
{
    Keystroke const key { .code = virtual_key(static_cast<unsigned long>(key_code)),
        .ctrl = ctrl,
        .alt = alt,
        .shift = shift,
        .repeat = repeat };
    PageSession const* session = state().session.get();
    if (!session || !session->takes(key))
        return false;
    take([key](Page& page) { page.on_key_down(key); });
    return true;
}

// A key came up, wherever the focus is: a key that held the mouse button lets go of it.
EMSCRIPTEN_KEEPALIVE void web_key_up(int key_code)
{
    if (!state().session)
        return;
    Keystroke const key { .code = virtual_key(static_cast<unsigned long>(key_code)) };
    take([key](Page& page) { page.on_key_up(key); });
}

// A button of a pad in the browser's standard layout went down or up, or one of its axes moved;
// page.js passes on only what changed since it last looked. `pad` is the browser's index of the
// pad.
EMSCRIPTEN_KEEPALIVE void web_pad_button(int pad, int index, bool down)
{
    std::optional<PadButton> const button = standard_button(index);
    if (!button || !state().session)
        return;
    take([=](Page& page) { state().session->pads().button(pad, *button, down, page.keyboard_window()); });
}

EMSCRIPTEN_KEEPALIVE void web_pad_axis(int pad, int index, double value)
{
    if ((index != 0 && index != 1) || !state().session)
        return;
    PadAxis const axis = index == 0 ? PadAxis::left_x : PadAxis::left_y;
    take([=](Page& page) { state().session->pads().axis(pad, axis, value, page.keyboard_window()); });
}

EMSCRIPTEN_KEEPALIVE void web_pad_gone(int pad)
{
    if (state().session)
        take([pad](Page&) { state().session->pads().disconnected(pad); });
}

EMSCRIPTEN_KEEPALIVE void web_pause_button()
{
    take([](Page& page) { page.on_pause_button(); });
}

// Sound on or off: in a running box set as Ctrl+M; after its end, the choice for the next run.
EMSCRIPTEN_KEEPALIVE void web_sound_button()
{
    PageState& page = state();
    if (page.session) {
        take([](Page& page) { page.on_sound_button(); });
        return;
    }
    page.muted = !page.muted;
    page_sound_remember_muted(page.muted);
    page_show_muted(page.muted);
}

EMSCRIPTEN_KEEPALIVE void web_mouse_down(int id, int x, int y, int button)
{
    take([=](Page& page) { page.on_mouse_down(id, x, y, button); });
}

EMSCRIPTEN_KEEPALIVE void web_mouse_up(int id, int x, int y, int button, bool over)
{
    take([=](Page& page) { page.on_mouse_up(id, x, y, button, over); });
}

EMSCRIPTEN_KEEPALIVE void web_close(int id)
{
    take([id](Page& page) { page.on_close(id); });
}

EMSCRIPTEN_KEEPALIVE void web_focus(int id)
{
    take([id](Page& page) { page.on_focus(id); });
}

// The browser's pixel density or the page's room for the windows changed: the page was zoomed,
// taken to another screen, turned, resized or shown on the full screen.
EMSCRIPTEN_KEEPALIVE void web_scale_changed()
{
    take([](Page& page) { page.refit(); });
}

// Room for a script of `size` bytes that the page then asks to replay (`web_replay`).
EMSCRIPTEN_KEEPALIVE char* web_replay_buffer(int size)
{
    std::string& bytes = state().replay_bytes;
    bytes.assign(static_cast<std::size_t>(std::max(size, 0)), '\0');
    return bytes.data();
}

// Replays the script the page put in the buffer, the file `name`, at `speed` (`replay`).
EMSCRIPTEN_KEEPALIVE void web_replay(char const* name, double speed)
{
    PageState& page = state();
    std::string script = std::move(page.replay_bytes);
    page.replay_bytes.clear();
    replay(std::move(script), name, speed);
}

// The page's Stop: the replay stops where it stands, its windows kept as they are.
EMSCRIPTEN_KEEPALIVE void web_replay_stop()
{
    take([](Page&) {
        if (PageReplay* replay = state().session->replay())
            replay->stop();
    });
}

// Another speed chosen while a replay plays: it goes on from where it stands at that speed.
EMSCRIPTEN_KEEPALIVE void web_replay_speed(double speed)
{
    PageSession* session = state().session.get();
    PageReplay* replay = session ? session->replay() : nullptr;
    if (!replay || replay->over() || !ScriptedPlay::takes_speed(speed))
        return;
    take([speed, replay](Page&) { replay->set_speed(speed); });
}

// The state of every window of the box set in play, as the runner's `dump` prints it; empty
// when none plays. It stays valid until the next call.
EMSCRIPTEN_KEEPALIVE char const* web_state()
{
    static std::string text;
    PageSession const* session = state().session.get();
    text = session ? dump_state(session->play().stage()) : std::string();
    return text.c_str();
}

// The session's journal as text, for the page to offer as a file; it stays valid until the
// next call.
EMSCRIPTEN_KEEPALIVE char const* web_journal()
{
    static std::string text;
    PageSession* session = state().session.get();
    text = session ? session->journal() : state().ended_journal;
    return text.c_str();
}

// Room for an asset the page fetched, by its name ("Starbreach1/Picture", "sounds/Hop"), which
// the page writes there.
EMSCRIPTEN_KEEPALIVE unsigned char* web_asset_room(char const* name, int size)
{
    return page_assets::make_room(name, static_cast<std::size_t>(std::max(size, 0)));
}

// Every picture of the games has come: the input that waited for them is taken, in its order.
EMSCRIPTEN_KEEPALIVE void web_pictures_arrived()
{
    PageState& page = state();
    page.pictures_here = true;
    page_show_waiting(false);
    std::vector<std::function<void()>> const waiting = std::move(page.waiting);
    page.waiting.clear();
    for (std::function<void()> const& input : waiting)
        input();
}

// What the page's stories measure: the ticks delivered, in all and of one window, and the rounds.
EMSCRIPTEN_KEEPALIVE double web_ticks() { return state().ticks.ticks(); }

EMSCRIPTEN_KEEPALIVE double web_ticks_of(char const* window) { return state().ticks.ticks_of(window); }

EMSCRIPTEN_KEEPALIVE double web_rounds() { return static_cast<double>(state().rounds); }

// What the page's stories plant to see the page's answer to a fault of the program: 0, a failure
// that leaves a handler; 1, a broken check, which aborts the program.
EMSCRIPTEN_KEEPALIVE void web_plant_fault(int kind)
{
    take([kind](Page&) {
        TOLVANE_CHECK(kind != 1, "a broken check planted by a story");
        throw std::runtime_error("a failure planted by a story");
    });
}

EMSCRIPTEN_KEEPALIVE bool web_paused()
{
    PageSession* session = state().session.get();
    return session && session->page().paused();
}

} // extern "C"

int main()
{
    PageState& page = state();
    page.pictures = std::make_unique<Pictures>(page_assets::picture, std::cerr);
    std::unique_ptr<Typeface> regular = open_face("/fonts/LiberationSans-Regular.ttf", "Liberation Sans Regular");
    std::unique_ptr<Typeface> bold
        = regular ? open_face("/fonts/LiberationSans-Bold.ttf", "Liberation Sans Bold") : nullptr;
    if (!regular || !bold)
        return 1;
    page.fonts = std::make_unique<Fonts>(std::move(regular), std::move(bold));
    page.muted = page_sound_muted_remembered();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, on_visibility_change);
    web_start();
    return 0;
}
