#include "desktop/Pads.h"

#include "cli/Quoting.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace tolvane {

namespace {

std::optional<PadButton> pad_button(std::uint8_t button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::south;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::east;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::west;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::north;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::left_shoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::right_shoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::right;
    default:
        return std::nullopt;
    }
}

std::optional<PadAxis> pad_axis(std::uint8_t axis)
{
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return PadAxis::left_x;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return PadAxis::left_y;
    default:
        return std::nullopt;
    }
}

// The event a watched pad wakes the loop with: the loop then reads the pads, and the event itself
// is passed over.
std::uint32_t wake_event()
{
    static std::uint32_t const type = SDL_RegisterEvents(1);
    return type;
}

void wake_the_loop()
{
    SDL_Event event {};
    event.type = wake_event();
    SDL_PushEvent(&event);
}

} // namespace

// The box set asks SDL to read the pads itself (`read`), at most once a round of its loop.
Pads::Pads(std::ostream& errors, DevicePath device_path)
    : m_errors(errors)
    , m_device_path(std::move(device_path))
{
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (m_started)
        wake_event();
    else
        m_errors << "tolvane: pads cannot be used: " << escaped(SDL_GetError()) << '\n';
}

Pads::~Pads()
{
    for (auto& [id, pad] : m_open) {
        pad.watch.reset();
        SDL_GameControllerClose(pad.controller);
    }
    if (m_started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::string Pads::sdl_device_path(SDL_GameController* controller)
{
    char const* path = SDL_JoystickPath(SDL_GameControllerGetJoystick(controller));
    return path ? path : "";
}

bool Pads::any_unwatched() const
{
    return std::any_of(m_open.begin(), m_open.end(), [](auto const& pad) { return !pad.second.watch; });
}

void Pads::read() const
{
    if (m_started)
        SDL_GameControllerUpdate();
}

bool Pads::handle(SDL_Event const& event, PadInput& input, Window* keyboard_window)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which);
        return true;
    case SDL_JOYDEVICEADDED:
        note_unknown(event.jdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(event.cdevice.which, input);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto const button = pad_button(event.cbutton.button); button && m_open.contains(event.cbutton.which))
            input.button(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN, keyboard_window);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (auto const axis = pad_axis(event.caxis.axis); axis && m_open.contains(event.caxis.which))
            input.axis(event.caxis.which, *axis, event.caxis.value / 32767.0, keyboard_window);
        return true;
    default:
        return false;
    }
}

void Pads::open(int device_index)
{
    SDL_JoystickID const id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (id < 0 || m_open.contains(id))
        return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(device_index))
        m_open.emplace(id, Open { controller, PadWatch::start(m_device_path(controller), wake_the_loop) });
    else
        m_errors << "tolvane: cannot open a pad: " << escaped(SDL_GetError()) << '\n';
}

// Every joystick comes as a joystick; one SDL knows a layout for comes as a pad as well.
void Pads::note_unknown(int device_index)
{
    if (SDL_IsGameController(device_index))
        return;
    std::array<char, 33> guid {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device_index), guid.data(), static_cast<int>(guid.size()));
    if (!m_unknown_named.insert(guid.data()).second)
        return;
    char const* name = SDL_JoystickNameForIndex(device_index);
    m_errors << "tolvane: the joystick " << quoted(name ? name : "") << " (" << guid.data()
             << ") has no button layout SDL knows, and is not used\n";
}

void Pads::close(std::int32_t id, PadInput& input)
{
    auto const pad = m_open.find(id);
    if (pad == m_open.end())
        return;
    input.disconnected(id);
    pad->second.watch.reset();
    SDL_GameControllerClose(pad->second.controller);
    m_open.erase(pad);
}

} // namespace tolvane
