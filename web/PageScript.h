#pragma once

// What the page's script (page.js) does for the program: the windows on the page, their pixels and
// the notices. Window ids are the program's own, from 1, and never used twice in a page's life.
// A window's size on the page is in pixels of the design; its canvas holds `canvas_width` by
// `canvas_height` pixels over that size, and `page_put_pixels` addresses those.
extern "C" {
// `keys`: the key codes the window acts on, separated by spaces, which the page offers on the
// screen to a player without a keyboard.
void page_open_window(int id, char const* name, char const* caption, int width, int height, int canvas_width,
    int canvas_height, bool self_placed, int client_left, int client_top, char const* keys);
// The screen's pixels for each page pixel, as the browser says: its density, which a zoom changes.
double page_density();
// The screen's pixels for each pixel of the design at which a window whose client area is `width`
// by `height` pixels of the design fits, with its frame, the room the page has for it (beside or
// above the on-screen keys when `keys` says that it acts on keys and they are shown); infinity
// where the page does not fit its windows to the screen (played with a mouse, it scrolls instead).
double page_fitting_density(int width, int height, bool keys);
void page_close_window(int id);
void page_show_window(int id);
void page_hide_window(int id);
void page_raise_window(int id);
void page_resize_window(int id, int width, int height, int canvas_width, int canvas_height);
// The words a window shows, as text of the page beside its canvas for a screen reader: one line
// for each shown label and button with a caption, in reading order: its sprite's name, its kind
// ("label" or "button") and its caption (which may hold line breaks), each followed by a unit
// separator (0x1F) but the caption, which a record separator (0x1E) ends. Told only when they
// change.
void page_tell_words(int id, char const* lines);
// Puts `count` areas of a picture of the whole canvas on it: `rgba` holds `canvas_width` by
// `canvas_height` pixels as red, green, blue and alpha bytes, `areas` four numbers for each area
// (left, top, width, height). The page keeps its view of the picture from one call to the next.
void page_put_pixels(
    int id, unsigned char const* rgba, int canvas_width, int canvas_height, int const* areas, int count);
void page_show_paused(bool paused);
void page_show_muted(bool muted);
void page_show_ready();
// assets.js: input waits while the games' pictures are still coming, and the page says so.
void page_show_waiting(bool waiting);
void page_show_ended();
// The program stopped on a fault of its own, which `what` describes.
void page_show_failure(char const* what);
// The box set cannot start, for the reason `why`, which says what to do.
void page_show_unloaded(char const* why);
// A replay plays (`playing`) or is over, or a file was refused and nothing changed (neither, with
// `refused`): `said` tells the player what happened, in a sentence or two.
void page_show_replay(bool playing, bool refused, char const* said);

// sound.js: the player's choice of silence, kept by the browser between visits.
bool page_sound_muted_remembered();
void page_sound_remember_muted(bool muted);
}
