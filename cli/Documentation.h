#pragma once

#include <string_view>

namespace tolvane {

// Where a user finds a program's documentation, given its manual page (`tolvane(6)`): the page
// itself where the system has manual pages (DocumentationPosix.cpp); on Windows, which has none,
// the README.txt that comes beside the programs in their zip (DocumentationWindows.cpp).
std::string_view documentation_of(std::string_view manual_page);

} // namespace tolvane
