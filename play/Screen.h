#pragma once

#include "draw/Painter.h"
#include "stage/Display.h"
#include "stage/Window.h"

namespace tolvane {

class PlayerInput;
class Stage;

// What a front end shows the box set on: a window of its own for every loaded window of the
// program, kept in step with the stage as a Display, painted on request, and whether the player
// can see a shown window at all.
class Screen : public Display {
public:
    // Paints and puts on the screen what changed in a shown window, which looks as `look` says:
    // whether it is the active window, and which command button the mouse holds down.
    virtual void repaint(Window const& window, ButtonLook look) = 0;
    // Whether a window the program shows is out of the player's sight (minimized, or in a tab
    // the player left).
    virtual bool out_of_sight(Window const& window) const = 0;
};

// Paints every window the program shows, as the stage and the player's input leave it.
void repaint_shown_windows(Stage const& stage, PlayerInput const& player, Screen& screen);

} // namespace tolvane
