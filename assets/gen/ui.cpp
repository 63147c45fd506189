// The shared interface drawing pieces (see Ui.h).
#include "assets/gen/Ui.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gen {

// The new sub-path keeps cairo from joining the arc to an earlier point with a line. The circle is
// filled with the current source, so the caller sets the colour first.
void fillCircle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

// The font stays set on the context. It has to be chosen before text is measured or turned into a
// path, since both depend on it.
void setFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, kDisplayFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Measures the inked part of the text, not how far the pen moves, so blanks at the ends do not
// count. It leaves the context's font changed to this size.
double textWidth(cairo_t* cr, const std::string& text, double size) {
    setFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.width;
}

// Heavy text centred on (x, y): a drop shadow, a thick rounded outline, then the fill with a
// light top and a deeper bottom.
void bannerText(cairo_t* cr, const std::string& text, double x, double y, double size, RGB fill, RGB outline,
                double outlineWidth, double shadow) {
    setFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the inked box and not the pen origin, hence the bearings. With a width of 100, an
    // x_bearing of 4 and x = 200, ox is 146 and the ink runs from 150 to 250. The y_bearing is
    // normally negative, which puts the baseline below y.
    const double ox = x - e.width / 2 - e.x_bearing, oy = y - e.height / 2 - e.y_bearing;
    // Round joins stop a wide outline from growing spikes at the sharp corners of letters.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (shadow > 0) {
        cairo_move_to(cr, ox, oy + shadow);
        cairo_text_path(cr, text.c_str());
        setColor(cr, hex(0x000000), 0.3);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    // The text path is built again because filling the shadow has used up the first one, which
    // also lay lower.
    cairo_move_to(cr, ox, oy);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        // The stroke is centred on the letter's edge and the fill covers its inner half, so only
        // half of outlineWidth shows: 16 gives a visible border of 8.
        cairo_stroke_preserve(cr);
    }
    // The gradient spans exactly the height of the ink, so the light top and deep bottom fall on
    // the letters at any size.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, oy + e.y_bearing, 0, oy + e.y_bearing + e.height);
    const RGB top = lighter(fill, 0.45), bottom = darker(fill, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, fill.r, fill.g, fill.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A picture drawn by `paint` on a surface of w x h, with a soft drop shadow of what it drew
// `drop` points below it.
cairo_surface_t* withShadow(int w, int h, double drop, const std::function<void(cairo_t*)>& paint) {
    // The art gets a surface of its own because the shadow is made from its finished shape. The
    // context given to paint is thrown away afterwards, so paint need not restore its state.
    cairo_surface_t* art = newSurface(w, h);
    cairo_t* cr = cairo_create(art);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_t* out = newSurface(w, h);
    cr = cairo_create(out);
    cairo_set_source_rgba(cr, 0.02, 0.04, 0.12, 0.4);
    // Lays a translucent navy through the art's alpha, moved down by `drop`. Whatever passes the
    // edge of the surface is lost, so paint has to leave a margin at the bottom.
    cairo_mask_surface(cr, art, 0, drop);
    cairo_destroy(cr);
    // Only the shadow is on this surface so far, so the blur leaves the art sharp; the art is laid
    // over it next.
    blur(out, 3);
    cr = cairo_create(out);
    cairo_set_source_surface(cr, art, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(art);
    // The caller owns the returned surface and has to destroy it.
    return out;
}

// A rounded button face with a bevel: a darker rim, a lit upper half and a shine.
void bevelButton(cairo_t* cr, double x, double y, double w, double h, double r, RGB base, bool pressed) {
    const RGB face = pressed ? darker(base, 0.8) : base;
    roundedRect(cr, x, y, w, h, r);
    setColor(cr, darker(face, 0.55));
    cairo_fill(cr);
    // The face is inset by 2 at the top and sides but by 5 at the bottom (2 + h - 7), and that
    // thicker lower rim makes the button look raised. Pressing only changes the shades here;
    // callers do the downward shift through y.
    roundedRect(cr, x + 2, y + 2, w - 4, h - 7, r - 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    const RGB top = lighter(face, 0.35), bottom = darker(face, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, face.r, face.g, face.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The lower limit of 2 keeps the shine's corners round when r is below 8.
    roundedRect(cr, x + 7, y + 5, w - 14, (h - 7) * 0.38, std::max(2.0, r - 6));
    setColor(cr, hex(0xFFFFFF), pressed ? 0.12 : 0.28);
    cairo_fill(cr);
}

// A white icon path (already built) outlined in navy.
void whiteIcon(cairo_t* cr, double outline) {
    // Works on the path already in the context and uses it up. The fill comes after the stroke and
    // hides its inner half, so the navy border shows at half of `outline`.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk, 0.85);
    cairo_set_line_width(cr, outline);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
}

// Adds a circle to the path and draws nothing itself; callers go on to fill it, stroke it or clip
// to it.
void ballIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// A small football: white with a dark patch, outlined.
void drawFootball(cairo_t* cr, double cx, double cy, double r) {
    ballIcon(cr, cx, cy, r);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(2.0, r * 0.12));
    cairo_stroke(cr);
    setColor(cr, kInk);
    polygonPath(cr, 5, cx, cy, r * 0.36, 0);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // Five patches 72 degrees apart, the first straight up. Their centres lie at 0.98 r and
        // the clip at 0.95 r, so each shows only its inner part, as if it went on round the ball.
        const double a = i * 2 * kPi / 5 - kPi / 2;
        // A clip can only be narrowed, so it is saved and restored around each patch; otherwise it
        // would stay in force for whatever the caller draws next.
        cairo_save(cr);
        ballIcon(cr, cx, cy, r * 0.95);
        cairo_clip(cr);
        polygonPath(cr, 5, cx + r * 0.98 * std::cos(a), cy + r * 0.98 * std::sin(a), r * 0.32,
                    a + kPi / 2 + kPi);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void drawLogo(cairo_t* cr, double cx, double cy, double scale) {
    // Everything below is in the logo's own coordinates around (0, 0), tilted about 3.4 degrees
    // anticlockwise. The restore at the end keeps shift, scale and tilt from reaching the caller.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_rotate(cr, -0.06);
    // A burst behind the name.
    for (int i = 0; i < 18; ++i) {
        // Eighteen rays, each 10 degrees wide and 20 apart, with their ends on an ellipse of 420
        // by 170 so that the burst is as wide as the name needs.
        const double a0 = i * 2 * kPi / 18, a1 = a0 + kPi / 18;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 420 * std::cos(a0), 170 * std::sin(a0));
        cairo_line_to(cr, 420 * std::cos(a1), 170 * std::sin(a1));
        cairo_close_path(cr);
    }
    setColor(cr, hex(0xFFFFFF), 0.12);
    cairo_fill(cr);
    bannerText(cr, "BootBrawl", 0, -10, 118, kYellow, kInk, 16, 8);
    // A ribbon underneath with the tag line.
    cairo_move_to(cr, -250, 62);
    cairo_line_to(cr, 250, 62);
    cairo_line_to(cr, 236, 84);
    cairo_line_to(cr, 250, 106);
    cairo_line_to(cr, -250, 106);
    cairo_line_to(cr, -236, 84);
    cairo_close_path(cr);
    setColor(cr, hex(0xE53935));
    cairo_fill_preserve(cr);
    setColor(cr, darker(hex(0xE53935), 0.5));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    bannerText(cr, "TAP  \xC2\xB7  KICK  \xC2\xB7  SCORE!", 0, 84, 28, hex(0xFFFFFF),
               darker(hex(0xE53935), 0.45), 5);
    // Drawn last so that the ball lies over the lettering at the upper right.
    drawFootball(cr, 318, -104, 40);
    cairo_restore(cr);
}

// Calls `make` once for each state and owns both surfaces, so `make` has to return a new one each
// time.
void addButtonPair(const std::string& sheet, const std::string& base,
                   const std::function<cairo_surface_t*(bool pressed)>& make) {
    for (bool pressed : {false, true}) {
        cairo_surface_t* s = make(pressed);
        addFrame(sheet, base + (pressed ? "_down.png" : ".png"), s);
        cairo_surface_destroy(s);
    }
}

// A square button with a white icon drawn by `icon` in a box of (x, y, size).
cairo_surface_t* squareButton(int size, RGB colour, bool pressed,
                              const std::function<void(cairo_t*, double, double, double)>& icon) {
    return withShadow(size, size, 3, [&](cairo_t* cr) {
        // Face and icon get the same offset, so a pressed icon sinks together with its button.
        const double off = pressed ? 1 : 0, m = 3;
        bevelButton(cr, m, m + off, size - 2 * m, size - 2 * m - 3, size * 0.24, colour, pressed);
        icon(cr, m, m + off, size - 2 * m - 7);
    });
}

cairo_surface_t* textButton(int w, int h, RGB colour, const std::string& label, bool pressed, bool playIcon) {
    return withShadow(w, h, 4, [&](cairo_t* cr) {
        const double off = pressed ? 1 : 0;
        bevelButton(cr, 4, 3 + off, w - 8, h - 10, (h - 10) * 0.42, colour, pressed);
        double textX = w / 2.0;
        if (playIcon) {
            // The triangle has a fixed size of 26 by 32 at the left, and the label moves 18 to the
            // right to balance it: on a button 250 wide the text is centred at 143 instead of 125.
            const double cy = 3 + off + (h - 17) / 2.0, x0 = 30;
            cairo_move_to(cr, x0, cy - 16);
            cairo_line_to(cr, x0 + 26, cy);
            cairo_line_to(cr, x0, cy + 16);
            cairo_close_path(cr);
            whiteIcon(cr, 5);
            textX += 18;
        }
        bannerText(cr, label, textX, 3 + off + (h - 17) / 2.0, h * 0.36, hex(0xFFFFFF), darker(colour, 0.45),
                   5);
    });
}

// The blue overlay panel of the pause and help screens: a dark rim, a top-lit blue face and a
// yellow title. `m` is the margin the drop shadow needs.
void addOverlayPanel(const std::string& sheet, const std::string& frame, int w, int h, int m, double radius,
                     const std::string& title, double titleY, double titleSize, double titleOutline) {
    cairo_surface_t* s = withShadow(w, h, m, [&](cairo_t* cr) {
        // The panel leaves m above and 2m below, for the shadow that falls by m. With h = 380 and
        // m = 6 the rim runs from 6 to 368 and the face from 12 to 362, the same ends as the
        // gradient has.
        roundedRect(cr, m, m, w - 2 * m, h - 3 * m, radius);
        setColor(cr, darker(kBlue, 0.35));
        cairo_fill(cr);
        roundedRect(cr, m + 6, m + 6, w - 2 * m - 12, h - 3 * m - 12, radius - 5);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, m + 6, 0, h - 3 * m);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.3, 0.62, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.35, 0.77);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        bannerText(cr, title, w / 2.0, titleY, titleSize, kYellow, kInk, titleOutline, 4);
    });
    addFrame(sheet, frame, s);
    cairo_surface_destroy(s);
}

// A round button of `size` with an icon.
cairo_surface_t* roundButton(int size, RGB colour, bool pressed, const IconFn& icon) {
    return withShadow(size, size, 3, [&](cairo_t* cr) {
        const double off = pressed ? 1 : 0, m = 4, d = size - 2 * m - 3;
        const RGB face = pressed ? darker(colour, 0.8) : colour;
        ballIcon(cr, size / 2.0, m + off + d / 2, d / 2);
        setColor(cr, darker(face, 0.55));
        cairo_fill(cr);
        // The face is raised by 1.5 and its radius is 3 smaller, so the dark rim shows 1.5 at the
        // top and 4.5 at the bottom, like the uneven rim of bevelButton.
        ballIcon(cr, size / 2.0, m + off + d / 2 - 1.5, d / 2 - 3);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, m, 0, m + d);
        const RGB top = lighter(face, 0.35), bottom = darker(face, 0.85);
        cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_save(cr);
        // The shine is a circle flattened by the scale. Its path keeps that shape after the
        // restore, which has to come before the icon is drawn so that the icon is not flattened
        // too.
        cairo_translate(cr, size / 2.0, m + off + d * 0.3);
        cairo_scale(cr, 1, 0.55);
        ballIcon(cr, 0, 0, d * 0.36);
        cairo_restore(cr);
        setColor(cr, hex(0xFFFFFF), pressed ? 0.1 : 0.22);
        cairo_fill(cr);
        icon(cr, m + d * 0.14, m + off + d * 0.12, d * 0.72);
    });
}

