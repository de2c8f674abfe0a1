#include "cli/Documentation.h"

namespace tolvane {

std::string_view documentation_of(std::string_view) { return "README.txt"; }

} // namespace tolvane
