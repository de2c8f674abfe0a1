#include "cli/Documentation.h"

namespace tolvane {

std::string_view documentation_of(std::string_view manual_page) { return manual_page; }

} // namespace tolvane
