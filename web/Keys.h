#pragma once

#include "play/PlayerInput.h"

namespace tolvane {

// What the browser keeps of the keyboard: every key the box set has no use for (Tab moves the
// focus, F5 reloads), and Alt+Left and Alt+Right, which go back and forward in the page's history.
// Every other key the box set uses is its own with any modifiers, as on the desktop.
inline constexpr Keystroke browser_reserved_keys[] { { .code = 37, .alt = true }, { .code = 39, .alt = true } };
inline constexpr KeyboardShare browser_keyboard { .leaves_unused_keys = true, .reserved = browser_reserved_keys };

// The desktop virtual-key code that the windows' `Form_KeyDown` handlers know a key by, from the
// browser's key code for it (which follows the same numbering), or 0 for a key the desktop has
// no code for.
int virtual_key(unsigned long browser_key_code);

} // namespace tolvane