// Takes just the pressed flag, so it can be handed to addButtonPair as it is.
cairo_surface_t* backButton(bool pressed) { return roundButton(84, kSlate, pressed, backIcon); }

// ---- icons and the coin shared by the menu screens ----------------------------------------------

void plusIcon(cairo_t* cr, double x, double y, double s) {
    roundedRect(cr, x + s * 0.42, y + s * 0.2, s * 0.16, s * 0.6, 3);
    roundedRect(cr, x + s * 0.2, y + s * 0.42, s * 0.6, s * 0.16, 3);
    // Called once, after both bars, so that all the navy is down before any white. Drawing each
    // bar by itself would leave a dark line across the middle of the plus.
    whiteIcon(cr, 4);
}

void backIcon(cairo_t* cr, double x, double y, double s) {
    // The points go from the tip round the head and the shaft as fractions of s, mirrored about
    // the middle height 0.5, so the arrow stays even at any size.
    cairo_move_to(cr, x + s * 0.18, y + s * 0.5);
    cairo_line_to(cr, x + s * 0.5, y + s * 0.2);
    cairo_line_to(cr, x + s * 0.5, y + s * 0.38);
    cairo_line_to(cr, x + s * 0.82, y + s * 0.38);
    cairo_line_to(cr, x + s * 0.82, y + s * 0.62);
    cairo_line_to(cr, x + s * 0.5, y + s * 0.62);
    cairo_line_to(cr, x + s * 0.5, y + s * 0.8);
    cairo_close_path(cr);
    whiteIcon(cr, 4);
}

