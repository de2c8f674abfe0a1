#include "web/PageWindow.h"

#include "play/Scale.h"
#include "stage/Sprite.h"
#include "web/PageScript.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tolvane {

namespace {

int pixels(double twips, double scale = 1) { return Painter::to_pixels(twips, scale); }

// A client area has at least one pixel each way, however small the program makes it.
int client_pixels(double twips, double scale = 1) { return std::max(1, pixels(twips, scale)); }

std::unique_ptr<std::uint8_t[]> rgba_for(Canvas const& canvas)
{
    return std::unique_ptr<std::uint8_t[]>(
        new std::uint8_t[static_cast<std::size_t>(canvas.width()) * static_cast<std::size_t>(canvas.height()) * 4]);
}

double scale_for(Window const& window)
{
    return fitted_scale(page_density(),
        page_fitting_density(client_pixels(window.client_width()), client_pixels(window.client_height()),
            !window.design().keys.empty()));
}

} // namespace

// A window that places itself has its client area at its design frame's distance from the
// page's corner; the page centres the others.
PageWindow::PageWindow(Window& window, int id)
    : m_window(window)
    , m_id(id)
    , m_scale(scale_for(window))
    , m_width(client_pixels(window.client_width()))
    , m_height(client_pixels(window.client_height()))
    , m_canvas(client_pixels(window.client_width(), m_scale), client_pixels(window.client_height(), m_scale))
    , m_rgba(rgba_for(m_canvas))
{
    WindowDesign const& design = window.design();
    std::string const name(window.name());
    std::string const caption(window.Caption());
    std::string keys;
    for (std::int16_t const key : design.keys)
        keys += (keys.empty() ? "" : " ") + std::to_string(key);
    page_open_window(m_id, name.c_str(), caption.c_str(), m_width, m_height, m_canvas.width(), m_canvas.height(),
        !design.placed_by_desktop, pixels(design.frame_left), pixels(design.frame_top), keys.c_str());
}

PageWindow::~PageWindow() { page_close_window(m_id); }

void PageWindow::show() { page_show_window(m_id); }

void PageWindow::hide() { page_hide_window(m_id); }

void PageWindow::raise() { page_raise_window(m_id); }

// Sizes the canvas for the window's client size at its scale, and paints it afresh when either
// changed.
void PageWindow::refit()
{
    int const width = client_pixels(m_window.client_width());
    int const height = client_pixels(m_window.client_height());
    double const scale = scale_for(m_window);
    if (width == m_width && height == m_height && scale == m_scale)
        return;
    m_width = width;
    m_height = height;
    m_scale = scale;
    m_canvas
        = Canvas(client_pixels(m_window.client_width(), m_scale), client_pixels(m_window.client_height(), m_scale));
    m_rgba = rgba_for(m_canvas);
    m_damage.forget();
    page_resize_window(m_id, m_width, m_height, m_canvas.width(), m_canvas.height());
}

// The page says what the box set says (paused, a notice) in the page itself, over the canvas,
// where a screen reader reads it too; the canvas keeps the window's own pixels.
void PageWindow::repaint(Painter const& page_painter, ButtonLook look)
{
    tell_words();
    Painter const painter = page_painter.with_scale(m_scale);
    look.paused = false;
    look.notice = {};
    std::vector<PixelRect> const areas = m_damage.collect(m_window, painter, look);
    if (areas.empty())
        return;
    painter.paint(m_window, m_canvas, areas, look);
    m_areas.clear();
    for (PixelRect const& painted : areas) {
        PixelRect const area = painted.intersect(m_canvas.bounds());
        if (area.empty())
            continue;
        convert(area);
        m_areas.insert(m_areas.end(), { area.x, area.y, area.w, area.h });
    }
    if (!m_areas.empty())
        page_put_pixels(m_id, m_rgba.get(), m_canvas.width(), m_canvas.height(), m_areas.data(),
            static_cast<int>(m_areas.size() / 4));
}

// The captions of the shown labels and buttons, top to bottom and left to right, told to the page
// when they differ from those last told.
void PageWindow::tell_words()
{
    std::vector<Sprite const*> shown;
    for (Sprite const* sprite : m_window.sprites())
        if (sprite->Visible && (sprite->kind() == SpriteKind::Label || sprite->kind() == SpriteKind::CommandButton))
            shown.push_back(sprite);
    std::stable_sort(shown.begin(), shown.end(), [](Sprite const* a, Sprite const* b) {
        return a->Top.get() != b->Top.get() ? a->Top.get() < b->Top.get() : a->Left.get() < b->Left.get();
    });
    std::string words;
    for (Sprite const* sprite : shown) {
        std::string const& caption = sprite->kind() == SpriteKind::Label
            ? static_cast<Label const*>(sprite)->Caption.get()
            : static_cast<CommandButton const*>(sprite)->Caption.get();
        if (caption.empty())
            continue;
        words += sprite->name() + '\x1f' + (sprite->kind() == SpriteKind::Label ? "label" : "button") + '\x1f' + caption
            + '\x1e';
    }
    if (words == m_words)
        return;
    m_words = words;
    page_tell_words(m_id, m_words.c_str());
}

// The page's canvas takes red, green, blue and alpha bytes, which in the module's little-endian
// memory are the 32-bit value 0xAABBGGRR; the window is opaque, as on the desktop, whatever alpha
// the painter left.
void PageWindow::convert(PixelRect area)
{
    std::size_t const row_bytes = static_cast<std::size_t>(m_canvas.width()) * 4;
    for (int y = area.y; y < area.bottom(); ++y) {
        std::uint32_t const* row = m_canvas.data() + static_cast<std::ptrdiff_t>(y) * (m_canvas.pitch() / 4);
        std::uint8_t* out
            = m_rgba.get() + static_cast<std::size_t>(y) * row_bytes + static_cast<std::size_t>(area.x) * 4;
        for (int x = area.x; x < area.right(); ++x, out += 4) {
            std::uint32_t const pixel = row[x];
            std::uint32_t const rgba
                = 0xFF000000u | (pixel & 0x00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
            std::memcpy(out, &rgba, 4);
        }
    }
}

} // namespace tolvane
