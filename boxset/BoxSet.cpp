#include "boxset/BoxSet.h"

#include "boxset/Games.h"
#include "launcher/Mainform.h"
#include "stage/Stage.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tolvane {

namespace {

std::vector<LauncherPage> launcher_pages()
{
    std::vector<LauncherPage> pages;
    for (GameRegistration const& game : box_set_games())
        pages.push_back(game.page);
    std::sort(
        pages.begin(), pages.end(), [](LauncherPage const& a, LauncherPage const& b) { return a.place < b.place; });
    return pages;
}

} // namespace

// The launcher, then every game's windows as its registration lists them.
void add_box_set_windows(Stage& stage)
{
    stage.add_window("Mainform", [pages = launcher_pages()](Stage& s) { return std::make_unique<Mainform>(s, pages); });
    for (GameRegistration const& game : box_set_games())
        for (WindowRegistration const& window : game.windows)
            stage.add_window(window.name, window.make);
}

} // namespace tolvane
