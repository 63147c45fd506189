// The pitch: balls with their shadows, the goals in three sizes, the background layers of every
// arena, the tournament arena and the snowflake.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assets/gen/Gen.h"
#include "assets/gen/Ui.h"
#include "engine/scene/Director.h"

namespace gen {
namespace {

// Scale from the metre values used below to picture points. The ball sizes are multiplied by it,
// while the goal table writes the same 96 out in its rows, so both places have to change together.
constexpr double kPointsPerMetre = 96.0;

// A dark blurred silhouette of `src` with `margin` transparent points on every side.
cairo_surface_t* silhouette(cairo_surface_t* src, double alpha, int margin, int radius) {
    // The result is larger than the source by the margin on both sides, so a 50 point ball with
    // margin 6 gives a 62 point picture. That border gives the blur room to spread instead of
    // being cut off at the edge. The caller owns the returned surface; `src` is only read.
    const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* out = newSurface(w + 2 * margin, h + 2 * margin);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgba(cr, 0.05, 0.07, 0.05, alpha);
    // The source picture serves purely as a mask: its alpha decides where the dark colour lands
    // and its own colours are ignored. Half-transparent pixels therefore give a proportionally
    // weaker shadow.
    cairo_mask_surface(cr, src, margin, margin);
    cairo_destroy(cr);
    blur(out, radius);
    return out;
}

// Fills the current path top-lit (lighter at the top, darker at the bottom) and outlines it in a
// darker tone of the fill. Consumes the path.
void paintShape(cairo_t* cr, RGB fill, double outline = 2.0) {
    double x1, y1, x2, y2;
    // The extents have to be read while the path still exists, because the final stroke clears it.
    // They make the gradient span exactly the shape's own height, so small and large shapes get
    // the same relative lighting.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    const RGB top = lighter(fill, 0.14), bottom = darker(fill, 0.86);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y2);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, fill.r, fill.g, fill.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    // The preserving fill keeps the path for the outline. The stroke comes second and is centred
    // on the edge, so an outline of 2 covers 1 point of the fill and sticks out 1 point beyond the
    // shape.
    cairo_fill_preserve(cr);
    // Cairo holds its own reference to a pattern set as source, so dropping ours is fine here even
    // though the context still refers to it.
    cairo_pattern_destroy(p);
    setColor(cr, darker(fill, 0.55));
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Adds a circle of radius `r` squashed to `squash` of its height: markings seen on the ground.
void flatEllipse(cairo_t* cr, double cx, double cy, double r, double squash) {
    // Only the path is added; the caller strokes or fills it. Cairo stores path points already
    // transformed, so restoring the scale before the stroke keeps the ellipse flat but gives the
    // line an even width all round. Stroking inside the scale would thin the line at the front and
    // back.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, squash);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
}

// Fills with whatever source is set, a plain colour or a gradient, which is how the glows below
// are drawn. Starting a new sub-path prevents a stray edge from an earlier current point to the
// start of the arc.
void fillCircle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

// Strokes with the current source and line cap. The width stays set on the context afterwards, so
// code that strokes its own path later must set its width again.
void line(cairo_t* cr, double x1, double y1, double x2, double y2, double width) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

// Text centred on (x, y) with an outline.
void outlinedText(cairo_t* cr, const std::string& text, double x, double y, double size, RGB fill,
                  RGB outline, double outlineWidth) {
    setFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The pen position is worked back from the ink box, not from the advance width. With x = 100,
    // a width of 40 and a bearing of 2, the pen starts at 78 and the ink covers 80 to 120. The
    // vertical centre is found the same way, so text without descenders is still centred on its
    // visible part.
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline is stroked before the fill, which then covers its inner half. A width of 6
        // thus shows as about 3 points around the letters and does not eat into their shape. A
        // width of 0 skips the outline.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

// The gradient axis runs over the rectangle's own height, so `top` and `bottom` are reached
// exactly at its edges. The gradient stays behind as the context's source, so callers set a colour
// again before drawing on.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, RGB top, RGB bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// ---------------------------------------------------------------------------------------------
// Balls. Each picture is exactly the body's size (the drawn rim is the physics rim), lit from
// the top left with a soft highlight, and outlined in a darker tone of its colour.

// Shading over a ball already clipped to its shape: a darker lower right and a soft highlight.
void ballLight(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The inner circle is shifted to the upper left and the outer one is centred on the ball, so
    // the dark band comes out narrow at the upper left and wide at the lower right. Up to 55% of
    // the way the stops are fully transparent and leave the pattern's colours alone.
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(cx - rx * 0.35, cy - ry * 0.4, 0, cx, cy, std::max(rx, ry) * 1.05);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 0.55, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0.1, 0.38);
    cairo_set_source(cr, shade);
    // Paints everything the clip lets through, so callers must have clipped to the ball first.
    // Without a clip the square corners of the picture would be darkened too.
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_save(cr);
    cairo_translate(cr, cx - rx * 0.38, cy - ry * 0.42);
    // The highlight is a unit circle stretched to an ellipse of 0.42 by 0.3 of the radii. Gradient
    // and arc are both given in the scaled space, so the fade reaches zero exactly on the
    // ellipse's edge.
    cairo_scale(cr, rx * 0.42, ry * 0.3);
    cairo_pattern_t* hl = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(hl, 0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(hl, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, hl);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(hl);
    cairo_restore(cr);
}

using Pattern = std::function<void(cairo_t*, double cx, double cy, double r)>;

// Shared frame of the round balls: clip to the disc, lay down the base colour, call `pattern` for
// the markings, add the light, then draw the rim. The caller owns the returned surface.
cairo_surface_t* roundBall(int radius, RGB base, RGB outline, const Pattern& pattern) {
    const int size = radius * 2;
    cairo_surface_t* s = newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    // The radius is pulled in to leave room for the rim. For radius 25 the circle is drawn at
    // 23.8, and half of the 2.2 wide rim brings the edge to 24.9, just inside the 50 point
    // picture.
    const double c = radius, r = radius - 1.2;
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    // Within this save and restore the markings may run past the disc, since the clip trims them,
    // and any line cap or width a pattern sets is undone afterwards. The patterns below rely on
    // this and overshoot the rim freely.
    cairo_save(cr);
    cairo_clip(cr);
    setColor(cr, base);
    cairo_paint(cr);
    pattern(cr, c, c, r);
    ballLight(cr, c, c, r, r);
    cairo_restore(cr);
    // Clipping used up the first circle, so it is built again. The rim is stroked after the clip
    // is lifted, otherwise its outer half would be missing.
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    setColor(cr, outline);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* football(int radius) {
    return roundBall(radius, hex(0xF7F7F2), hex(0x2B2F36), [](cairo_t* cr, double cx, double cy, double r) {
        const RGB ink = hex(0x23262D);
        const double pr = r * 0.3;
        // Seams from the centre patch to the rim patches.
        setColor(cr, hex(0x9AA0A8));
        // Each pass draws two seams. With y pointing down, i = 0 gives an angle of -90 degrees,
        // straight up, and its second seam sits 36 degrees further, halfway to the next spoke at
        // -18 degrees. The seams come before the patches, which hide their ends.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * kPi / 5 - kPi / 2;
            line(cr, cx + pr * std::cos(a), cy + pr * std::sin(a), cx + r * 0.78 * std::cos(a),
                 cy + r * 0.78 * std::sin(a), 1.1);
            const double b = a + kPi / 5;
            line(cr, cx + pr * 1.15 * std::cos(b), cy + pr * 1.15 * std::sin(b), cx + r * std::cos(b),
                 cy + r * std::sin(b), 1.1);
        }
        setColor(cr, ink);
        polygonPath(cr, 5, cx, cy, pr, 0);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * kPi / 5 - kPi / 2;
            // The rim patches are centred just outside the disc, at 1.02 of the radius, so the
            // clip leaves only their inner part, as if they curved out of sight. For the top patch
            // a + pi/2 is 0, so the extra pi turns it half round against the centre patch.
            polygonPath(cr, 5, cx + r * 1.02 * std::cos(a), cy + r * 1.02 * std::sin(a), pr * 0.78,
                        a + kPi / 2 + kPi);
            cairo_fill(cr);
        }
    });
}

cairo_surface_t* basketball(int radius) {
    return roundBall(radius, hex(0xEE7B28), hex(0x7A3410), [](cairo_t* cr, double cx, double cy, double r) {
        setColor(cr, hex(0x3A1B0A));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        line(cr, cx - r, cy, cx + r, cy, 1.8);
        line(cr, cx, cy - r, cx, cy + r, 1.8);
        cairo_set_line_width(cr, 1.8);
        cairo_arc(cr, cx - r * 1.35, cy, r * 1.0, -0.9, 0.9);
        cairo_stroke(cr);
        cairo_arc(cr, cx + r * 1.35, cy, r * 1.0, kPi - 0.9, kPi + 0.9);
        cairo_stroke(cr);
        // Pebbled leather.
        Rng rng(77);
        setColor(cr, hex(0xC4601A), 0.5);
        // Specks are scattered over the whole square around the ball; those that fall in the
        // corners are removed by the clip.
        for (int i = 0; i < 90; ++i) fillCircle(cr, cx + rng.uniform(-r, r), cy + rng.uniform(-r, r), 0.6);
    });
}

cairo_surface_t* volleyball(int radius) {
    return roundBall(radius, hex(0xF8F6EE), hex(0x2D3A66), [](cairo_t* cr, double cx, double cy, double r) {
        const RGB colours[3] = {hex(0xFFD23F), hex(0x2F6FD6), hex(0xF8F6EE)};
        // Three equal panels, each turned 120 degrees further. Every pass saves and restores the
        // transform so that the turns do not add up. The 0.3 radians only tilt the whole design.
        for (int k = 0; k < 3; ++k) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, k * 2 * kPi / 3 + 0.3);
            // A panel: a curved band swept from the centre to the rim.
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, r * 0.5, -r * 0.2, r * 0.9, -r * 0.1, r * 1.1, r * 0.5);
            // This corner lies well outside the rim on purpose: the clip then supplies the panel's
            // outer edge as an exact piece of the circle.
            cairo_line_to(cr, r * 1.2, r * 1.2);
            cairo_curve_to(cr, r * 0.2, r * 1.0, -r * 0.1, r * 0.6, 0, 0);
            setColor(cr, colours[k]);
            cairo_fill(cr);
            setColor(cr, hex(0x1F2A4A), 0.85);
            cairo_set_line_width(cr, 1.3);
            // Only the panel's first curved edge is drawn again for the dark line. Stroking the
            // whole panel would also put a line along its other curve, where the next panel meets
            // it.
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, r * 0.5, -r * 0.2, r * 0.9, -r * 0.1, r * 1.1, r * 0.5);
            cairo_stroke(cr);
            setColor(cr, hex(0x1F2A4A), 0.45);
            cairo_set_line_width(cr, 0.9);
            cairo_move_to(cr, r * 0.08, r * 0.28);
            cairo_curve_to(cr, r * 0.5, r * 0.12, r * 0.8, r * 0.3, r * 0.95, r * 0.75);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    });
}

