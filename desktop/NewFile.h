#pragma once

#include <filesystem>
#include <string_view>

namespace tolvane {

// A file made anew for the program alone, open for writing as bytes, under a name of its own in
// `folder` that starts with `prefix`. The path stays a path to the end, wide on Windows, so that
// a folder named in any language is the folder the file is made in, renamed from and removed from.
struct NewFile {
    std::filesystem::path path;
    int descriptor = -1; // -1 when no file could be made
};

// mkstemp on POSIX systems (NewFilePosix.cpp); on Windows a random name opened only if it does not
// exist yet, through the wide functions (NewFileWindows.cpp).
NewFile make_new_file(std::filesystem::path const& folder, std::string_view prefix);

} // namespace tolvane
