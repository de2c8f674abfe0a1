#include "desktop/NewFile.h"

#include <cstdlib>
#include <string>

namespace tolvane {

NewFile make_new_file(std::filesystem::path const& folder, std::string_view prefix)
{
    std::string name = (folder / (std::string(prefix) + "XXXXXX")).native();
    int const descriptor = ::mkstemp(name.data());
    if (descriptor < 0)
        return {};
    return { name, descriptor };
}

} // namespace tolvane