cairo_surface_t* colourBall(int radius) {
    return roundBall(radius, hex(0xFFFFFF), hex(0x3B3550), [](cairo_t* cr, double cx, double cy, double r) {
        const RGB gores[6] = {hex(0xE8413A), hex(0xFFD43B), hex(0x2E86DE),
                              hex(0x3CB371), hex(0xFF8C2A), hex(0xFFFFFF)};
        // The six gores meet at a pole shifted to the upper left, which makes the ball look turned
        // rather than seen from directly above.
        const double px = cx - r * 0.18, py = cy - r * 0.22;  // the pole faces the light
        for (int i = 0; i < 6; ++i) {
            const double a0 = i * kPi / 3, a1 = (i + 1) * kPi / 3;
            cairo_move_to(cr, px, py);
            // Far enough to cover the ball from the shifted pole: the most distant rim point is
            // about 1.28 radii away, and even the straight outer side of a gore, at its middle, is
            // about 1.9 radii away. A smaller reach could let the white base show at the lower
            // right.
            const double far = r * 2.2;
            cairo_curve_to(cr, px + far * 0.45 * std::cos(a0 - 0.25), py + far * 0.45 * std::sin(a0 - 0.25),
                           px + far * 0.8 * std::cos(a0 - 0.15), py + far * 0.8 * std::sin(a0 - 0.15),
                           px + far * std::cos(a0), py + far * std::sin(a0));
            cairo_line_to(cr, px + far * std::cos(a1), py + far * std::sin(a1));
            // The way back uses the same control points as the way out, taken at the end angle.
            // The edge of one gore therefore matches the first edge of the next and no gap opens
            // between them.
            cairo_curve_to(cr, px + far * 0.8 * std::cos(a1 - 0.15), py + far * 0.8 * std::sin(a1 - 0.15),
                           px + far * 0.45 * std::cos(a1 - 0.25), py + far * 0.45 * std::sin(a1 - 0.25), px,
                           py);
            setColor(cr, gores[i]);
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x3B3550), 0.35);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        }
        setColor(cr, hex(0xFFFFFF));
        // The small white cap goes on last, because it hides the spot where the outlines of all
        // six gores run together.
        fillCircle(cr, px, py, r * 0.16);
        setColor(cr, hex(0x3B3550), 0.5);
        cairo_set_line_width(cr, 1.0);
        cairo_arc(cr, px, py, r * 0.16, 0, 2 * kPi);
        cairo_stroke(cr);
    });
}

cairo_surface_t* watermelonBall(int radius) {
    return roundBall(radius, hex(0x69B848), hex(0x1D4A1A), [](cairo_t* cr, double cx, double cy, double r) {
        setColor(cr, hex(0x2E6B25));
        // Dark wavy stripes running pole to pole, bowed like meridians.
        for (int k = -3; k <= 3; ++k) {
            // Seven stripes with t from -0.857 to 0.857. Their sideways bow grows with t, so the
            // middle stripe runs straight down and the outer ones follow the rim.
            const double t = k / 3.5;
            const double bow = t * r * 0.95;
            cairo_move_to(cr, cx + bow * 0.3, cy - r * 1.05);
            // A stripe is one closed outline: 21 points down its left edge, then 21 back up its
            // right edge. Both start and end 5% beyond the rim so that the clip, not the stripe's
            // end, forms the border.
            for (int j = 0; j <= 20; ++j) {
                const double v = -1.05 + 2.1 * j / 20.0;
                const double x =
                    cx + bow * std::sqrt(std::max(0.0, 1 - v * v * 0.8)) + std::sin(v * 9 + k) * r * 0.05;
                cairo_line_to(cr, x - r * 0.06, cy + v * r);
            }
            for (int j = 20; j >= 0; --j) {
                const double v = -1.05 + 2.1 * j / 20.0;
                // The right edge uses the same wave shifted by 1.3 radians, so the stripe swells
                // and narrows between roughly 0.06 and 0.18 radii. The edges never cross, because
                // the fixed width of 0.12 is larger than the greatest difference of the two waves.
                const double x = cx + bow * std::sqrt(std::max(0.0, 1 - v * v * 0.8)) +
                                 std::sin(v * 9 + k + 1.3) * r * 0.05;
                cairo_line_to(cr, x + r * 0.06, cy + v * r);
            }
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        // Stem spot at the top.
        setColor(cr, hex(0x8C7A3A));
        fillCircle(cr, cx, cy - r * 0.9, r * 0.07);
    });
}

cairo_surface_t* rugbyBall(double halfWidth, double halfHeight) {
    // Rounded rather than truncated, because the metre values fall slightly short: 0.35416666 * 96
    // is 33.9999994, and truncating its double would give 67 instead of 68.
    const int w = static_cast<int>(std::lround(halfWidth * 2)),
              h = static_cast<int>(std::lround(halfHeight * 2));
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    const double cx = w / 2.0, cy = h / 2.0, rx = halfWidth - 1.2, ry = halfHeight - 1.2;
    // A rugby ball is pointed at its ends: two arcs meeting at the tips.
    auto shape = [&] {
        cairo_move_to(cr, cx - rx, cy);
        // A curve whose two control points lie at the same height rises to three quarters of it,
        // so 1.3 * 0.75 gives 0.975 of `ry`. With the 1.1 point outer half of the outline the long
        // sides still stay inside the picture.
        cairo_curve_to(cr, cx - rx * 0.75, cy - ry * 1.3, cx + rx * 0.75, cy - ry * 1.3, cx + rx, cy);
        cairo_curve_to(cr, cx + rx * 0.75, cy + ry * 1.3, cx - rx * 0.75, cy + ry * 1.3, cx - rx, cy);
        cairo_close_path(cr);
    };
    // The same outline is needed twice, first as the clip and at the end as the border, because
    // clipping consumes the path.
    shape();
    cairo_save(cr);
    cairo_clip(cr);
    setColor(cr, hex(0xA4562A));
    cairo_paint(cr);
    // Seams along the ball's length.
    setColor(cr, hex(0x5E2C12), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, cx - rx, cy);
    cairo_curve_to(cr, cx - rx * 0.5, cy - ry * 0.55, cx + rx * 0.5, cy - ry * 0.55, cx + rx, cy);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - rx, cy);
    cairo_curve_to(cr, cx - rx * 0.5, cy + ry * 0.7, cx + rx * 0.5, cy + ry * 0.7, cx + rx, cy);
    cairo_stroke(cr);
    // White laces on top.
    setColor(cr, hex(0xFBF7EC));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    line(cr, cx - rx * 0.38, cy - ry * 0.42, cx + rx * 0.38, cy - ry * 0.42, 1.6);
    // Five stitches spaced evenly from -0.3 to 0.3 of the half width. Each runs from 0.62 to 0.22
    // of the half height above the centre, which puts its middle on the lace at 0.42.
    for (int i = 0; i < 5; ++i) {
        const double x = cx - rx * 0.3 + i * rx * 0.15;
        line(cr, x, cy - ry * 0.62, x, cy - ry * 0.22, 1.6);
    }
    // End stripes.
    setColor(cr, hex(0xFBF7EC), 0.9);
    cairo_set_line_width(cr, 2.0);
    // The circle's centre lies 1.5 half widths out with a radius of 0.75, so the stripe crosses
    // the long axis three quarters of the way to the tip and bulges towards the middle of the
    // ball.
    cairo_arc(cr, cx - rx * 1.5, cy, rx * 0.75, -0.5, 0.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx + rx * 1.5, cy, rx * 0.75, kPi - 0.5, kPi + 0.5);
    cairo_stroke(cr);
    ballLight(cr, cx, cy, rx, ry);
    cairo_restore(cr);
    shape();
    setColor(cr, hex(0x4A200B));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

// Takes ownership of `ball` and frees it, so callers can pass a freshly drawn picture straight in.
// The shadow is derived from the ball's alpha and must be made before that. Its picture is 6
// points larger on every side, which keeps the two centred on each other.
void addBall(const std::string& name, cairo_surface_t* ball) {
    addFrame("ball/allball", name + ".png", ball);
    cairo_surface_t* shadow = silhouette(ball, 0.35, 6, 2);
    addFrame("ball/allball", name + "_shadow.png", shadow);
    cairo_surface_destroy(shadow);
    cairo_surface_destroy(ball);
}

void makeBalls() {
    // Radii of the ball kinds: 25 points for the small balls, 40 for the big ones; the oval ball
    // reaches 34 points to each side and 20 up and down.
    const int small = static_cast<int>(std::lround(0.26041666 * kPointsPerMetre));
    const int big = static_cast<int>(std::lround(0.41666666 * kPointsPerMetre));
    addBall("basketball", basketball(small));
    addBall("football", football(small));
    addBall("volleball", volleyball(small));
    addBall("colorball", colourBall(big));
    addBall("watermelonball", watermelonBall(big));
    addBall("rugbyball", rugbyBall(0.35416666 * kPointsPerMetre, 0.20833333 * kPointsPerMetre));
}

// ---------------------------------------------------------------------------------------------
// Goals. The picture's left edge is the goal body's origin and its vertical centre the origin's
// height (the sprites are anchored at (0, 0.5)); the physics edges are drawn where they lie:
// the back post on x = 0, the roof's top on the sloping edge, the bar filling its box.

struct GoalSize {
    const char* big;                                   // drawn in front of the players
    const char* back;                                  // drawn behind them
    // `depth` runs from the back post to the mouth and `bar` is the crossbar's extent back from
    // the mouth. The three heights are measured upwards from the body's origin, not from the
    // ground line.
    double depth, bar, backHeight, barTop, barBottom;  // points
};

// In points the largest goal is 150 deep with a bar 55 long and 10 thick; its back post is 200
// high and its bar top lies at 305. The other two have bar tops at 250 and 185. The figures
// describe the physics shape, so changing one here moves the drawing away from its body.
const GoalSize kGoals[3] = {
    {"da_1.png", "da_2.png", 1.5625 * 96, 0.5729167 * 96, 2.0833333 * 96, 3.1770833 * 96, 3.0729167 * 96},
    {"zhong_1.png", "zhong_2.png", 1.5625 * 96, 0.625 * 96, 1.5625 * 96, 2.6041667 * 96, 2.5 * 96},
    {"xiao_1.png", "xiao_2.png", 1.71875 * 96, 0.6770833 * 96, 0.8854167 * 96, 1.9270833 * 96,
     1.8229166 * 96},
};
constexpr double kGoalGround = 10;  // the body sits 10 points below the ground line
constexpr int kGoalMargin = 4;      // room for outlines beyond the bar and above the roof

void goalPictureSize(const GoalSize& g, int& w, int& h) {
    // Worked through for the largest goal: the width is 150 + 4 = 154 and the height 2 * (305 + 4)
    // = 618. The height is doubled because the origin has to lie in the vertical middle, which
    // leaves the lower half of the picture almost empty.
    w = static_cast<int>(std::ceil(g.depth)) + kGoalMargin;
    h = 2 * (static_cast<int>(std::ceil(g.barTop)) + kGoalMargin);
}

// The side netting: from the back post, under the roof and the bar, down to the ground.
void netPath(cairo_t* cr, const GoalSize& g, double oy) {
    // Only builds the path; both goal pictures use it as a clip for their mesh. For the largest
    // goal it goes from x = 3 up to 200 above the origin, slopes to x = 95 at 303, runs level to
    // 147 and drops to the ground. The small insets keep the net's edge underneath the posts and
    // the roof.
    cairo_move_to(cr, 3, oy - kGoalGround);
    cairo_line_to(cr, 3, oy - g.backHeight);
    cairo_line_to(cr, g.depth - g.bar, oy - g.barTop + 2);
    cairo_line_to(cr, g.depth - 3, oy - g.barTop + 2);
    cairo_line_to(cr, g.depth - 3, oy - kGoalGround);
    cairo_close_path(cr);
}

void diagonalMesh(cairo_t* cr, double w, double h, double spacing, double width) {
    cairo_set_line_width(cr, width);
    // The lines run at 45 degrees over the full height, so they have to start a whole height to
    // the left of the picture to reach its lower left corner. What lies outside the net is removed
    // by the caller's clip.
    for (double d = -h; d < w + h; d += spacing) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d + h, 0);
        cairo_line_to(cr, d, h);
    }
    // All lines are collected and stroked together. With a translucent colour this keeps the
    // crossings as light as the threads; stroking line by line would show a darker or brighter dot
    // at each knot.
    cairo_stroke(cr);
}

