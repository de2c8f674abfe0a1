#pragma once

#include "draw/PixelRect.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace tolvane {

// What the desktop needs from the windowing system beneath SDL that SDL does not say or do, in the
// desktop's own terms (what the programs need of the operating system itself is system/System.h).
// One
// implementation for X11 (X11Platform.cpp) and one for Windows (WindowsPlatform.cpp); the build
// links the one of the system it builds for. What a system has no use for does nothing there.

// The desktop to open: its name for messages, and the SDL video driver that speaks to it (null:
// SDL's own choice). None where the environment names no desktop to open. On X11 and Wayland, the
// display the session names in the environment; an X display is opened as X even where Wayland is
// there too, as SDL itself prefers, and naming the driver keeps SDL from probing the others, whose
// libraries print complaints of their own (Wayland's about XDG_RUNTIME_DIR) that the user has no
// use for. A driver the user chose through SDL_VIDEODRIVER is left as it is. Windows has one
// desktop, and SDL one driver for it.
struct DesktopName {
    std::string display;
    char const* driver = nullptr;
};
std::optional<DesktopName> desktop_to_open();

// Binds the program's standard streams to the console it was started from, where the system
// gives it none: on Windows, a program for the desktop (the GUI subsystem, which opens no console
// window when started from Explorer) has no console of its own, and --help and --version would
// print nowhere. Streams already redirected to a file or a pipe are kept; a stream with nothing
// beneath it is left alone. Lines end in a line feed alone there too, as every reader of the
// program's answers expects, and a script to replay, from a file or redirected to standard input,
// is read as the bytes it holds. Elsewhere it does nothing.
void attach_to_the_starting_console();

// Whether what the program prints on standard error reaches anybody: not on Windows when the
// program was started from Explorer or a shortcut, with no console and nothing redirected.
bool standard_error_seen();

// Says a line about a failure to start to the user: on standard error, and where nobody sees
// that, in a message box, which the program waits on until the user closes it.
void tell_failure(std::string const& line);

// The scale the desktop itself asks for, always inside the range of play/Scale.h. On X11:
// GDK_SCALE when it is a whole number, else the X resources' Xft.dpi over 96, else 1
// (DesktopScale.h). On Windows: the primary screen's DPI over 96, as the program is aware of each
// screen's DPI (its manifest says so); GDK_SCALE means nothing there.
double desktop_scale();

// The usable part of a display: the screen less the desktop's panels (on Windows, the taskbar).
PixelRect work_area(int display);

// Lets the program live through the errors that the window system can report about a window
// closed a moment ago, and keeps the expected ones quiet (on X11, instead of Xlib's default of
// ending the process). Called before SDL opens the display. Windows reports none.
void survive_errors_of_gone_windows();

// Calls `lost`, with what happened in a few words, when the connection to the window system
// breaks in play (on X11: the server ended, or its connection was cut); `lost` must end the
// program. Without it the window system's library would end it with a line of its own. Windows
// keeps its window system for as long as a program runs: nothing to do there.
void when_display_lost(std::function<void(std::string const& what)> lost);

// The window system's own name for an SDL window (on X11, its X window); 0 where the desktop has
// no use for it.
unsigned long system_window_of(SDL_Window* window);

// Notes a window, by the window system's name for it, that this program made.
void note_window_made(unsigned long system_window);

// Errors about a window that is known to be gone are passed over without a word.
void note_window_gone(unsigned long system_window);

// Destroys an SDL window and, on X11, waits until the server has answered every request made so
// far, so that an error about the window comes while the program's own handler is in place; the
// window is then among the few remembered as gone, whose late errors are passed over.
// `gone`: another client has already destroyed the X window.
void destroy_window(SDL_Window* window, bool gone);

// Takes a window off the desktop whatever state it is in, as ICCCM says: unmapped, and withdrawn
// from the window manager, so that no taskbar or window list keeps it and nothing can restore it.
// SDL hides only a window it takes for shown, and it takes a minimized window, or one on another
// workspace, for hidden already. On Windows the window is hidden, minimized or not.
void withdraw(SDL_Window* window);

// Whether the window manager may give a window the keyboard when it is next mapped. A window
// shown while the player types into another program must not take the keyboard from it: its
// user time of 0 says so (EWMH's _NET_WM_USER_TIME). Only on X11; Windows itself keeps a program
// that is not in the foreground from taking the keyboard.
void let_focus_on_map(SDL_Window* window, bool focus);

// A window whose design has no maximize button offers none, which SDL has no way to say. On X11
// the window manager is asked, in the Motif hints that window managers read, for every other
// function of a frame (moving, resizing, minimizing, closing) and not for maximizing; on Windows
// the window's style loses its maximize box. The desktop undoes a maximize all the same, for a
// window manager that offers it anyway.
void offer_no_maximize(SDL_Window* window);

// Another program can close a window of ours without asking: on X11 another client can destroy it
// (`xdotool windowclose` does). While watching, the X server's notice of a destroyed window wakes
// the event queue as an SDL_SYSWMEVENT, and the window is noted; the desktop's other raw messages
// are dropped before they reach the queue. On Windows only the program itself can destroy its
// windows, and nothing is watched.
void watch_for_windows_closed_from_outside();
void stop_watching_for_windows_closed_from_outside();
// The windows, by the window system's names for them, closed from outside since the last call.
std::vector<unsigned long> take_windows_closed_from_outside();

} // namespace tolvane
