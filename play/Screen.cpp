#include "play/Screen.h"

#include "play/PlayerInput.h"
#include "stage/Stage.h"

namespace tolvane {

void repaint_shown_windows(Stage const& stage, PlayerInput const& player, Screen& screen)
{
    stage.for_each_loaded_window([&](Window const& window) {
        if (window.visible())
            screen.repaint(window,
                { .active = stage.active() == &window,
                    .pressed = player.held_in(window),
                    .marked = player.marked_in(window) });
    });
}

} // namespace tolvane