// A gold coin with a rim, a star and a shine.
const RGB kCoinGold = hex(0xFFC83D);

void drawCoin(cairo_t* cr, double cx, double cy, double r) {
    // The coin is built from the outside in, each layer covering the middle of the one before,
    // which leaves the outer tenth of the radius as the dark rim.
    ballIcon(cr, cx, cy, r);
    setColor(cr, darker(kCoinGold, 0.55));
    cairo_fill(cr);
    ballIcon(cr, cx, cy, r * 0.9);
    // The gradient runs from the upper left to the lower right, the same side that the small shine
    // at the end lies on.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.5, kCoinGold.r, kCoinGold.g, kCoinGold.b);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.55, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    ballIcon(cr, cx, cy, r * 0.68);
    setColor(cr, darker(kCoinGold, 0.75));
    // The ring never gets thinner than 1.5: on the coin of 34 points r is 14.28 and 0.08 r would
    // be only 1.14, while the coin of 64 gets 2.15.
    cairo_set_line_width(cr, std::max(1.5, r * 0.08));
    cairo_stroke(cr);
    starPath(cr, cx, cy + r * 0.04, 5, r * 0.44, r * 0.2);
    setColor(cr, hex(0xFFF4C2));
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.4, r * 0.18, 0, 2 * kPi);
    setColor(cr, hex(0xFFFFFF), 0.7);
    cairo_fill(cr);
}

}  // namespace gen
