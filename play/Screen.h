#pragma once

#include "stage/Display.h"
#include "stage/Window.h"

namespace tolvane {

// What a front end shows the box set on: a window of its own for every loaded window of the
// program, kept in step with the stage as a Display, painted on request, and whether the player
// can see a shown window at all.
class Screen : public Display {
public:
    // Paints and puts on the screen what changed in every shown window.
    virtual void repaint() = 0;
    // Whether a window the program shows is out of the player's sight (minimized, or in a tab
    // the player left).
    virtual bool out_of_sight(Window const& window) const = 0;
};

} // namespace tolvane
