#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tolvane {

// What the programs need of the operating system beneath them that the standard library does not
// say, in the programs' own terms. One implementation for POSIX systems (SystemPosix.cpp: Linux,
// and the web page's Emscripten) and one for Windows (SystemWindows.cpp); the build links the one
// of the system it builds for. What a system has no use for does nothing there.

// The standard streams carry bytes as they are, as on every system: what the programs print ends
// its lines in a line feed alone, as the programs that read their answers expect, and a script
// given on standard input is read whole, a byte 0x1A in it included. Windows' C library would
// otherwise write a carriage return before each line feed and take 0x1A for the end of the input;
// a script typed at a console, though, ends with Ctrl+Z, which only the text mode reads as its
// end, so a console's input keeps it. A stream with nothing beneath it (no console, not
// redirected) is left alone.
void pass_bytes_as_they_are();

// A reader that went away makes a write fail with EPIPE, which the programs report like any other
// failure, instead of ending the program silently (SIGPIPE). Windows has no such signal: the
// write fails there anyway.
void survive_broken_pipes();

// 0 when standard input is open, else the reason (an errno value) why it cannot be read. A closed
// descriptor 0 could otherwise be taken over by the next file opened.
int standard_input_fault();

// The signals that ask a program to stop (SIGINT, SIGTERM) call `handler` with the signal's
// number. A wait that such a signal comes in is cut short rather than resumed.
void on_stop_signals(void (*handler)(int signal));

// Ends the program by the signal, as though it had never been caught; where a signal cannot end
// the program as itself (Windows), the status, 128 and the signal's number, says which it was.
// Only what a signal handler may call.
[[noreturn]] void end_by_signal_now(int signal);

// The terminal the program was started from going away (SIGHUP) ends it as SIGTERM does; a hang-up
// that whoever started the program ignores (nohup) stays ignored. Windows has no terminal to lose.
void end_on_hang_up();

// A path from the UTF-8 text a user gave it (the command line is UTF-8 on every system the
// programs run on): wide on Windows, as it is.
inline std::filesystem::path path_from_utf8(std::string_view text) { return std::u8string(text.begin(), text.end()); }

// The device that takes every byte written to it and keeps none, opened to write: a descriptor,
// or -1.
int open_nowhere();

// Opens the file at `path` to read its bytes as they are (no line ends or end-of-file bytes are
// translated), not handed down to other programs: the descriptor, or -1 with the reason in
// `error`. A folder is refused as one.
int open_to_read(std::filesystem::path const& path, std::string& error);

// Opens the file at `path` to write a journal into, made or emptied, as bytes: without blocking
// where the system can, so that a slow reader of a pipe never holds the game up, and not handed
// down to other programs. The descriptor, or -1 with errno saying why.
int open_to_write(std::filesystem::path const& path);

// Cuts the file open on `descriptor` to its first `size` bytes and writes on from there: false
// where it is no file that can be cut (a pipe, a terminal).
bool cut_file(int descriptor, std::int64_t size);

// Waits up to `ms` milliseconds for a descriptor that `open_to_write` gave to take more; where
// writes block (Windows), they have taken everything already.
void wait_until_writable(int descriptor, int ms);

// The folder the player's settings are kept in: $XDG_CONFIG_HOME/tolvane, else
// ~/.config/tolvane; on Windows %APPDATA%\tolvane, read as Windows gives it, in any language.
// Empty where the environment names no such place.
std::filesystem::path settings_folder();

} // namespace tolvane
