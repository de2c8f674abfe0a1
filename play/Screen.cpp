#include "play/Screen.h"

#include "play/PlayerInput.h"
#include "stage/Stage.h"

namespace tolvane {

void repaint_shown_windows(Stage const& stage, PlayerInput const& player, Screen& screen)
{
    stage.for_each_loaded_window([&](Window const& window) {
        if (!window.visible())
            return;
        bool const active = stage.active() == &window;
        screen.repaint(window,
            { .active = active,
                .pressed = player.held_in(window),
                .marked = player.marked_in(window),
                .paused = player.paused(),
                .notice = active ? player.notice() : std::string_view() });
    });
}

} // namespace tolvane