// A white tube with a grey shade on its lower side and a soft outline.
void tube(cairo_t* cr, double x1, double y1, double x2, double y2, double width) {
    // Three strokes on top of each other: the outline, 1.2 points wider on each side, the grey
    // body and a narrower white band. The round cap remains set on the context.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0x7C8590));
    line(cr, x1, y1, x2, y2, width + 2.4);
    setColor(cr, hex(0xC9D0D8));
    line(cr, x1, y1, x2, y2, width);
    const double len = std::hypot(x2 - x1, y2 - y1);
    // The unit normal needs two different end points, since a zero length would divide by zero.
    // For a tube drawn from left to right it points down, so subtracting it lifts the white band
    // to the upper side. For a post drawn from bottom to top it points right, and the band moves
    // left.
    const double nx = -(y2 - y1) / len, ny = (x2 - x1) / len;  // points to the tube's lower side
    const double off = width * 0.18;
    setColor(cr, hex(0xFFFFFF));
    line(cr, x1 - nx * off, y1 - ny * off, x2 - nx * off, y2 - ny * off, width * 0.55);
}

// Builds the picture from the net outwards: netting, back post, roof, front post, then the
// crossbar over the joints. The caller owns the returned surface.
cairo_surface_t* goalFront(const GoalSize& g) {
    int w, h;
    goalPictureSize(g, w, h);
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    const double oy = h / 2.0;  // the body origin's row
    // Near side netting, light enough to see the players through.
    netPath(cr, g, oy);
    // The clip holds the faint tint and the mesh inside the net and is lifted before the posts,
    // which stand partly outside the net's path.
    cairo_save(cr);
    cairo_clip(cr);
    setColor(cr, hex(0xFFFFFF), 0.08);
    cairo_paint(cr);
    setColor(cr, hex(0xFFFFFF), 0.55);
    diagonalMesh(cr, w, h, 11, 1.1);
    cairo_restore(cr);
    // Back post: its outer face is the physics edge at x = 0.
    const double post = 7;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The offset puts the outline on the edge: the centre is at 3.5 + 1.2 = 4.7 and the outlined
    // tube is 7 + 2.4 = 9.4 wide, so its left side falls on x = 0.
    tube(cr, post / 2 + 1.2, oy - 4, post / 2 + 1.2, oy - g.backHeight, post);
    // Roof: a tube whose top follows the sloping edge from the back post to the bar.
    {
        // The physics edge is the roof's top side, so the tube's centre line is moved half its
        // thickness along the normal, which points down and to the right. For the largest goal the
        // edge rises 105 points over 95, giving a normal of about (0.74, 0.67) and a shift of 2.5
        // along it.
        const double x1 = 0, y1 = oy - g.backHeight, x2 = g.depth - g.bar, y2 = oy - g.barTop;
        const double len = std::hypot(x2 - x1, y2 - y1);
        const double nx = -(y2 - y1) / len, ny = (x2 - x1) / len;
        const double t = 5;
        tube(cr, x1 + nx * t / 2 + 2, y1 + ny * t / 2, x2 + nx * t / 2, y2 + ny * t / 2, t);
    }
    // Front post under the bar, at the mouth.
    tube(cr, g.depth - post / 2 - 1.2, oy - 4, g.depth - post / 2 - 1.2, oy - g.barBottom, post);
    // Crossbar: fills the physics box (depth - bar .. depth) x (bar bottom .. bar top).
    roundedRect(cr, g.depth - g.bar, oy - g.barTop, g.bar, g.barTop - g.barBottom,
                (g.barTop - g.barBottom) / 2);
    // The bar's ends are rounded with half its height. It is painted after the roof and the front
    // post so that it covers the ends of both. Its outline reaches 0.8 points past the box, which
    // the picture's margin allows for.
    paintShape(cr, hex(0xF4F6F8), 1.6);
    // Post feet where they meet the grass.
    setColor(cr, hex(0x000000), 0.25);
    cairo_save(cr);
    cairo_translate(cr, post / 2 + 1, oy - kGoalGround + 1);
    // A unit circle is stretched to a patch 14 wide and 4 high. The save and restore keep that
    // scale from affecting the second foot.
    cairo_scale(cr, 7, 2);
    fillCircle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, g.depth - post / 2 - 1, oy - kGoalGround + 1);
    cairo_scale(cr, 7, 2);
    fillCircle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* goalBack(const GoalSize& g) {
    int w, h;
    // Uses the same size and origin row as the front picture, so the two line up when placed at
    // the same position and the players can be drawn between them.
    goalPictureSize(g, w, h);
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    const double oy = h / 2.0;
    // The far netting: the inside of the goal, in shade, with a denser mesh.
    netPath(cr, g, oy);
    cairo_save(cr);
    cairo_clip(cr);
    // The shade deepens from an opacity of 0.35 at the bar's height to 0.5 at the origin's row,
    // and the mesh goes on top of it.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, oy - g.barTop, 0, oy);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.12, 0.16, 0.22, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.08, 0.12, 0.14, 0.5);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0xD8DEE6), 0.5);
    diagonalMesh(cr, w, h, 8, 0.9);
    cairo_restore(cr);
    // Far posts and bar, seen dimmer through the net.
    setColor(cr, hex(0xA8B0BA));
    // The far posts are set inwards, at 14 points from the mouth and 8 from the back, so they stay
    // visible beside the near posts instead of vanishing behind them. The clip is already lifted
    // here.
    line(cr, g.depth - 14, oy - kGoalGround, g.depth - 14, oy - g.barBottom + 2, 4);
    line(cr, 8, oy - kGoalGround, 8, oy - g.backHeight + 4, 3);
    cairo_destroy(cr);
    return s;
}

