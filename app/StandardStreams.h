#pragma once

namespace tolvane {

// The runner's standard streams carry bytes as they are, as on every system: what it prints ends
// its lines in a line feed alone, as the programs that read its answers expect, and a script
// given on standard input is read whole, a byte 0x1A in it included. Windows' C library would
// otherwise write a carriage return before each line feed and take 0x1A for the end of the input.
// Elsewhere it does nothing.
void pass_bytes_as_they_are();

} // namespace tolvane
