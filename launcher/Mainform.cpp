#include "launcher/Mainform.h"

#include "stage/Check.h"

namespace tolvane {

namespace {

constexpr Colour white = colours::White;

constexpr std::string_view heli_description
    = "This game is controlled by the mouse button when you press it the helicopter goes up when you "
      "release it goes down, the objective of this game is to get as much distance without crashing into "
      "the obstacles if you crash you lose .Also saving the gasoline tanks until you really need it or "
      "when your fuel is low because there are only 3 fuel tanks and when they run out you lose.";

constexpr std::string_view space_description
    = "The objective of this game is to move a laser canon from side to side using arrow keys and the "
      "space button is to shoot, you must first defeat all the small aliens with the canon and then "
      "defeat the boss who is throwing bombs at you from the beginning, if you get hit by any of the "
      "bombs you lose a life and if you lose 3 lives you lose the game. They way you win the game is by "
      "defeating the boss alien.";

constexpr std::string_view pondleap_description
    = "The object of the game is to direct the frog to its Trophy. To do this, You must avoid all cars "
      "while crossing a busy road .The controls for this game are presented by the arrow keys which move "
      "the frog up, down, left or right, if you get hit by a car or you run out of time you lose a life "
      "If you lose. When you lose four lives you lose the game. The  way of winning the game is getting "
      "to the trophy when the trophy is collected you win.";

} // namespace

template <typename Kind> Kind& Mainform::page_sprite(std::string_view name) const
{
    auto* const found = dynamic_cast<Kind*>(sprite(name));
    TOLVANE_CHECK(found != nullptr, "a game's launcher page names a picture or words that Mainform does not have");
    return *found;
}

Mainform::Mainform(Stage& stage, std::span<LauncherPage const> pages)
    : Window(stage,
        { .name = "Mainform",
            .caption = "Tolvane box set",
            .client_width = 11370,
            .client_height = 10770,
            .BackColor = white })
    , Label1({ .name = "Label1",
          .bounds = { 3480, 120, 3015, 375 },
          .caption = "Tolvane Box set",
          .font = { 13.5f, 400 },
          .BackColor = white })
    , lblheli({ .name = "lblheli",
          .bounds = { 3120, 5400, 4095, 3375 },
          .caption = heli_description,
          .font = { 12, 400 },
          .BackColor = white,
          .visible = false })
    , lblspace({ .name = "lblspace",
          .bounds = { 3120, 5400, 3975, 3615 },
          .caption = space_description,
          .font = { 12, 400 },
          .BackColor = white,
          .visible = false })
    , pondleaplabel({ .name = "pondleaplabel",
          .bounds = { 3240, 5400, 3975, 3615 },
          .caption = pondleap_description,
          .font = { 12, 400 },
          .BackColor = white })
    , ImgCopter({ .name = "ImgCopter",
          .bounds = { 3240, 1920, 3600, 3240 },
          .picture = "Mainform/ImgCopter",
          .visible = false })
    , lblmessage({ .name = "lblmessage",
          .bounds = { 3360, 600, 3375, 1215 },
          .caption = "Please select a one of three games by clicking the arrows",
          .font = { 13.5f, 700 },
          .BackColor = white })
    , imgpondleap({ .name = "imgpondleap", .bounds = { 3240, 1920, 3570, 3210 }, .picture = "Mainform/imgpondleap" })
    , imgstarbreach({ .name = "imgstarbreach",
          .bounds = { 3240, 1920, 3615, 3180 },
          .picture = "Mainform/imgstarbreach",
          .visible = false })
    , Image2({ .name = "Image2", .bounds = { 7200, 2760, 2280, 1725 }, .picture = "Mainform/Image2" })
    , Image1({ .name = "Image1", .bounds = { 240, 2760, 2280, 1725 }, .picture = "Mainform/Image1" })
{
    store({ &Label1, &lblheli, &lblspace, &pondleaplabel, &ImgCopter, &lblmessage, &imgpondleap, &imgstarbreach,
        &Image2, &Image1 });
    on_click(Image1, &Mainform::Image1_Click);
    on_click(Image2, &Mainform::Image2_Click);
    on_click(ImgCopter, &Mainform::ImgCopter_Click);
    on_click(imgpondleap, &Mainform::imgpondleap_Click);
    on_click(imgstarbreach, &Mainform::imgstarbreach_Click);
    for (LauncherPage const& page : pages)
        m_pages.push_back({ .picture = page_sprite<Image>(page.picture),
            .words = page_sprite<Label>(page.words),
            .opens = page.opens });
}

// Two tests, one after the other: every page from the second on, in turn, gives way to the one
// before it when its picture shows. So from the road-crossing page the first test acts, from the
// helicopter page the second; from the alien page, the first, neither does.
void Mainform::Image1_Click()
{
    for (std::size_t i = 1; i < m_pages.size(); ++i)
        if (m_pages[i].picture.Visible)
            turn(m_pages[i], m_pages[i - 1]);
}

// One test after another until one acts: the first page whose picture shows gives way to the next.
void Mainform::Image2_Click()
{
    for (std::size_t i = 0; i + 1 < m_pages.size(); ++i)
        if (m_pages[i].picture.Visible) {
            turn(m_pages[i], m_pages[i + 1]);
            return;
        }
}

void Mainform::ImgCopter_Click() { open(ImgCopter); }

void Mainform::imgpondleap_Click() { open(imgpondleap); }

void Mainform::imgstarbreach_Click() { open(imgstarbreach); }

void Mainform::turn(Page const& from, Page const& to)
{
    to.picture.Visible = true;
    to.words.Visible = true;
    from.words.Visible = false;
    from.picture.Visible = false;
}

// The game's first window is shown, and the launcher hides itself for the rest of the run.
void Mainform::open(Image const& picture)
{
    for (Page const& page : m_pages)
        if (&page.picture == &picture)
            form(page.opens).Show();
    Me().Visible = false;
}

} // namespace tolvane