void makeGoals() {
    // Both pictures of a size are drawn from the same table row. Each surface is freed as soon as
    // its frame has been added.
    for (const GoalSize& g : kGoals) {
        cairo_surface_t* front = goalFront(g);
        addFrame("goal/allGoal", g.big, front);
        cairo_surface_destroy(front);
        cairo_surface_t* back = goalBack(g);
        addFrame("goal/allGoal", g.back, back);
        cairo_surface_destroy(back);
    }
}

// ---------------------------------------------------------------------------------------------
// Backgrounds. Back layers are 1136 wide (the design width) and tall enough for a 4:3 screen;
// they are anchored at their bottom centre on the visible area's bottom. Front layers carry the
// ground from the bottom edge up to the line 190 points above it: the ground is a translucent
// glaze over the back layer's ground so that the mirrored shadows beneath the players show
// through, fading with depth.

constexpr int kWidth = 1136;
// A 4:3 screen at the design width of 1136 needs 852 rows, so 860 leaves a little to spare.
constexpr int kBackHeight = 860;
constexpr double kFloodlightX = 440;  // the left mast; the right one mirrors it
constexpr int kGroundLine = 190;
// The 14 rows above the line hold what sticks up from the ground: grass blades of up to 11 points,
// the sand humps and the kerb's edge. Anything taller drawn there would be cut off.
constexpr int kFrontHeight = kGroundLine + 14;

// Rows are counted from the picture's bottom, as the ground line is.
double up(int height, double fromBottom) { return height - fromBottom; }

struct Palette {
    RGB skyTop, skyBottom;
    RGB groundDark;  // the ground beneath the front layer's glaze
    bool night;      // lights on, darker crowd, stars
};

void drawSky(cairo_t* cr, const Palette& p, double horizonFromBottom, Rng& rng) {
    // The sky ends at the horizon and leaves the rows below untouched, so the caller has to cover
    // them.
    verticalGradient(cr, 0, 0, kWidth, up(kBackHeight, horizonFromBottom), p.skyTop, p.skyBottom);
    if (p.night) {
        // Stars keep at least 40 points above the horizon. They take values from the caller's
        // generator only at night, so switching `night` also changes the random details drawn
        // later from the same seed.
        for (int i = 0; i < 90; ++i) {
            setColor(cr, hex(0xFFFFFF), rng.uniform(0.3, 0.9));
            fillCircle(cr, rng.uniform(0, kWidth), rng.uniform(0, up(kBackHeight, horizonFromBottom + 40)),
                       rng.uniform(0.6, 1.6));
        }
    }
}

// The back layer's ground beneath the glaze: a darker version of the front's surface.
void drawBackGround(cairo_t* cr, const Palette& p) {
    // The scenes call this last, so it also covers anything that reached below the ground line.
    verticalGradient(cr, 0, up(kBackHeight, kGroundLine), kWidth, kGroundLine, p.groundDark,
                     darker(p.groundDark, 0.7));
}

// A crowd of dots on tiered rows between two heights (from the bottom).
void drawCrowd(cairo_t* cr, double from, double to, double x0, double x1, bool night, Rng& rng) {
    const RGB shirts[] = {hex(0xE8413A), hex(0xFFD43B), hex(0x2E86DE), hex(0xFFFFFF), hex(0xFF8C2A),
                          hex(0x3CB371), hex(0x8E44AD), hex(0x1ABC9C), hex(0xF06292)};
    const RGB skins[] = {hex(0xF2C9A0), hex(0xD9A066), hex(0x8D5A3B), hex(0xF5D7B5), hex(0x6B3F26)};
    // Rows go from the top downwards, so each lower row overlaps the one behind it. Between 254
    // and 440, as the stadium uses it, the first row is at 423 and the last at 270, ten rows in
    // all.
    const double rowH = 17;
    int row = 0;
    for (double y = to - rowH; y >= from; y -= rowH, ++row) {
        // Step of the tier.
        setColor(cr, night ? hex(0x2A3140) : hex(0x59606E));
        cairo_rectangle(cr, x0, up(kBackHeight, y), x1 - x0, 4);
        cairo_fill(cr);
        // Every other row is moved by 5.5, half the seat spacing of 11, so heads appear between
        // the heads of the row below.
        const double shift = (row % 2) * 5.5;
        for (double x = x0 + 4 + shift; x < x1 - 4; x += 11) {
            if (rng.below(100) < 9) continue;  // a few empty seats
            const double jx = x + rng.uniform(-1.5, 1.5);
            const double base = up(kBackHeight, y + 4);
            const double lift = rng.below(100) < 6 ? 4 : 0;  // someone standing up
            // The limits 9 and 5 are the lengths of the two colour tables. Adding or removing a
            // colour means changing the number here too.
            RGB shirt = shirts[rng.below(9)];
            RGB skin = skins[rng.below(5)];
            if (night) {
                shirt = darker(shirt, 0.75);
                skin = darker(skin, 0.8);
            }
            setColor(cr, shirt);
            // Standing up raises the top of the body and lengthens it by the same 4 points, so the
            // lower edge stays on the tier while the head moves up.
            roundedRect(cr, jx - 4.5, base - 9 - lift, 9, 9 + lift, 3.5);
            cairo_fill(cr);
            setColor(cr, skin);
            fillCircle(cr, jx, base - 12 - lift, 3.6);
            if (lift > 0) {  // arms up
                setColor(cr, skin);
                line(cr, jx - 4, base - 8 - lift, jx - 7, base - 17 - lift, 1.8);
                line(cr, jx + 4, base - 8 - lift, jx + 7, base - 17 - lift, 1.8);
            }
        }
    }
}

void drawFloodlight(cairo_t* cr, double x, double baseFromBottom, double topFromBottom, bool on) {
    // Heights arrive counted from the bottom and are turned into rows once. The lamp head sits on
    // the mast and reaches another 38 points above `topFromBottom`.
    const double top = up(kBackHeight, topFromBottom), base = up(kBackHeight, baseFromBottom);
    setColor(cr, hex(0x4B5563));
    cairo_move_to(cr, x - 8, base);
    cairo_line_to(cr, x - 3, top);
    cairo_line_to(cr, x + 3, top);
    cairo_line_to(cr, x + 8, base);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Lattice on the mast.
    setColor(cr, hex(0x2F3742));
    for (double y = top + 10; y < base - 10; y += 16) line(cr, x - 5, y, x + 5, y + 8, 1);
    if (on) {
        // The glow is painted after the mast but before the lamp head, so it lights the pole yet
        // stays behind the lamps. The gradient fades to nothing at 110, the radius of the circle
        // it fills, so no edge shows.
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, top - 18, 0, x, top - 18, 110);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.85, 0.75);
        cairo_pattern_add_color_stop_rgba(glow, 0.3, 1, 0.95, 0.7, 0.25);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0.0);
        cairo_set_source(cr, glow);
        fillCircle(cr, x, top - 18, 110);
        cairo_pattern_destroy(glow);
    }
    roundedRect(cr, x - 30, top - 38, 60, 34, 4);
    paintShape(cr, hex(0x5B6573), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            setColor(cr, on ? hex(0xFFF8D6) : hex(0xDCE3EA));
            fillCircle(cr, x - 20 + c * 13.3, top - 29 + r * 15, 5);
        }
}

// Advertising boards along the touchline at the foot of the stands.
void drawBoards(cairo_t* cr, double from, double height, bool night, uint32_t seed) {
    struct Ad {
        const char* text;
        uint32_t bg, fg;
    };
    const Ad ads[] = {{"BOOTBRAWL", 0x1E5BD8, 0xFFFFFF},   {"KICK COLA", 0xE53935, 0xFFF3C4},
                      {"SUPER BOOTS", 0x111827, 0xFFD43B}, {"GOAL!", 0xFFD43B, 0x1E3A8A},
                      {"FIZZ UP", 0x16A34A, 0xFFFFFF},     {"HEADER TV", 0xF97316, 0xFFFFFF}};
    Rng rng(seed);
    // Eight boards of 142 points fill the width of 1136 exactly, so none is cut off at the right.
    const double w = 142;
    // The seed picks just the first advert; the rest follow in table order and wrap round after
    // six.
    int k = rng.below(6);
    for (double x = 0; x < kWidth; x += w, ++k) {
        const Ad& ad = ads[k % 6];
        RGB bg = hex(ad.bg);
        if (night) bg = lighter(bg, 0.08);
        roundedRect(cr, x + 1, up(kBackHeight, from + height), w - 2, height, 3);
        paintShape(cr, bg, 2);
        setFont(cr, height * 0.42);
        cairo_text_extents_t e;
        cairo_text_extents(cr, ad.text, &e);
        // The text is measured at the normal size and shrunk only if it is wider than the board
        // less 22 points. At a height of 46 the normal size is 19.3; a text measuring 150 would be
        // reduced by 120 / 150 to about 15.5.
        const double size = std::min(height * 0.42, height * 0.42 * (w - 22) / e.width);
        outlinedText(cr, ad.text, x + w / 2, up(kBackHeight, from + height / 2), size, hex(ad.fg),
                     darker(bg, 0.5), 2.5);
    }
}

