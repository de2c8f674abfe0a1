#include "web/PageAssets.h"

#include "assets/BuiltInPictures.h"
#include "assets/BuiltInSounds.h"

#include <map>
#include <string>
#include <vector>

namespace tolvane::page_assets {

namespace {

std::map<std::string, std::vector<unsigned char>, std::less<>>& arrived()
{
    static std::map<std::string, std::vector<unsigned char>, std::less<>> assets;
    return assets;
}

std::span<unsigned char const> fetched(std::string_view name)
{
    auto const found = arrived().find(name);
    return found == arrived().end() ? std::span<unsigned char const>() : found->second;
}

} // namespace

unsigned char* make_room(std::string_view name, std::size_t size)
{
    std::vector<unsigned char>& bytes = arrived()[std::string(name)];
    bytes.assign(size, 0);
    return bytes.data();
}

std::span<unsigned char const> picture(std::string_view name)
{
    std::span<unsigned char const> const own = built_in_picture(name);
    return own.empty() ? fetched(name) : own;
}

std::span<unsigned char const> sound(std::string_view name)
{
    std::span<unsigned char const> const own = built_in_sound(name);
    if (!own.empty())
        return own;
    std::string path = "sounds/";
    path += name;
    return fetched(path);
}

} // namespace tolvane::page_assets
