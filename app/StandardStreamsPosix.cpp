#include "app/StandardStreams.h"

namespace tolvane {

// The standard streams of a POSIX system carry bytes as they are already.
void pass_bytes_as_they_are() { }

} // namespace tolvane
