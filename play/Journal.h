#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tolvane {

// The journal of a session: a script of `tolvane-script` that replays it exactly. A time line
// (`at` the stage's clock) goes before an input whenever the clock has moved or a tick has run
// since the last one, `stall` where the program could not run, then the input as the stage got
// it; the last line is `# state ` and the JSON of `dump`. An input line is written out as it
// comes, before the next tick, so that a program killed at any moment loses no input the stage
// took; time lines wait in a buffer for the next input, the moment the program is about to sleep
// with no tick due, or at most a second, so a tick writes nothing.
//
// Recording never holds the game up: the journal writes without waiting, so a pipe or a FIFO
// whose reader is slow takes what it can and the rest waits for the next write, up to
// `backlog_limit`. A write that fails (a full disk, a reader that has gone away) or a backlog
// beyond the limit stops the journal, with one line on standard error; the game goes on. A file
// is left with whole lines only: a line written in part is cut away, and a comment says where
// and why the journal stops when there is room for it.
class Journal {
public:
    static constexpr std::int64_t flush_period_us = 1'000'000;
    static constexpr std::size_t backlog_limit = std::size_t { 4 } << 20;
    // How long the end of a recording waits for a slow reader to take the rest.
    static constexpr int last_write_ms = 2000;

    // Opens (creates or empties) the file and writes the first line; null, with the reason in
    // `error`, when the file cannot be written. A FIFO that no program reads yet is refused
    // rather than waited for.
    static std::unique_ptr<Journal> open(std::string const& path, std::string_view version, std::string& error);
    // Writes to a descriptor that someone else opened and closes (the tests' pipes and files); a
    // descriptor that waits when written to makes the journal wait with it.
    Journal(int descriptor, std::string name, std::string_view version);
    ~Journal();
    Journal(Journal const&) = delete;
    Journal& operator=(Journal const&) = delete;

    bool recording() const { return m_recording; }
    // Whether everything so far reached the file; if not, why not.
    bool complete() const { return m_trouble.empty(); }
    std::string const& trouble() const { return m_trouble; }
    std::string const& name() const { return m_name; }

    // An input line as the stage took it at `clock`, after a time line if one is needed.
    void input(std::int64_t clock, std::string_view line);
    // The program could not run from the stage's `clock` until `moment`.
    void stall(std::int64_t clock, std::int64_t moment);
    // A tick ran: the next input needs a time line even at the same clock.
    void ticked() { m_ticked = true; }
    // The recording so far is read at the stage's `clock`: a time line if one is needed, so that a
    // replay of it ends where the program stands.
    void reach(std::int64_t clock);
    // The end of the recording: a time line if one is needed, the state, and everything out,
    // waiting up to `last_write_ms` for a slow reader.
    void finish(std::int64_t clock, std::string_view state);
    // The end of a recording whose state cannot be taken: a comment saying `why` instead.
    void end_without_state(std::int64_t clock, std::string_view why);

    // Writes the buffer out now, or once a second has passed since the last write.
    void flush();
    void flush_if_due(std::int64_t real_us);

private:
    void time_line(std::int64_t clock);
    void append_line(std::string_view command, std::int64_t number);
    void append(std::string_view text);
    // Writes out as much of the buffer as the file takes now; the reason when that failed, or
    // nothing.
    std::string write_out();
    void stop(std::string_view reason);
    void end_with(std::int64_t clock, std::string_view last_line);
    // Leaves whole lines in the file, and the closing comment if it fits.
    void close_cut(std::string_view reason);

    int m_descriptor;
    bool m_owns_descriptor = false;
    std::string m_name;
    std::string m_buffer;
    bool m_recording = true;
    std::int64_t m_line_clock = 0;
    bool m_ticked = false;
    std::int64_t m_flushed_us = 0;
    std::int64_t m_bytes_out = 0; // written to the file so far
    std::int64_t m_whole_out = 0; // of those, the ones up to the end of the last whole line
    std::string m_trouble;
};

// A mouse coordinate as the journal writes it: the fewest digits that read back as the same
// double.
std::string coordinate_text(double value);

} // namespace tolvane
