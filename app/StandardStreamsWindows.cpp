#include "app/StandardStreams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace tolvane {

namespace {

// A stream with no file beneath it has no mode to set, and a call with its missing descriptor is
// a misuse that Windows' C library may end the program for. A stream whose mode cannot be set keeps the
// text mode: its lines then end in a carriage return and a line feed, which is still readable.
void as_bytes(FILE* stream)
{
    int const descriptor = _fileno(stream);
    if (descriptor >= 0)
        _setmode(descriptor, _O_BINARY);
}

} // namespace

void pass_bytes_as_they_are()
{
    as_bytes(stdout);
    as_bytes(stderr);
    // A script typed at a console ends with Ctrl+Z, which only the text mode reads as its end.
    if (int const input = _fileno(stdin); input >= 0 && !_isatty(input))
        as_bytes(stdin);
}

} // namespace tolvane
