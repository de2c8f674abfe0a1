#pragma once

#include "stage/Window.h"

#include <span>
#include <string_view>
#include <vector>

namespace tolvane {

// A game's page in the launcher, as the game's registration declares it: where it stands among the
// pages, counted from the left (the left arrow steps towards the first), the launcher's picture that
// shows the game and opens it, the words beneath it, and the window the picture opens.
struct LauncherPage {
    int place = 0;
    std::string_view picture;
    std::string_view words;
    std::string_view opens;
};

// The start-up window: the box set's title and one game page at a time, a picture with its
// description, stepped through with two arrows. Its whole state is which sprites are visible.
class Mainform final : public Window {
public:
    // `pages`: every game's page, in the order of their places.
    Mainform(Stage&, std::span<LauncherPage const> pages);

    Label Label1;
    Label lblheli;
    Label lblspace;
    Label pondleaplabel;
    Image ImgCopter;
    Label lblmessage;
    Image imgpondleap;
    Image imgstarbreach;
    Image Image2; // right arrow
    Image Image1; // left arrow

private:
    void Image1_Click();
    void Image2_Click();
    void ImgCopter_Click();
    void imgpondleap_Click();
    void imgstarbreach_Click();

    // A page by its sprites.
    struct Page {
        Image& picture;
        Label& words;
        std::string_view opens;
    };
    template <typename Kind> Kind& page_sprite(std::string_view name) const;
    static void turn(Page const& from, Page const& to);
    void open(Image const& picture);

    std::vector<Page> m_pages;
};

} // namespace tolvane
