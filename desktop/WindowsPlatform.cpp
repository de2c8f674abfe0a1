#include "desktop/Platform.h"

#include "play/Scale.h"
#include "system/System.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <shellscalingapi.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <iostream>

namespace tolvane {

namespace {

constexpr double usual_dpi = 96;

HWND window_handle(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
        return nullptr;
    return info.info.win.window;
}

// Whether a standard stream was handed to the program already (redirected to a file or a pipe).
bool given(DWORD stream)
{
    HANDLE const handle = GetStdHandle(stream);
    return handle && handle != INVALID_HANDLE_VALUE;
}

// Whether standard error goes to a console, a file or a pipe.
bool& errors_seen()
{
    static bool seen = true;
    return seen;
}

} // namespace

bool standard_error_seen() { return errors_seen(); }

void tell_failure(std::string const& line)
{
    std::cerr << line << '\n';
    if (!errors_seen())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tolvane box set", line.c_str(), nullptr);
}

std::optional<DesktopName> desktop_to_open() { return DesktopName { "the Windows desktop", nullptr }; }

void attach_to_the_starting_console()
{
    bool const input = given(STD_INPUT_HANDLE);
    bool const output = given(STD_OUTPUT_HANDLE);
    bool const errors = given(STD_ERROR_HANDLE);
    errors_seen() = errors;
    if ((!input || !output || !errors) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        errors_seen() = true;
        if (!input)
            std::freopen("CONIN$", "r", stdin);
        if (!output)
            std::freopen("CONOUT$", "w", stdout);
        if (!errors)
            std::freopen("CONOUT$", "w", stderr);
    }
    // What is printed to a stream with nothing beneath it goes nowhere.
    pass_bytes_as_they_are();
}

// The program is aware of each screen's DPI (its manifest says so), so Windows scales none of its
// windows as bitmaps, and the windows are drawn at the screen's own scale instead. The windows
// open on the primary screen, whose DPI is the one taken.
double desktop_scale()
{
    HMONITOR const primary = MonitorFromPoint(POINT { 0, 0 }, MONITOR_DEFAULTTOPRIMARY);
    UINT dpi_x = 0;
    UINT dpi_y = 0;
    if (!primary || GetDpiForMonitor(primary, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y) != S_OK || dpi_y == 0)
        return 1;
    return std::clamp(dpi_y / usual_dpi, smallest_scale, largest_scale);
}

// The display less the taskbar and the other desktop toolbars on it, in pixels: SDL asks Windows
// for the work area of that display's own monitor.
PixelRect work_area(int display)
{
    SDL_Rect area;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0)
        return {};
    return { area.x, area.y, area.w, area.h };
}

// Windows reports no errors of a window of ours that is gone: only the program itself destroys
// its windows.
void survive_errors_of_gone_windows() { }

void when_display_lost(std::function<void(std::string const&)>) { }

unsigned long system_window_of(SDL_Window*) { return 0; }

void note_window_made(unsigned long) { }

void note_window_gone(unsigned long) { }

void destroy_window(SDL_Window* window, bool) { SDL_DestroyWindow(window); }

// A minimized window is hidden as it is, so that it leaves the taskbar too.
void withdraw(SDL_Window* window)
{
    if (HWND const handle = window_handle(window))
        ShowWindow(handle, SW_HIDE);
}

void let_focus_on_map(SDL_Window*, bool) { }

void offer_no_maximize(SDL_Window* window)
{
    HWND const handle = window_handle(window);
    if (!handle)
        return;
    LONG_PTR const style = GetWindowLongPtrW(handle, GWL_STYLE);
    SetWindowLongPtrW(handle, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_MAXIMIZEBOX));
    SetWindowPos(
        handle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void watch_for_windows_closed_from_outside() { }

void stop_watching_for_windows_closed_from_outside() { }

std::vector<unsigned long> take_windows_closed_from_outside() { return {}; }

} // namespace tolvane