void drawStadium(cairo_t* cr, const Palette& p, bool tournament, uint32_t seed) {
    // One generator feeds the sky, the skyline and the crowd in turn, so an extra draw in an early
    // step changes everything after it. The boards get their own seed. The scene is painted from
    // back to front and each step counts on the later ones to cover its lower edge.
    Rng rng(seed);
    const double standTop = 440;
    drawSky(cr, p, standTop, rng);
    if (!p.night) {  // the sun behind the stands, top right
        cairo_pattern_t* sun =
            cairo_pattern_create_radial(930, up(kBackHeight, 640), 0, 930, up(kBackHeight, 640), 140);
        cairo_pattern_add_color_stop_rgba(sun, 0, 1, 1, 0.9, 0.9);
        cairo_pattern_add_color_stop_rgba(sun, 0.25, 1, 0.97, 0.75, 0.5);
        cairo_pattern_add_color_stop_rgba(sun, 1, 1, 1, 1, 0);
        cairo_set_source(cr, sun);
        // Painting the whole picture is harmless, because beyond its radius a gradient continues
        // with its last stop, which is fully transparent here.
        cairo_paint(cr);
        cairo_pattern_destroy(sun);
    }
    // Distant city skyline between the masts.
    setColor(cr, p.night ? hex(0x1B2236) : hex(0x9DB7D6));
    for (double x = 0; x < kWidth; x += rng.uniform(30, 70)) {
        const double hgt = rng.uniform(20, 80);
        // The height is chosen so that each block ends on the stand's top: with `hgt` = 50 it
        // starts 510 above the bottom and is 70 high, ending at 440. Widths and steps are drawn
        // separately, so blocks may overlap or leave gaps.
        cairo_rectangle(cr, x, up(kBackHeight, standTop + 20 + hgt), rng.uniform(24, 60), hgt + 20);
        cairo_fill(cr);
    }
    // The masts stand between the score plate (top left), the challenge clock (top middle) and
    // the pause button (top right), so that no lamp head pokes out from behind them.
    drawFloodlight(cr, kFloodlightX, standTop, 600, p.night || tournament);
    // Mirrored about the middle of the picture, which puts the right mast at 1136 - 440 = 696.
    drawFloodlight(cr, kWidth - kFloodlightX, standTop, 600, p.night || tournament);
    // Roof of the stands.
    {
        const double y = up(kBackHeight, standTop + 24);
        cairo_move_to(cr, 0, y + 12);
        cairo_line_to(cr, 0, y);
        cairo_line_to(cr, kWidth, y);
        cairo_line_to(cr, kWidth, y + 12);
        cairo_close_path(cr);
        paintShape(cr, p.night ? hex(0x39404F) : hex(0xB8C2CF), 2);
        setColor(cr, p.night ? hex(0x262C38) : hex(0x8894A3));
        // The struts reach down to 434, and the stand painted next starts at 440, so their lower
        // ends disappear behind it.
        for (double x = 20; x < kWidth; x += 60) line(cr, x, y + 12, x + 14, y + 30, 3);
    }
    // Stand structure and crowd.
    const double boardTop = kGroundLine + 46;
    verticalGradient(cr, 0, up(kBackHeight, standTop), kWidth, standTop - boardTop,
                     p.night ? hex(0x262C3A) : hex(0x7A8394), p.night ? hex(0x1A1F2A) : hex(0x5C6575));
    // The crowd stops 18 points above the boards' top because the wall at the foot of the stands
    // fills exactly that band afterwards.
    drawCrowd(cr, boardTop + 18, standTop, 0, kWidth, p.night, rng);
    // Haze over the crowd: the far rows fade into the stand, so the players stay the focus.
    {
        cairo_pattern_t* haze =
            cairo_pattern_create_linear(0, up(kBackHeight, standTop), 0, up(kBackHeight, boardTop));
        const RGB h = p.night ? hex(0x1A2238) : hex(0x8FA3BF);
        cairo_pattern_add_color_stop_rgba(haze, 0, h.r, h.g, h.b, 0.45);
        cairo_pattern_add_color_stop_rgba(haze, 1, h.r, h.g, h.b, 0.2);
        cairo_rectangle(cr, 0, up(kBackHeight, standTop), kWidth, standTop - boardTop);
        cairo_set_source(cr, haze);
        cairo_fill(cr);
        cairo_pattern_destroy(haze);
    }
    if (tournament) {
        // Banners hanging from the roof and a cup on the big screen in the middle.
        const uint32_t colours[] = {0xE53935, 0xFFD43B, 0x1E5BD8, 0x16A34A};
        for (int i = 0; i < 8; ++i) {
            const double x = 60 + i * 142;
            // Leaves out banners that would collide with the screen, which spans 458 to 678. The
            // middles at 506 and 648 are 62 and 80 from the centre and are skipped; those at 364
            // and 790 are far enough away, so six of the eight are hung.
            if (std::fabs(x + 20 - kWidth / 2.0) < 130) continue;
            const double y = up(kBackHeight, standTop + 12);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 40, y);
            cairo_line_to(cr, x + 40, y + 70);
            cairo_line_to(cr, x + 20, y + 58);
            cairo_line_to(cr, x, y + 70);
            cairo_close_path(cr);
            paintShape(cr, hex(colours[i % 4]), 2);
            setColor(cr, hex(0xFFFFFF), 0.9);
            fillCircle(cr, x + 20, y + 26, 8);
        }
        const double cx = kWidth / 2.0, cy = up(kBackHeight, standTop - 60);
        roundedRect(cr, cx - 110, cy - 80, 220, 150, 8);
        paintShape(cr, hex(0x1F2937), 3);
        verticalGradient(cr, cx - 100, cy - 70, 200, 130, hex(0x1E3A8A), hex(0x3B82F6));
        // The cup.
        cairo_move_to(cr, cx - 34, cy - 52);
        cairo_line_to(cr, cx + 34, cy - 52);
        cairo_curve_to(cr, cx + 34, cy - 8, cx + 14, cy + 4, cx + 8, cy + 10);
        cairo_line_to(cr, cx + 8, cy + 24);
        cairo_line_to(cr, cx + 22, cy + 34);
        cairo_line_to(cr, cx + 22, cy + 44);
        cairo_line_to(cr, cx - 22, cy + 44);
        cairo_line_to(cr, cx - 22, cy + 34);
        cairo_line_to(cr, cx - 8, cy + 24);
        cairo_line_to(cr, cx - 8, cy + 10);
        cairo_curve_to(cr, cx - 14, cy + 4, cx - 34, cy - 8, cx - 34, cy - 52);
        cairo_close_path(cr);
        paintShape(cr, hex(0xFFC83D), 2.5);
        setColor(cr, hex(0x8A5A00));
        cairo_set_line_width(cr, 5);
        // Each handle is an open half circle drawn twice, dark at width 5 and then gold at width
        // 3, which leaves a dark edge of 1 point on both sides.
        cairo_arc(cr, cx - 36, cy - 32, 12, kPi * 0.5, kPi * 1.5);
        cairo_stroke(cr);
        cairo_arc(cr, cx + 36, cy - 32, 12, -kPi * 0.5, kPi * 0.5);
        cairo_stroke(cr);
        setColor(cr, hex(0xFFC83D));
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, cx - 36, cy - 32, 12, kPi * 0.5, kPi * 1.5);
        cairo_stroke(cr);
        cairo_arc(cr, cx + 36, cy - 32, 12, -kPi * 0.5, kPi * 0.5);
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) {  // stars above the cup
            setColor(cr, hex(0xFFF3B0));
            polygonPath(cr, 5, cx - 60 + i * 30, cy - 62, 4, 0);
            cairo_fill(cr);
        }
    }
    // Wall at the foot of the stands.
    setColor(cr, p.night ? hex(0x1E2430) : hex(0x3F4756));
    cairo_rectangle(cr, 0, up(kBackHeight, boardTop + 18), kWidth, 18);
    cairo_fill(cr);
    // The height of 46 has to match the offset used for `boardTop`, so that the boards end where
    // the wall begins.
    drawBoards(cr, kGroundLine, 46, p.night, seed + 1);
    drawBackGround(cr, p);
}

