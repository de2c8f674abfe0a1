#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tolvane {

// The games' pictures and the sounds, which the page fetches once the launcher shows (boot.js),
// kept by asset name ("Starbreach1/Picture", "sounds/Hop") as each arrives. The program carries
// only the launcher's pictures itself.
namespace page_assets {

// Room for an asset's bytes, which the page then writes there; it stays for the run.
unsigned char* make_room(std::string_view name, std::size_t size);
// The asset's bytes: the program's own, or the page's once they came; empty before that.
std::span<unsigned char const> picture(std::string_view name);
std::span<unsigned char const> sound(std::string_view name);

} // namespace page_assets

} // namespace tolvane
