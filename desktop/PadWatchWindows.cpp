#include "desktop/PadWatch.h"

namespace tolvane {

// Windows gives its pads to SDL through XInput and Windows.Gaming.Input, whose state is read, not
// waited on: every pad there is read on the loop's timer.
std::unique_ptr<PadWatch> PadWatch::start(std::string const&, std::function<void()>) { return nullptr; }

} // namespace tolvane