void drawLampPost(cairo_t* cr, double x, bool on) {
    // The post runs from the ground line up to 470, 280 points. The glow is painted first so that
    // the post and its lamp stand in front of it.
    const double top = up(kBackHeight, 470), base = up(kBackHeight, kGroundLine);
    if (on) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(x + 30, top + 14, 0, x + 30, top + 14, 150);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.85, 0.5, 0.6);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.5, 0);
        cairo_set_source(cr, glow);
        fillCircle(cr, x + 30, top + 14, 150);
        cairo_pattern_destroy(glow);
    }
    capsule(cr, x - 5, top, 10, base - top);
    paintShape(cr, hex(0x2E3440), 2);
    cairo_set_line_width(cr, 6);
    setColor(cr, hex(0x22272F));
    cairo_move_to(cr, x, top + 6);
    cairo_curve_to(cr, x, top - 20, x + 30, top - 22, x + 32, top + 4);
    cairo_stroke(cr);
    roundedRect(cr, x + 18, top + 2, 28, 14, 5);
    paintShape(cr, on ? hex(0xFFE08A) : hex(0xCBD2DA), 2);
}

void drawStreet(cairo_t* cr, const Palette& p, uint32_t seed) {
    Rng rng(seed);
    drawSky(cr, p, 380, rng);
    // Buildings of brick and plaster, windows lit at night.
    const uint32_t walls[] = {0xB5523B, 0xC7835A, 0x9E4A3A, 0xD9B38C, 0x8F5E4A, 0xA8653F};
    // The first house starts left of the picture and each next one begins where the last ended, so
    // the row has no gaps. Roofs lie between 470 and 720, above the sky's lower end at 380, so the
    // houses hide that edge.
    double x = -20;
    int k = 0;
    while (x < kWidth) {
        const double w = rng.uniform(150, 240), top = rng.uniform(470, 720);
        // Moves through the wall colours with a random extra step of 0 or 1, which breaks up the
        // order but can give two neighbours the same colour.
        RGB wall = hex(walls[(k + rng.below(2)) % 6]);
        if (p.night) wall = darker(wall, 0.55);
        const double y0 = up(kBackHeight, top);
        cairo_rectangle(cr, x, y0, w, up(kBackHeight, kGroundLine) - y0);
        paintShape(cr, wall, 2.5);
        // Brick courses.
        setColor(cr, darker(wall, 0.78), 0.6);
        for (double by = y0 + 8; by < up(kBackHeight, kGroundLine); by += 9) {
            line(cr, x, by, x + w, by, 0.8);
            // Joints are 18 apart and shifted by 9 in every second course. The first course starts
            // at y0 + 8, so the division gives 0, then 17 / 9 gives 1, then 26 / 9 gives 2, which
            // alternates the offset.
            const double offset = (static_cast<int>((by - y0) / 9) % 2) * 9;
            for (double bx = x + offset; bx < x + w; bx += 18) line(cr, bx, by, bx, by + 9, 0.8);
        }
        // Cornice.
        cairo_rectangle(cr, x - 4, y0 - 6, w + 8, 12);
        paintShape(cr, p.night ? hex(0x5E5A58) : hex(0xD8D2C8), 2);
        // Windows.
        for (double wy = top - 50; wy > 290; wy -= 82) {
            // A window is added only if 10 points of wall remain to its right. A house 200 wide
            // gets windows at 22, 78 and 134; a fourth at 190 would not fit.
            for (double wx = x + 22; wx + 36 < x + w - 10; wx += 56) {
                // By day no random value is drawn here, so the layout that follows from a given
                // seed depends on the `night` flag as well.
                const bool lit = p.night ? rng.below(100) < 55 : false;
                roundedRect(cr, wx, up(kBackHeight, wy), 36, 50, 3);
                paintShape(cr, lit ? hex(0xFFD97A) : (p.night ? hex(0x24324A) : hex(0x8EC5E8)), 2);
                setColor(cr, p.night ? hex(0x1A1A1A) : hex(0xFFFFFF), 0.8);
                line(cr, wx + 18, up(kBackHeight, wy), wx + 18, up(kBackHeight, wy - 50), 2);
                line(cr, wx, up(kBackHeight, wy - 25), wx + 36, up(kBackHeight, wy - 25), 2);
                if (!lit && !p.night) {  // reflection on the glass
                    setColor(cr, hex(0xFFFFFF), 0.35);
                    line(cr, wx + 5, up(kBackHeight, wy - 40), wx + 13, up(kBackHeight, wy - 6), 3);
                }
                roundedRect(cr, wx - 3, up(kBackHeight, wy - 50), 42, 5, 2);
                paintShape(cr, p.night ? hex(0x4A4744) : hex(0xE9E4DA), 1.5);
            }
        }
        x += w;
        ++k;
    }
    // A low wall along the pavement, with graffiti.
    const double wallTop = kGroundLine + 110;
    cairo_rectangle(cr, 0, up(kBackHeight, wallTop), kWidth, 110);
    paintShape(cr, p.night ? hex(0x4B4F58) : hex(0x9AA1AB), 2.5);
    setColor(cr, p.night ? hex(0x3B3F47) : hex(0x858C96));
    for (double bx = 0; bx < kWidth; bx += 64)
        line(cr, bx, up(kBackHeight, wallTop), bx, up(kBackHeight, kGroundLine), 1.5);
    line(cr, 0, up(kBackHeight, kGroundLine + 55), kWidth, up(kBackHeight, kGroundLine + 55), 1.5);
    struct Tag {
        const char* text;
        double x, y, size, rot;
        uint32_t fill, edge;
    };
    const Tag tags[] = {{"BOOM!", 300, kGroundLine + 60, 44, -0.12, 0xFF4FA3, 0x3B0A45},
                        {"KICK", 720, kGroundLine + 52, 52, 0.08, 0x39D353, 0x0B3D1B},
                        {"GOAL", 980, kGroundLine + 64, 40, -0.05, 0xFFC93C, 0x5A2A00}};
    for (const Tag& t : tags) {
        cairo_save(cr);
        // The origin is moved to the tag's middle before rotating, and the text is centred on (0,
        // 0), so each tag tilts about its own centre instead of swinging round the picture's
        // corner.
        cairo_translate(cr, t.x, up(kBackHeight, t.y));
        cairo_rotate(cr, t.rot);
        RGB fill = hex(t.fill);
        if (p.night) fill = darker(fill, 0.75);
        outlinedText(cr, t.text, 0, 0, t.size, fill, hex(t.edge), 6);
        cairo_restore(cr);
    }
    // A paint splash and a star next to the tags.
    setColor(cr, p.night ? hex(0x2B6CB0) : hex(0x3B82F6), 0.85);
    for (int i = 0; i < 8; ++i)
        fillCircle(cr, 520 + rng.uniform(-30, 30), up(kBackHeight, kGroundLine + 60 + rng.uniform(-25, 25)),
                   rng.uniform(4, 14));
    // The lamps come after the wall and its tags so that they stand in front of them.
    drawLampPost(cr, 160, p.night);
    drawLampPost(cr, kWidth - 200, p.night);
    // Pavement kerb.
    cairo_rectangle(cr, 0, up(kBackHeight, kGroundLine + 8), kWidth, 8);
    paintShape(cr, p.night ? hex(0x6B6F76) : hex(0xC4C8CE), 1.5);
    drawBackGround(cr, p);
}

void drawPalm(cairo_t* cr, double x, double baseFromBottom, double height, double lean, bool flip) {
    const double base = up(kBackHeight, baseFromBottom);
    const double tx = x + lean, ty = base - height;
    // Trunk in segments.
    for (int i = 0; i < 12; ++i) {
        const double t0 = i / 12.0, t1 = (i + 1) / 12.0;
        // The sideways shift grows with the square of the height, so the trunk leaves the ground
        // upright and bends more towards the crown. With a lean of 40 it has moved just 10 points
        // at half height.
        const double x0 = x + lean * t0 * t0, y0 = base - height * t0;
        const double x1 = x + lean * t1 * t1, y1 = base - height * t1;
        const double w = 14 - 6 * t0;
        cairo_move_to(cr, x0 - w / 2, y0);
        // Each segment narrows by 2 points to its top while the next starts almost as wide as this
        // one began, which gives the trunk its notched rings.
        cairo_line_to(cr, x1 - w / 2 + 1, y1);
        cairo_line_to(cr, x1 + w / 2 - 1, y1);
        cairo_line_to(cr, x0 + w / 2, y0);
        cairo_close_path(cr);
        paintShape(cr, hex(0x9C6B3C), 1.5);
    }
    // Fronds.
    for (int i = 0; i < 7; ++i) {
        // Seven fronds fan out over the upper half circle in steps of 30 degrees, from straight
        // left to straight right. `flip` only turns the tilt of 0.1 radians the other way.
        const double a = -kPi + i * kPi / 6 + (flip ? 0.1 : -0.1);
        const double len = 90 + (i % 2) * 20;
        // The height is flattened to 0.55 and every tip is lowered by 30, so the fronds droop.
        // Ignoring the tilt, the left one ends 90 out and 30 below the crown, and the middle one,
        // 110 long, ends about 30 above it.
        const double ex = tx + len * std::cos(a), ey = ty + len * std::sin(a) * 0.55 + 30;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + len * 0.5 * std::cos(a), ty + len * 0.5 * std::sin(a) * 0.55 - 25,
                       ex - 10 * std::cos(a), ey - 20, ex, ey);
        cairo_curve_to(cr, ex - 20 * std::cos(a), ey - 6, tx + len * 0.45 * std::cos(a),
                       ty + len * 0.45 * std::sin(a) * 0.55 - 8, tx, ty + 6);
        cairo_close_path(cr);
        paintShape(cr, hex(0x2FA24F), 2);
    }
    setColor(cr, hex(0x6B4423));
    fillCircle(cr, tx - 5, ty + 6, 6);
    fillCircle(cr, tx + 6, ty + 8, 6);
}

