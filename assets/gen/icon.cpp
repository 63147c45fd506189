// The desktop icon: the ball flying over a strip of pitch on a rounded tile, drawn afresh at every
// size the icon theme asks for, so that the small ones stay crisp. Written as plain PNG (the
// desktop reads them, not the game's image loader).
#include <cmath>
#include <filesystem>

#include "assets/gen/Gen.h"
#include "assets/gen/Ui.h"

namespace gen {

namespace {

// The tile in units of a 64-unit square.
void drawIcon(cairo_t* cr, int size) {
    const double u = size / 64.0;
    const double inset = 2 * u, side = 60 * u, corner = 13 * u;
    const double ground = inset + side * 0.70;

    // Sky over grass, clipped to the tile.
    roundedRect(cr, inset, inset, side, side, corner);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, inset, 0, ground);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.33, 0.70, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.62, 0.86, 1.00);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    const RGB grass = hex(0x3FA34D);
    for (int stripe = 0; stripe < 4; ++stripe) {
        setColor(cr, stripe % 2 ? darker(grass, 0.88) : grass);
        cairo_rectangle(cr, inset + stripe * side / 4, ground, side / 4, side);
        cairo_fill(cr);
    }
    setColor(cr, hex(0xFFFFFF));
    cairo_rectangle(cr, inset, ground - 0.5 * u, side, std::max(1.0, 1.6 * u));
    cairo_fill(cr);
    // The ball's shadow on the line, and speed strokes behind it.
    cairo_save(cr);
    cairo_translate(cr, 34 * u, ground + 3 * u);
    cairo_scale(cr, 12 * u, 2.6 * u);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, hex(0x000000), 0.25);
    cairo_fill(cr);
    if (size >= 32) {
        setColor(cr, hex(0xFFFFFF), 0.85);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2.4 * u);
        for (int i = 0; i < 3; ++i) {
            const double y = 20 * u + i * 7 * u, x0 = 7 * u + i * 2 * u;
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x0 + 11 * u, y - 2 * u);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // The ball, large, over the tile.
    drawFootball(cr, 36 * u, 26 * u, 17 * u);
    // The tile's outline last, so the ball never covers it.
    roundedRect(cr, inset, inset, side, side, corner);
    setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.0, 2.2 * u));
    cairo_stroke(cr);
}

}  // namespace

void makeIcons(const std::string& dir) {
    for (int size : kIconSizes) {
        cairo_surface_t* s = newSurface(size, size);
        cairo_t* cr = cairo_create(s);
        drawIcon(cr, size);
        cairo_destroy(cr);
        const std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string path = folder + "/" + kIconName + ".png";
        if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) fail(path, "cannot write");
        cairo_surface_destroy(s);
    }
}

}  // namespace gen