void drawBeach(cairo_t* cr, const Palette& p, uint32_t seed) {
    Rng rng(seed);
    const double horizon = 330;
    drawSky(cr, p, horizon, rng);
    // Sun.
    {
        const double sx = 860, sy = up(kBackHeight, 600);
        cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, 0, sx, sy, 160);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.8);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.6, 0);
        cairo_set_source(cr, glow);
        fillCircle(cr, sx, sy, 160);
        cairo_pattern_destroy(glow);
        setColor(cr, hex(0xFFF1A8));
        fillCircle(cr, sx, sy, 44);
    }
    // A few fair-weather clouds.
    for (int i = 0; i < 3; ++i) {
        const double cx = 180 + i * 330 + rng.uniform(-40, 40), cy = up(kBackHeight, rng.uniform(520, 600));
        const double scale = rng.uniform(0.7, 1.1);
        const double bumps[5][3] = {{-50, 8, 26}, {-18, -8, 34}, {20, -2, 30}, {50, 10, 22}, {0, 14, 28}};
        setColor(cr, hex(0xBFD9EE));
        // All shadow circles are drawn, 5 points lower, before any white one. In a single loop the
        // shadow of a later bump would fall on the white of an earlier one; this way just a blue
        // lower rim is left.
        for (const auto& b : bumps) fillCircle(cr, cx + b[0] * scale, cy + b[1] * scale + 5, b[2] * scale);
        setColor(cr, hex(0xFFFFFF));
        for (const auto& b : bumps) fillCircle(cr, cx + b[0] * scale, cy + b[1] * scale, b[2] * scale);
    }
    // Island far away.
    setColor(cr, hex(0x5C9C8C));
    cairo_move_to(cr, 200, up(kBackHeight, horizon));
    cairo_curve_to(cr, 260, up(kBackHeight, horizon + 60), 360, up(kBackHeight, horizon + 50), 430,
                   up(kBackHeight, horizon));
    cairo_close_path(cr);
    cairo_fill(cr);
    // Sea with sparkles and waves.
    verticalGradient(cr, 0, up(kBackHeight, horizon), kWidth, horizon - kGroundLine, hex(0x1D8FD1),
                     hex(0x45C4E0));
    setColor(cr, hex(0xFFFFFF), 0.6);
    for (int i = 0; i < 60; ++i) {
        const double y = rng.uniform(kGroundLine + 50, horizon - 5);
        const double x = rng.uniform(0, kWidth),
                     l = rng.uniform(8, 30) * (y - kGroundLine) / (horizon - kGroundLine) + 4;
        line(cr, x, up(kBackHeight, y), x + l, up(kBackHeight, y), 1.5);
    }
    // Surf line and wet sand.
    const double surf = kGroundLine + 40;
    cairo_move_to(cr, 0, up(kBackHeight, surf));
    // The wave is 4 points high and repeats about every 251 points. The sea was painted right down
    // to the ground line, and this wet sand covers its lowest part.
    for (double x = 0; x <= kWidth; x += 20)
        cairo_line_to(cr, x, up(kBackHeight, surf + 4 * std::sin(x / 40.0)));
    cairo_line_to(cr, kWidth, up(kBackHeight, kGroundLine));
    cairo_line_to(cr, 0, up(kBackHeight, kGroundLine));
    cairo_close_path(cr);
    setColor(cr, hex(0xE3C48E));
    cairo_fill(cr);
    setColor(cr, hex(0xFFFFFF), 0.85);
    cairo_set_line_width(cr, 3);
    // The foam repeats the formula and step of the sand's edge. The two must stay equal, or the
    // white line would drift off the shore.
    cairo_move_to(cr, 0, up(kBackHeight, surf));
    for (double x = 0; x <= kWidth; x += 20)
        cairo_line_to(cr, x, up(kBackHeight, surf + 4 * std::sin(x / 40.0)));
    cairo_stroke(cr);
    // A beach umbrella: a striped dome with a scalloped hem on a leaning pole.
    {
        const double ux = 560, hem = up(kBackHeight, kGroundLine + 96), rx = 58, ry = 30;
        setColor(cr, hex(0xEDEDED));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        line(cr, ux, hem - ry, ux + 10, up(kBackHeight, kGroundLine + 14), 3.5);
        const int gores = 6;
        for (int i = 0; i < gores; ++i) {
            // The hem is divided into six parts of about 19.3 points. The end of one is the start
            // of the next and both use the same curve factors, so neighbouring gores share an
            // edge. The pole was drawn earlier, so the dome covers its top.
            const double x0 = ux - rx + 2 * rx * i / gores, x1 = ux - rx + 2 * rx * (i + 1) / gores;
            cairo_move_to(cr, ux, hem - ry);
            cairo_curve_to(cr, ux + (x0 - ux) * 0.6, hem - ry, x0, hem - ry * 0.5, x0, hem);
            // Both control points lie 6 above the hem, so each gore's lower edge arches upwards
            // and the points between the gores hang down.
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, hem - 6, x1 - (x1 - x0) * 0.3, hem - 6, x1, hem);
            cairo_curve_to(cr, x1, hem - ry * 0.5, ux + (x1 - ux) * 0.6, hem - ry, ux, hem - ry);
            cairo_close_path(cr);
            setColor(cr, (i % 2) ? hex(0xFFFFFF) : hex(0xE53935));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x8A1C1C));
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        }
        setColor(cr, hex(0x8A1C1C));
        fillCircle(cr, ux, hem - ry - 2, 3);
        // A towel on the sand beside it.
        cairo_move_to(cr, ux + 30, up(kBackHeight, kGroundLine + 16));
        cairo_line_to(cr, ux + 120, up(kBackHeight, kGroundLine + 16));
        cairo_line_to(cr, ux + 106, up(kBackHeight, kGroundLine + 30));
        cairo_line_to(cr, ux + 44, up(kBackHeight, kGroundLine + 30));
        cairo_close_path(cr);
        paintShape(cr, hex(0x2E86DE), 1.5);
        setColor(cr, hex(0xFFFFFF), 0.8);
        line(cr, ux + 50, up(kBackHeight, kGroundLine + 23), ux + 100, up(kBackHeight, kGroundLine + 23),
             2.5);
    }
    drawPalm(cr, 90, kGroundLine + 20, 330, 40, false);
    drawPalm(cr, 1040, kGroundLine + 20, 300, -50, true);
    drawPalm(cr, 200, kGroundLine + 34, 200, 25, false);
    drawBackGround(cr, p);
}

// ---- front layers ----------------------------------------------------------------------------

enum class Surface { GRASS, GRASS_NIGHT, ASPHALT, ASPHALT_PAINTED, SAND, CUP_GRASS };

void drawFront(cairo_t* cr, Surface kind, uint32_t seed) {
    Rng rng(seed);
    // With a picture 204 high the ground line falls on row 14. The rows above it stay transparent
    // except for the blades, humps or kerb, and the back layer shows there.
    const double line0 = up(kFrontHeight, kGroundLine);
    const bool grass = kind == Surface::GRASS || kind == Surface::GRASS_NIGHT || kind == Surface::CUP_GRASS;
    // Starting values for daytime grass; each other surface replaces both tones below.
    RGB a = hex(0x53B849), b = hex(0x47A53F);
    if (kind == Surface::GRASS_NIGHT) {
        a = hex(0x3E9A4A);
        b = hex(0x358840);
    } else if (kind == Surface::CUP_GRASS) {
        a = hex(0x4DB557);
        b = hex(0x3E9F49);
    } else if (kind == Surface::ASPHALT || kind == Surface::ASPHALT_PAINTED) {
        a = hex(0x6B7078);
        b = hex(0x62676F);
    } else if (kind == Surface::SAND) {
        a = hex(0xF1D59C);
        b = hex(0xE9CB8E);
    }
    // The glaze: stripes whose opacity grows with depth below the line, so that shadows near the
    // players' feet read clearly and fade towards the bottom of the screen.
    const double stripe = grass ? 94.67 : 142;
    for (int i = 0; i * stripe < kWidth; ++i) {
        cairo_rectangle(cr, i * stripe, line0, stripe, kGroundLine);
        const RGB c = (i % 2) ? a : b;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, line0, 0, kFrontHeight);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.92);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Texture: specks of grass, grit or sand.
    for (int i = 0; i < 900; ++i) {
        const double y = line0 + rng.uniform(4, kGroundLine);
        const double x = rng.uniform(0, kWidth);
        // Runs from near 0 at the line to 1 at the bottom edge. Specks grow larger and more opaque
        // with it, so the ground seems to come towards the viewer.
        const double depth = (y - line0) / kGroundLine;
        if (grass) {
            setColor(cr, rng.below(2) ? hex(0x2F7D32) : hex(0x8BD17C), 0.25 + 0.4 * depth);
            line(cr, x, y, x + rng.uniform(-1.5, 1.5), y - 3 - 3 * depth, 1.2);
        } else if (kind == Surface::SAND) {
            setColor(cr, rng.below(2) ? hex(0xC9A468) : hex(0xFFF1CF), 0.3 + 0.4 * depth);
            fillCircle(cr, x, y, 0.8 + depth);
        } else {
            setColor(cr, rng.below(2) ? hex(0x4A4F57) : hex(0x8D939B), 0.3 + 0.4 * depth);
            fillCircle(cr, x, y, 0.7 + depth * 0.8);
        }
    }
    if (kind == Surface::SAND) {  // shells and a starfish
        for (int i = 0; i < 7; ++i) {
            const double x = rng.uniform(40, kWidth - 40), y = line0 + rng.uniform(60, kGroundLine - 20);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 1, 0.6);
            cairo_arc(cr, 0, 0, 7, kPi, 2 * kPi);
            cairo_close_path(cr);
            // The squash is undone before painting; the half circle keeps its flat shape, while
            // the outline gets the same width all round.
            cairo_restore(cr);
            paintShape(cr, hex(0xFFE3D3), 1.5);
        }
        cairo_save(cr);
        cairo_translate(cr, 860, line0 + 140);
        cairo_scale(cr, 1, 0.6);
        // The pentagon fills the middle and the loop adds five pointed arms to the same path, from
        // roots at radius 5 to tips at 16. The single paint call after the restore gives the whole
        // figure one gradient and an unsquashed outline.
        polygonPath(cr, 5, 0, 0, 6, 0);
        for (int i = 0; i < 5; ++i) {
            const double ang = i * 2 * kPi / 5 - kPi / 2;
            cairo_move_to(cr, 5 * std::cos(ang - 0.5), 5 * std::sin(ang - 0.5));
            cairo_line_to(cr, 16 * std::cos(ang), 16 * std::sin(ang));
            cairo_line_to(cr, 5 * std::cos(ang + 0.5), 5 * std::sin(ang + 0.5));
            cairo_close_path(cr);
        }
        cairo_restore(cr);
        paintShape(cr, hex(0xFF7B54), 1.5);
    }
    if (kind == Surface::ASPHALT_PAINTED) {  // a painted court circle and a manhole
        setColor(cr, hex(0xFFFFFF), 0.55);
        cairo_set_line_width(cr, 4);
        // The circle of radius 150 becomes an ellipse 150 by 45, as if lying on the ground. The
        // helper leaves the path unstroked, so the width set before it applies.
        flatEllipse(cr, kWidth / 2.0, line0 + 95, 150, 0.3);
        cairo_stroke(cr);
        flatEllipse(cr, 260, line0 + 130, 34, 0.35);
        paintShape(cr, hex(0x4B5058), 2);
    }
    if (kind == Surface::CUP_GRASS) {  // centre circle of the final
        setColor(cr, hex(0xFFFFFF), 0.6);
        cairo_set_line_width(cr, 4);
        flatEllipse(cr, kWidth / 2.0, line0 + 100, 170, 0.28);
        cairo_stroke(cr);
        line(cr, kWidth / 2.0, line0 + 4, kWidth / 2.0, line0 + kGroundLine, 4);
    }
    // The line the players stand on.
    if (grass) {
        setColor(cr, hex(0xFFFFFF), 0.8);
        cairo_rectangle(cr, 0, line0 + 1, kWidth, 4);
        cairo_fill(cr);
        // Blades poking above the line.
        for (double x = 0; x < kWidth; x += rng.uniform(2, 5)) {
            const double hgt = rng.uniform(3, 11);
            setColor(cr, kind == Surface::GRASS_NIGHT ? hex(0x2F7A38) : hex(0x3E9A3A));
            cairo_move_to(cr, x - 1.6, line0 + 2);
            cairo_line_to(cr, x + rng.uniform(-2, 2), line0 - hgt);
            cairo_line_to(cr, x + 1.6, line0 + 2);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    } else if (kind == Surface::SAND) {
        setColor(cr, hex(0xD8B679));
        for (double x = 0; x < kWidth; x += rng.uniform(14, 30)) {
            const double r = rng.uniform(4, 9);
            // The half circles are centred 2 points under the line, so the largest, with radius 9,
            // rises 7 above it. The strip painted next hides the joint between the humps and the
            // ground.
            cairo_arc(cr, x, line0 + 2, r, kPi, 2 * kPi);
            cairo_fill(cr);
        }
        setColor(cr, hex(0xC79C5A), 0.7);
        cairo_rectangle(cr, 0, line0, kWidth, 3);
        cairo_fill(cr);
    } else {
        // Kerb edge and a painted line.
        cairo_rectangle(cr, 0, line0 - 4, kWidth, 7);
        // The kerb starts 4 points above the line, and half its outline adds less than 1, which
        // fits in the spare rows at the top.
        paintShape(cr, hex(0x8A8F97), 1.5);
        setColor(cr, hex(0xF2C94C), 0.85);
        cairo_rectangle(cr, 0, line0 + 10, kWidth, 4);
        cairo_fill(cr);
    }
}

void writeBack(const std::string& path, const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* s = newSurface(kWidth, kBackHeight);
    cairo_t* cr = cairo_create(s);
    // The painter draws on a fresh, transparent surface. It has to leave no clip behind, because
    // the fill that follows must reach every pixel.
    paint(cr);
    // The back of the pitch is the bottom of every match frame: what its drawing left see-through
    // (the soft edges of a few shapes) is laid on the backdrop it would show anyway, so that the
    // whole picture is opaque and is copied rather than blended.
    const eng::Color4B& backdrop = eng::kBackdropColor;
    // This operator draws beneath what is already there: opaque pixels stay as they are, and
    // transparent ones are filled up with the backdrop. It has to come after the scene, or the
    // scene itself would be drawn underneath.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    cairo_set_source_rgb(cr, backdrop.r / 255.0, backdrop.g / 255.0, backdrop.b / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    writePicture(path, s);
    cairo_surface_destroy(s);
}

void writeFront(const std::string& path, Surface kind, uint32_t seed) {
    cairo_surface_t* s = newSurface(kWidth, kFrontHeight);
    cairo_t* cr = cairo_create(s);
    // No backdrop is added here, unlike for the back layers: the glaze must stay translucent for
    // the shadows and the ground beneath it to show.
    drawFront(cr, kind, seed);
    cairo_destroy(cr);
    writePicture(path, s);
    cairo_surface_destroy(s);
}

void makeBackgrounds() {
    // The third colour of a palette is the ground seen through the front layer's glaze, so it has
    // to suit the surface painted over it. Changing one without the other alters the mixed tone on
    // screen.
    const Palette day{hex(0x3D8FE0), hex(0xBFE3FA), hex(0x3F8F3A), false};
    const Palette dusk{hex(0x1F2A66), hex(0xF2A36B), hex(0x2E7336), true};
    const Palette streetDay{hex(0x5AA7E8), hex(0xD6ECFA), hex(0x50545B), false};
    const Palette streetDusk{hex(0x1E1B4B), hex(0xF08A5D), hex(0x42464D), true};
    const Palette beach{hex(0x2E9BE6), hex(0xCFF1FF), hex(0xD8B679), false};
    // Stadium by day and under floodlights, two streets, the beach.
    writeBack("background/grass/1_2.png", [&](cairo_t* cr) { drawStadium(cr, day, false, 12); });
    writeBack("background/grass/1_1.png", [&](cairo_t* cr) { drawStadium(cr, dusk, false, 11); });
    writeBack("background/street/1_3.png", [&](cairo_t* cr) { drawStreet(cr, streetDay, 13); });
    writeBack("background/street/1_4.png", [&](cairo_t* cr) { drawStreet(cr, streetDusk, 14); });
    writeBack("background/sand/1_5.png", [&](cairo_t* cr) { drawBeach(cr, beach, 15); });
    writeFront("background/grass/2_2.png", Surface::GRASS, 22);
    writeFront("background/grass/2_1.png", Surface::GRASS_NIGHT, 21);
    writeFront("background/street/2_3.png", Surface::ASPHALT, 23);
    writeFront("background/street/2_4.png", Surface::ASPHALT_PAINTED, 24);
    writeFront("background/sand/2_5.png", Surface::SAND, 25);
    const Palette cupNight{hex(0x10173A), hex(0x7A4C8F), hex(0x357A3E), true};
    writeBack("background/tournament.png", [&](cairo_t* cr) { drawStadium(cr, cupNight, true, 31); });
    writeFront("background/tournament_1.png", Surface::CUP_GRASS, 32);
}

// A soft white flake with a faint blue-grey rim, so it still shows against pale sky and clouds;
// the emitter scales and tints it.
void makeSnow() {
    cairo_surface_t* s = newSurface(24, 24);
    cairo_t* cr = cairo_create(s);
    // The gradient's radius is half the picture's size, so the flake fades to nothing exactly at
    // the edges and the corners stay empty. The change to blue-grey comes between 0.5 and 0.72,
    // while the flake is still nearly opaque, which makes the rim visible.
    cairo_pattern_t* p = cairo_pattern_create_radial(12, 12, 0, 12, 12, 12);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.72, 0.72, 0.8, 0.92, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.72, 0.8, 0.92, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    writePicture("other/snow.png", s);
    cairo_surface_destroy(s);
}

}  // namespace

// Balls and goals are added as frames to named sheets, which the main program writes out after all
// makers have run; backgrounds and the snowflake are written as single pictures at once. The
// output folder must therefore be set before this call. The four steps share no changing state
// within this code.
void makePitch() {
    makeBalls();
    makeGoals();
    makeBackgrounds();
    makeSnow();
}

}  // namespace gen
