// The interface: splash pictures, the text tips over the players, the match markers, the menu
// background, goal and winner banners, the match controls and overlays with their sheets, the
// score font, the TrueType fonts, and the layouts (copied from assets/layouts).
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/TeamColours.h"
#include "assets/gen/Gen.h"
#include "assets/gen/Ui.h"

namespace gen {
namespace {

// The fill of art the match tints in a side's colour: light, so the tint reads as itself.
const RGB kTintable = {0.93, 0.93, 0.93};

// ---- icons (paths around a centre, for a box of `s` points) -----------------------------------

void bootPath(cairo_t* cr, double cx, double cy, double s) {
    // Only adds to the current path and leaves the painting to the caller. cairo_save does not
    // cover the path, so the outline survives the restore at the end, while the line width of the
    // caller's later stroke is not affected by this rotation.
    cairo_save(cr);
    // From here coordinates are hundredths of s around the given centre. The turn of -0.35 radians
    // is about 20 degrees counterclockwise, because y grows downwards, and it raises the toe.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    const double u = s / 100;
    // Shaft, then the foot reaching forward with a rounded toe.
    cairo_move_to(cr, -30 * u, -42 * u);
    cairo_line_to(cr, 2 * u, -42 * u);
    cairo_line_to(cr, 4 * u, 0);
    cairo_curve_to(cr, 20 * u, 2 * u, 42 * u, 6 * u, 44 * u, 20 * u);
    cairo_curve_to(cr, 45 * u, 30 * u, 38 * u, 32 * u, 30 * u, 32 * u);
    cairo_line_to(cr, -28 * u, 32 * u);
    cairo_curve_to(cr, -36 * u, 32 * u, -38 * u, 26 * u, -36 * u, 18 * u);
    cairo_close_path(cr);
    // Studs.
    for (int i = 0; i < 3; ++i) {
        // The three studs start at -24, -2 and 20 units and are 8 wide. Their top edge is y = 32,
        // the line of the sole, so they join the boot without a gap.
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, (-24 + i * 22) * u, 32 * u, 8 * u, 7 * u);
    }
    cairo_restore(cr);
}

// Like bootPath, builds a path for the caller to paint. The hand is made of overlapping pieces
// (palm, four fingers, thumb, cuff), which become one icon only when they are painted together as
// a single path.
void glovePath(cairo_t* cr, double cx, double cy, double s) {
    const double u = s / 100;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 0.12);
    roundedRect(cr, -30 * u, -10 * u, 56 * u, 52 * u, 14 * u);  // palm
    // Fingers start at x = -30, -15.5, -1 and 13.5 and are 13 wide, which leaves slits of 1.5
    // units. The outer two start 8 units lower than the middle two. The palm starts at y = -10 and
    // the fingers end at 0 or 8, so they run into it.
    for (int i = 0; i < 4; ++i)
        capsule(cr, (-30 + i * 14.5) * u, (-46 + (i == 0 || i == 3 ? 8 : 0)) * u, 13 * u, 46 * u);
    // The inner save keeps the thumb's own position and turn away from the cuff, which is placed
    // in the glove's coordinates again after the restore.
    cairo_save(cr);
    cairo_translate(cr, 30 * u, 6 * u);
    cairo_rotate(cr, 0.75);
    capsule(cr, -7 * u, -26 * u, 14 * u, 34 * u);  // thumb
    cairo_restore(cr);
    roundedRect(cr, -34 * u, 36 * u, 64 * u, 16 * u, 6 * u);  // cuff
    cairo_restore(cr);
}

// ---- splash ---------------------------------------------------------------------------------

cairo_surface_t* splash(int w, int h) {
    // Returns a new surface that the caller has to destroy. Everything is painted back to front:
    // sky, rays, pitch, then the logo, so the order of the blocks decides what covers what.
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    // Scale against a 1136 x 640 design, taking the smaller ratio so the logo fits both ways. For
    // 1024 x 768 that is min(0.901, 1.2) = 0.901. The sky and the ground line use w and h
    // directly, so they fill any shape of screen.
    const double k = std::min(w / 1136.0, h / 640.0);
    // Sky with rays from behind the logo.
    cairo_pattern_t* sky =
        cairo_pattern_create_radial(w / 2.0, h * 0.42, 0, w / 2.0, h * 0.42, std::max(w, h) * 0.75);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.36, 0.78, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.06, 0.26, 0.62);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context holds its own reference to a source pattern, so ours can be released here; the
    // same pattern of calls recurs below.
    cairo_pattern_destroy(sky);
    // The circle is cut into 24 slices of 15 degrees and every second one becomes a ray, 12 in
    // all. R is 1.2 times the longer side, which is past the farthest corner of each size in
    // makeSplash, so no ray ends inside the picture.
    for (int i = 0; i < 24; i += 2) {
        const double a0 = i * 2 * kPi / 24, a1 = (i + 1) * 2 * kPi / 24, R = std::max(w, h) * 1.2;
        cairo_move_to(cr, w / 2.0, h * 0.42);
        cairo_line_to(cr, w / 2.0 + R * std::cos(a0), h * 0.42 + R * std::sin(a0));
        cairo_line_to(cr, w / 2.0 + R * std::cos(a1), h * 0.42 + R * std::sin(a1));
        cairo_close_path(cr);
    }
    // All rays sit in one path and are filled once, so the faint white has the same strength in
    // each of them.
    setColor(cr, hex(0xFFFFFF), 0.07);
    cairo_fill(cr);
    // A pitch along the bottom with stripes.
    const double ground = h * 0.78;
    // The loop runs while a stripe still starts inside the picture, so the last one may stick out
    // on the right, where the surface cuts it off. Stopping earlier would leave a bare strip of
    // sky beside the pitch.
    for (int i = 0; i * 90 * k < w; ++i) {
        cairo_rectangle(cr, i * 90 * k, ground, 90 * k, h - ground);
        setColor(cr, (i % 2) ? hex(0x4CAF50) : hex(0x43A047));
        cairo_fill(cr);
    }
    setColor(cr, hex(0xFFFFFF), 0.85);
    cairo_rectangle(cr, 0, ground, w, 4 * k);
    cairo_fill(cr);
    drawLogo(cr, w / 2.0, h * 0.42, k);
    cairo_destroy(cr);
    return s;
}

// Renders each size from scratch through splash instead of scaling one picture, so outlines stay
// sharp and wide and tall screens get their own composition. Each surface is released as soon as
// its picture is written.
void makeSplash() {
    // By the window widths the logo scene chooses from: phones small and large, tablets, HD.
    const struct {
        const char* path;
        int w, h;
    } sizes[] = {{"other/3.png", 480, 320},
                 {"other/3_1.png", 667, 375},
                 {"other/4.png", 1024, 768},
                 {"other/5_5.png", 1334, 750},
                 {"other/5.5.1.png", 1920, 1080}};
    for (const auto& sz : sizes) {
        cairo_surface_t* s = splash(sz.w, sz.h);
        writePicture(sz.path, s);
        cairo_surface_destroy(s);
    }
}

// ---- menu background ---------------------------------------------------------------------------

void makeMenuBackground() {
    // One fixed size, taller than the 640 points splash scales against. The glow's centre is
    // measured from the bottom edge (h - 420 = 440), as is the pitch further down, so a change of
    // h moves both along with the foot of the picture.
    const int w = 1136, h = 860;
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    // The radius of 760 exceeds the distance from the centre to the farthest corner, about 718, so
    // the gradient still changes in the corners instead of ending in a flat colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h - 420, 0, w / 2.0, h - 420, 760);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.64, 0.98);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.2, 0.52);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Soft diagonal stripes and a scatter of faint balls.
    cairo_save(cr);
    // Stripes are 60 wide with gaps of 60 and lean left by h * 0.6 = 516 towards the bottom. They
    // therefore have to run on well past the right edge at the top: the bottom right corner, x =
    // 1136, belongs to x = 1652 at the top, about i = 27.
    for (int i = -20; i < 40; i += 2) {
        cairo_move_to(cr, i * 60, 0);
        cairo_line_to(cr, i * 60 + 60, 0);
        cairo_line_to(cr, i * 60 + 60 - h * 0.6, h);
        cairo_line_to(cr, i * 60 - h * 0.6, h);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0xFFFFFF), 0.05);
    cairo_fill(cr);
    cairo_restore(cr);
    uint32_t seed = 7;
    // A small linear congruential generator with a fixed seed, so the sequence of numbers is the
    // same on each run. The 32-bit product wraps by design. The low 8 bits, the least random ones,
    // are dropped, and the remaining 24 are divided by 2^24, which gives a value from lo up to but
    // not including hi.
    auto rnd = [&](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((seed >> 8) / 16777216.0);
    };
    // The balls are drawn opaque into a group, which is then painted once at 12 percent. Fading
    // each drawing call instead would let the layers inside a ball, and balls that overlap, show
    // through one another.
    cairo_push_group(cr);
    // Centres stay above h - 200 = 660, which is 50 points clear of the pitch that starts at 710.
    for (int i = 0; i < 22; ++i) drawFootball(cr, rnd(0, w), rnd(0, h - 200), rnd(14, 34));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.12);
    // A pitch at the foot of the screen.
    const double ground = h - 150;
    // 94.67 is a twelfth of the width rounded up: the 13th stripe would start at 1136.04, so the
    // loop stops after exactly 12.
    for (int i = 0; i * 94.67 < w; ++i) {
        cairo_rectangle(cr, i * 94.67, ground, 94.67, h - ground);
        setColor(cr, (i % 2) ? hex(0x4CAF50) : hex(0x43A047));
        cairo_fill(cr);
    }
    // Darkens the grass from nothing at the ground line to 35 percent at the bottom edge. It has
    // to follow the stripes, since it is blended over them, and come before the white line, which
    // stays bright.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, ground, 0, h);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0.1, 0, 0.35);
    cairo_rectangle(cr, 0, ground, w, h - ground);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    setColor(cr, hex(0xFFFFFF), 0.8);
    cairo_rectangle(cr, 0, ground, w, 4);
    cairo_fill(cr);
    cairo_destroy(cr);
    writePicture("other/bg.png", s);
    cairo_surface_destroy(s);
}

// ---- text tips and markers -------------------------------------------------------------------

cairo_surface_t* textTip(const std::string& label, RGB colour) {
    // Draws one tag on a small surface that the caller destroys. The body is 64 x 36 at (4, 2) and
    // the pointer's tip is at y = 47 of 50; what remains around them is room for the outline and
    // the shadow.
    const int w = 72, h = 50;
    return withShadow(w, h, 2, [&](cairo_t* cr) {
        // A tag with a pointer towards the player below it.
        const double bw = 64, bh = 36, x = (w - bw) / 2, y = 2;
        roundedRect(cr, x, y, bw, bh, 12);
        cairo_move_to(cr, w / 2.0 - 8, y + bh - 1);
        cairo_line_to(cr, w / 2.0, y + bh + 9);
        cairo_line_to(cr, w / 2.0 + 8, y + bh - 1);
        cairo_close_path(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroke first, then fill: the line is centred on the edge, so the fill covers its inner
        // half and 2 of its 4 points remain as the border. Preserving the path lets both use the
        // same shape. The other outlined shapes here work the same way.
        cairo_stroke_preserve(cr);
        setColor(cr, colour);
        cairo_fill(cr);
        // A pale strip across the upper part of the tag as a gloss. It goes on before the label so
        // that the letters are not washed out.
        roundedRect(cr, x + 5, y + 3, bw - 10, 12, 6);
        setColor(cr, hex(0xFFFFFF), 0.45);
        cairo_fill(cr);
        bannerText(cr, label, w / 2.0, y + bh / 2 + 1, 22, kInk, hex(0xFFFFFF), 3);
    });
}

void makeTextTips() {
    // The three tips differ only in their label. All are filled with the light grey kTintable, so
    // a new one should use it too, or the tint of the match would mix with the fill's own colour.
    for (auto [name, label, colour] :
         {std::tuple{"npc.png", "CPU", kTintable}, std::tuple{"2p.png", "2P", kTintable},
          std::tuple{"1p.png", "1P", kTintable}}) {
        cairo_surface_t* s = textTip(label, colour);
        addFrame("TextTip/allTexttip", name, s);
        cairo_surface_destroy(s);
    }
}

void makeMarkers() {
    // The ball is above the screen: a ball with a chevron pointing up.
    cairo_surface_t* up = withShadow(52, 60, 2, [](cairo_t* cr) {
        // The chevron is a closed band: out along the upper edge from its tip at (26, 3), back
        // along the lower edge through the notch at (26, 13). The ball is drawn after it and so
        // lies on top wherever the two meet.
        cairo_move_to(cr, 26, 3);
        cairo_line_to(cr, 45, 22);
        cairo_line_to(cr, 35, 22);
        cairo_line_to(cr, 26, 13);
        cairo_line_to(cr, 17, 22);
        cairo_line_to(cr, 7, 22);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xFFD43B));
        cairo_fill(cr);
        drawFootball(cr, 26, 39, 16);
    });
    writePicture("other/uptip.png", up);
    cairo_surface_destroy(up);
    // The arrow over a button still to be pressed: points down at it.
    cairo_surface_t* arrow = withShadow(48, 56, 3, [](cairo_t* cr) {
        // A shaft from x = 16 to 32 over a head from 5 to 43, symmetric about x = 24 with the tip
        // at y = 48. The gradient below runs over the same range, 4 to 48, so moving the points
        // means moving it as well.
        cairo_move_to(cr, 16, 4);
        cairo_line_to(cr, 32, 4);
        cairo_line_to(cr, 32, 24);
        cairo_line_to(cr, 43, 24);
        cairo_line_to(cr, 24, 48);
        cairo_line_to(cr, 5, 24);
        cairo_line_to(cr, 16, 24);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, darker(hex(0xFF9F1C), 0.45));
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 48);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.9, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.55, 0.1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        setColor(cr, hex(0xFFFFFF), 0.5);
        // The fill before this emptied the path, so only the highlight on the shaft is painted
        // here, inside the arrow's 16 to 32.
        cairo_rectangle(cr, 19, 7, 4, 16);
        cairo_fill(cr);
    });
    writePicture("other/jiantou.png", arrow);
    cairo_surface_destroy(arrow);
    // The check mark over a pressed button.
    cairo_surface_t* tick = withShadow(60, 52, 3, [](cairo_t* cr) {
        // The mark is an open line stroked three times, each time narrower: 17, 11 and 6. What
        // stays visible is a white rim of 3 points, a dark green one of 2.5 and the light green
        // core. The widest must come first, and only the last stroke may drop the path.
        cairo_move_to(cr, 6, 28);
        cairo_line_to(cr, 22, 44);
        cairo_line_to(cr, 54, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, hex(0xFFFFFF));
        cairo_set_line_width(cr, 17);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0x1E8E3E));
        cairo_set_line_width(cr, 11);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0x4ADE80));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    writePicture("other/gou.png", tick);
    cairo_surface_destroy(tick);
}

// ---- banners ------------------------------------------------------------------------------------

cairo_surface_t* banner(const std::string& text, RGB colour, int w, int h, double size) {
    return withShadow(w, h, 5, [&](cairo_t* cr) {
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_rotate(cr, -0.07);
        // A starburst behind the letters, in the team colour.
        const int points = 16;
        for (int i = 0; i < points * 2; ++i) {
            const double a = i * kPi / points;
            const double r = (i % 2) ? 0.34 : 0.46;
            const double x = r * w * std::cos(a), y = r * h * 1.05 * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        setColor(cr, darker(colour, 0.5));
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, w * 0.45);
        const RGB inner = lighter(colour, 0.5);
        cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
        cairo_pattern_add_color_stop_rgb(p, 1, colour.r, colour.g, colour.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        if (text.empty()) return;
        const double fit = std::min(size, size * (w * 0.86) / textWidth(cr, text, size));
        bannerText(cr, text, 0, 0, fit, hex(0xFFFFFF), darker(colour, 0.35), fit * 0.2, 6);
    });
}

void makeBanners() {
    // The match tints its goal banner in the scoring side's colour: both are drawn in greys, the
    // burst a little darker than the letters so that they stand out of it in any colour.
    for (const char* name : {"images_res/y_goal.png", "images_res/b_goal.png"}) {
        cairo_surface_t* goal = banner("GOAL!", {0.74, 0.74, 0.74}, 520, 200, 120);
        addFrame("csb/gameplay", name, goal);
        cairo_surface_destroy(goal);
    }
    // The result screen loads these by name, as pictures or as frames of its own sheet, and writes
    // who won over them in the winner's colour: a plain dark burst, the same for either side.
    const RGB burst = {0.16, 0.22, 0.45};
    for (const char* name : {"images_res/yellowwins.png", "images_res/bluewins.png"}) {
        cairo_surface_t* s = banner("", burst, 640, 190, 84);
        writePicture(std::string("res/") + name, s);
        addFrame("csb/gameover", name, s);
        cairo_surface_destroy(s);
    }
}

// ---- match controls -------------------------------------------------------------------------------

enum class Icon { KICK, GLOVE, BOOT };

// A thumb button: a white ring and icon over a pale glass base. The colour of the disc comes from
// the plate the match puts behind it, tinted in the colour of the team on that side.
cairo_surface_t* thumbButton(int size, Icon icon, bool pressed, bool mirror = false) {
    // Draws on a transparent surface without the coloured disc, which thumbPlate makes separately.
    // Both use the centre size / 2 and the radius size / 2 - 4, so the two pictures line up when
    // they are laid over each other at the same size; change the geometry in both or in neither.
    cairo_surface_t* s = newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    // For a size of 160, c is 80 and r is 76. The dark rim reaches 77 + 1.5 = 78.5, so even with a
    // pressed button's shift of 1 point downwards it ends at 79.5, still inside the picture.
    const double c = size / 2.0, r = size / 2.0 - 4, lift = pressed ? 1 : 0;
    // A pressed button darkens its plate.
    if (pressed) {
        cairo_arc(cr, c, c + lift, r, 0, 2 * kPi);
        setColor(cr, kInk, 0.3);
        cairo_fill(cr);
    }
    // Dark rim so it reads over a light sky or sand, then the white ring.
    setColor(cr, kInk, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, c, c + lift, r + 1, 0, 2 * kPi);
    cairo_stroke(cr);
    setColor(cr, hex(0xFFFFFF), pressed ? 0.7 : 0.9);
    cairo_set_line_width(cr, size * 0.035);
    cairo_arc(cr, c, c + lift, r - size * 0.035, 0, 2 * kPi);
    cairo_stroke(cr);
    const double iconSize = size * 0.52;
    // The blue team plays towards the left: its icons face that way.
    if (mirror) {
        // Maps x to size - x for all that follows. The disc and the ring are drawn already and are
        // symmetric, so only the icon turns round: in a button of 160 the ball of KICK moves from
        // x = 115.2 to 44.8.
        cairo_translate(cr, size, 0);
        cairo_scale(cr, -1, 1);
    }
    // There is no default case: a new Icon value without its own case would produce a button with
    // an empty ring.
    switch (icon) {
        case Icon::KICK:
            // The boot is a little smaller and further left than in the BOOT case, which leaves
            // the upper right to the ball.
            bootPath(cr, c - size * 0.05, c + lift + size * 0.02, iconSize * 0.9);
            whiteIcon(cr, size * 0.035);
            drawFootball(cr, c + size * 0.22, c + lift - size * 0.16, size * 0.09);
            // Swing lines behind the boot.
            setColor(cr, hex(0xFFFFFF), 0.9);
            cairo_set_line_width(cr, size * 0.025);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int i = 0; i < 3; ++i) {
                // With y pointing down, the angles from 0.72 to 0.92 pi lie to the lower left of
                // the centre, behind the boot. Each arc is stroked on its own, otherwise a line
                // would connect the end of one to the start of the next.
                cairo_arc(cr, c - size * 0.1, c + lift - size * 0.02, size * (0.3 + i * 0.05), kPi * 0.72,
                          kPi * 0.92);
                cairo_stroke(cr);
            }
            break;
        case Icon::GLOVE:
            glovePath(cr, c, c + lift, iconSize);
            whiteIcon(cr, size * 0.035);
            break;
        case Icon::BOOT:
            bootPath(cr, c, c + lift, iconSize);
            whiteIcon(cr, size * 0.035);
            break;
    }
    cairo_destroy(cr);
    return s;
}

// The disc behind a thumb button: a translucent glass, white to grey for the match to tint, or
// already in `tint` for pictures of the buttons.
cairo_surface_t* thumbPlate(int size, RGB tint = {1, 1, 1}) {
    // Tints by multiplying white and grey with `tint`; the default of white leaves them as they
    // are. The caller destroys the surface.
    cairo_surface_t* s = newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    const double c = size / 2.0, r = size / 2.0 - 4;
    // The gradient starts from a point up and to the left of the centre, so the disc looks lit
    // from there, and it ends exactly on the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.35, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(p, 0, tint.r, tint.g, tint.b, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.72 * tint.r, 0.72 * tint.g, 0.72 * tint.b, 0.84);
    // A pale base first, so the colour reads as itself over
    // grass, sand or asphalt.
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    // The same circle is filled twice. White at 0.3 under the gradient's 0.8 gives 0.8 + 0.2 * 0.3
    // = 0.86 opacity in the lightest spot, so a little of the ground still shows through.
    cairo_fill_preserve(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    return s;
}

void makeMatchControls() {
    const std::string sheet = "csb/gameplay";
    // Edge lengths of the thumb buttons: `single` is for a button alone on its side, `pair` for
    // the smaller back and front buttons. The plate is made only in the larger size, so behind a
    // pair button it has to be scaled to 136.
    const int single = 160, pair = 136;
    {
        cairo_surface_t* plate = thumbPlate(single);
        addFrame(sheet, MATCH_THUMB_PLATE, plate);
        cairo_surface_destroy(plate);
    }
    // The callback draws the picture for the pressed state it is given. Names ending in _y keep
    // the icons facing right, names ending in _b pass true for `mirror`.
    addButtonPair(sheet, "images_res/btn_one_y", [&](bool p) { return thumbButton(single, Icon::KICK, p); });
    addButtonPair(sheet, "images_res/btn_one_b",
                  [&](bool p) { return thumbButton(single, Icon::KICK, p, true); });
    addButtonPair(sheet, "images_res/btn_back_y", [&](bool p) { return thumbButton(pair, Icon::GLOVE, p); });
    addButtonPair(sheet, "images_res/btn_front_y", [&](bool p) { return thumbButton(pair, Icon::BOOT, p); });
    addButtonPair(sheet, "images_res/btn_back_b",
                  [&](bool p) { return thumbButton(pair, Icon::GLOVE, p, true); });
    addButtonPair(sheet, "images_res/btn_front_b",
                  [&](bool p) { return thumbButton(pair, Icon::BOOT, p, true); });
    // The solo buttons use the large size, and exist only with the icons facing left.
    addButtonPair(sheet, "images_res/btn_solo_back",
                  [&](bool p) { return thumbButton(single, Icon::GLOVE, p, true); });
    addButtonPair(sheet, "images_res/btn_solo_front",
                  [&](bool p) { return thumbButton(single, Icon::BOOT, p, true); });
    addButtonPair(sheet, "images_res/btn_pause", [&](bool p) {
        return squareButton(68, hex(0xFF9F1C), p, [](cairo_t* cr, double x, double y, double s) {
            // Two bars from 0.3 to 0.44 and from 0.56 to 0.7 of the side s, which is symmetric
            // about the middle. All measures are shares of the square handed in, so the icon
            // follows the button's size.
            roundedRect(cr, x + s * 0.3, y + s * 0.26, s * 0.14, s * 0.48, 3);
            roundedRect(cr, x + s * 0.56, y + s * 0.26, s * 0.14, s * 0.48, 3);
            whiteIcon(cr, 4);
        });
    });
    addButtonPair(sheet, "images_res/btn_home", [&](bool p) {
        return squareButton(68, hex(0x8E5CF7), p, [](cairo_t* cr, double x, double y, double s) {
            // A house: roof and body with a door cut-out.
            cairo_move_to(cr, x + s * 0.5, y + s * 0.2);
            cairo_line_to(cr, x + s * 0.8, y + s * 0.48);
            cairo_line_to(cr, x + s * 0.7, y + s * 0.48);
            cairo_line_to(cr, x + s * 0.7, y + s * 0.78);
            cairo_line_to(cr, x + s * 0.3, y + s * 0.78);
            cairo_line_to(cr, x + s * 0.3, y + s * 0.48);
            cairo_line_to(cr, x + s * 0.2, y + s * 0.48);
            cairo_close_path(cr);
            whiteIcon(cr, 4);
            roundedRect(cr, x + s * 0.44, y + s * 0.58, s * 0.12, s * 0.2, 2);
            // The door is painted over the finished white house in a dark shade of the button's
            // own purple. The purple is written out twice, here and in the squareButton call, and
            // both have to change together.
            setColor(cr, darker(hex(0x8E5CF7), 0.7));
            cairo_fill(cr);
        });
    });
    // The score plate: navy glass with each team's colour along its half of the lower edge.
    {
        const int w = 300, h = 84;
        cairo_surface_t* s = withShadow(w, h, 3, [&](cairo_t* cr) {
            roundedRect(cr, 3, 3, w - 6, h - 10, 22);
            // The clip keeps the flat paint and the lighter upper band inside the rounded corners.
            // Clipping uses up the path and the restore lifts the clip, so the outline is built a
            // second time for the white border, whose outer half would otherwise be cut away.
            cairo_save(cr);
            cairo_clip(cr);
            setColor(cr, kInk, 0.78);
            cairo_paint(cr);
            cairo_rectangle(cr, 0, 0, w, (h - 10) * 0.42);
            setColor(cr, hex(0xFFFFFF), 0.08);
            cairo_fill(cr);
            cairo_restore(cr);
            roundedRect(cr, 3, 3, w - 6, h - 10, 22);
            setColor(cr, hex(0xFFFFFF), 0.85);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        });
        addFrame(sheet, "images_res/score_bg.png", s);
        cairo_surface_destroy(s);
        // Each side's stripe along its half of the plate's lower edge, white for the match to tint;
        // drawn at the plate's size so that it lies exactly over it.
        for (bool left : {true, false}) {
            cairo_surface_t* side = newSurface(w, h);
            cairo_t* cr = cairo_create(side);
            roundedRect(cr, 3, 3, w - 6, h - 10, 22);
            cairo_clip(cr);
            // The left stripe covers x from 0 to 148 and the right one 152 to 300, with a gap of 4
            // between them. Both lie at y from 65 to 77, and 77 is the lower edge of the plate (3
            // + 74). The clip rounds their outer ends like the plate's corners.
            cairo_rectangle(cr, left ? 0 : w / 2.0 + 2, h - 19, w / 2.0 - 2, 12);
            setColor(cr, hex(0xFFFFFF));
            cairo_fill(cr);
            cairo_destroy(cr);
            addFrame(sheet, left ? MATCH_SCORE_SIDE_LEFT : MATCH_SCORE_SIDE_RIGHT, side);
            cairo_surface_destroy(side);
        }
    }
    {
        cairo_surface_t* s = newSurface(24, 36);
        cairo_t* cr = cairo_create(s);
        // Two dots, one above the other, form the colon between the scores. Each is a dark circle
        // of radius 6 under a white one of 4, which leaves a rim of 2.
        for (double y : {11.0, 25.0}) {
            setColor(cr, kInk);
            fillCircle(cr, 12, y, 6);
            setColor(cr, hex(0xFFFFFF));
            fillCircle(cr, 12, y, 4);
        }
        cairo_destroy(cr);
        addFrame(sheet, "images_res/score_mark.png", s);
        cairo_surface_destroy(s);
    }
    // Challenge panels: a plate for the two limit rows, a bullet icon, and the clock's plate.
    auto plate = [&](const std::string& name, int w, int h) {
        cairo_surface_t* s = newSurface(w, h);
        cairo_t* cr = cairo_create(s);
        // The inset of 2 makes room for the border: half of its 2.5 points falls outside the
        // rectangle and still ends 0.75 inside the picture.
        roundedRect(cr, 2, 2, w - 4, h - 4, 16);
        setColor(cr, kInk, 0.62);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xFFFFFF), 0.5);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_destroy(cr);
        addFrame(sheet, name, s);
        cairo_surface_destroy(s);
    };
    plate("images_res/limit_panel.png", 380, 104);
    plate("images_res/clock_panel.png", 176, 60);
    {
        cairo_surface_t* s = newSurface(30, 30);
        cairo_t* cr = cairo_create(s);
        cairo_translate(cr, 15, 15);
        starPath(cr, 0, 0, 5, 13, 6);
        setColor(cr, darker(kYellow, 0.45));
        cairo_set_line_width(cr, 3);
        // Round joins matter at this size: the tips reach 13 + 1.5 = 14.5 of the 15 points
        // available, while mitred ones would stick out further and be cut off.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, kYellow);
        cairo_fill(cr);
        cairo_destroy(cr);
        addFrame(sheet, "images_res/limit_icon.png", s);
        cairo_surface_destroy(s);
    }
    {
        cairo_surface_t* s = newSurface(40, 40);
        cairo_t* cr = cairo_create(s);
        cairo_arc(cr, 20, 21, 15, 0, 2 * kPi);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Two separate hands from the centre of the dial, one of 10 points straight up and a
        // shorter one to the lower right. The knob on top takes its colour from the setColor
        // before the hands, so it must stay after that call.
        cairo_move_to(cr, 20, 21);
        cairo_line_to(cr, 20, 11);
        cairo_move_to(cr, 20, 21);
        cairo_line_to(cr, 27, 24);
        cairo_stroke(cr);
        roundedRect(cr, 16, 1, 8, 5, 2);
        cairo_fill(cr);
        cairo_destroy(cr);
        addFrame(sheet, "images_res/clock.png", s);
        cairo_surface_destroy(s);
    }
}

// ---- clouds -------------------------------------------------------------------------------------

cairo_surface_t* cloud(int w, int h, uint32_t seed) {
    // Builds the puffs once, then paints the same silhouette three times with different offsets.
    // The seed fixes the random numbers, so a cloud keeps its shape from run to run; another seed
    // gives another cloud.
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    // Puffs along a flat base; a blue-grey underside and white tops.
    std::vector<std::array<double, 3>> puffs;
    uint32_t st = seed;
    auto rnd = [&](double lo, double hi) {
        st = st * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((st >> 8) / 16777216.0);
    };
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n;
        // The sine makes the puffs in the middle larger than those at the ends. First puff of a
        // cloud 300 x 116 with seed 3: t = 0.083, so 116 * (0.22 + 0.052) = 31.5, times a random
        // 0.909 gives a radius of 28.7 at x = 55.
        const double r = h * (0.22 + 0.2 * std::sin(t * kPi)) * rnd(0.85, 1.1);
        // The y is chosen from the radius so that the bottom of each puff lies between h - 6 and 8
        // percent of the height above that, which keeps the base nearly flat. The 6 points below
        // leave room for the rim of 2.5.
        puffs.push_back({w * (0.12 + 0.76 * t), h - r - 6 - rnd(0, h * 0.08), r});
    }
    // Adds the whole cloud to the path, moved by dy and with radii changed by `grow`. The rounded
    // rectangle fills the hollows between the puffs and ends at the same h - 6; it moves with dy
    // but does not grow.
    auto shape = [&](double dy, double grow) {
        for (const auto& p : puffs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, p[0], p[1] + dy, p[2] + grow, 0, 2 * kPi);
        }
        roundedRect(cr, w * 0.1, h * 0.55 + dy, w * 0.8, h * 0.45 - 6, h * 0.2);
    };
    // Back to front: a darker shape 2.5 larger becomes the rim, the pale shape the body. The white
    // one is lifted by 7 and its puffs shrunk by 4, so the bluish underside stays visible below
    // it. Any other order would hide a layer.
    shape(0, 2.5);
    setColor(cr, hex(0x9FB7D0));
    cairo_fill(cr);
    shape(0, 0);
    setColor(cr, hex(0xD9E6F2));
    cairo_fill(cr);
    shape(-7, -4);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

void makeClouds() {
    const struct {
        const char* name;
        int w, h;
        uint32_t seed;
    } clouds[] = {
        {"yun/cloud_1.png", 300, 116, 3}, {"yun/cloud_2.png", 220, 92, 5}, {"yun/cloud_3.png", 170, 72, 9}};
    // All clouds share one sheet. Width and height are given per cloud, since cloud() derives each
    // measure from them apart from the rim and base offsets, which are fixed in points.
    for (const auto& c : clouds) {
        cairo_surface_t* s = cloud(c.w, c.h, c.seed);
        addFrame("csb/yun", c.name, s);
        cairo_surface_destroy(s);
    }
}

// ---- overlays: pause and help -------------------------------------------------------------------

void makePause() {
    const std::string sheet = "csb/Layer2";
    addOverlayPanel(sheet, "images_res/pause_panel.png", 460, 360, 6, 30, "PAUSED", 70, 60, 10);
    addButtonPair(sheet, "images_res/btn_resume",
                  [](bool p) { return textButton(280, 92, hex(0x34C759), "RESUME", p, true); });
}

// The question popup every screen asks before something that cannot be undone (leaving a match,
// spending coins, quitting): a blue card, and a green and a grey button; the words come from the
// game.
void makeConfirm() {
    const std::string sheet = "csb/confirm";
    addOverlayPanel(sheet, "confirm/card.png", 660, 330, 6, 30, "", 0, 1, 1);
    addButtonPair(sheet, "confirm/yes",
                  [](bool p) { return textButton(250, 88, hex(0x34C759), "", p, false); });
    addButtonPair(sheet, "confirm/no",
                  [](bool p) { return textButton(250, 88, hex(0x7A869E), "", p, false); });
}

// Help pictures: each tile shows one rule in pictures, the captions come from the layout.
// A thumb button as the person sees it in a blue team's match: the plate in blue, the button on it.
cairo_surface_t* blueThumb(int size, Icon icon) {
    // Paints the button straight onto the plate, so the plate is the result and passes to the
    // caller, while the button's surface is finished with after the paint. Both are made with the
    // same size, which is why offset 0, 0 lines them up.
    cairo_surface_t* s = thumbPlate(size, kBlue);
    cairo_surface_t* button = thumbButton(size, icon, false);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_surface(cr, button, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(button);
    return s;
}

cairo_surface_t* helpTile(int kind) {
    // Kind 0 shows the tap, kind 1 the two buttons, and any other value the goal. Card and grass
    // are common to all and come first, so each scene is drawn on top of them.
    const int w = 220, h = 180;
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    roundedRect(cr, 3, 3, w - 6, h - 6, 20);
    setColor(cr, hex(0xFFFFFF), 0.95);
    cairo_fill_preserve(cr);
    setColor(cr, darker(kBlue, 0.6), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A strip of grass in every tile.
    cairo_save(cr);
    // The path is built again because the border's stroke used it up. As a clip it keeps the
    // square grass strip, y from 134 to 180, within the card's rounded corners.
    roundedRect(cr, 3, 3, w - 6, h - 6, 20);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, h - 46, w, 46);
    setColor(cr, hex(0x4CAF50));
    cairo_fill(cr);
    cairo_restore(cr);
    if (kind == 0) {
        // One thumb button, a finger tapping it, and a ball flying off.
        cairo_surface_t* b = blueThumb(96, Icon::KICK);
        cairo_set_source_surface(cr, b, 30, 52);
        cairo_paint(cr);
        cairo_surface_destroy(b);
        // The finger.
        cairo_save(cr);
        // The origin is put near the fingertip. The turn of -0.5 sends the capsule's long side
        // down to the right, so the finger comes in from there, with the nail at its upper left
        // end.
        cairo_translate(cr, 116, 56);
        cairo_rotate(cr, -0.5);
        capsule(cr, -14, -4, 28, 74);
        setColor(cr, darker(hex(0xF2C29B), 0.5));
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xF2C29B));
        cairo_fill(cr);
        roundedRect(cr, -9, 0, 18, 16, 6);
        setColor(cr, hex(0xFBE3D1));
        cairo_fill(cr);
        cairo_restore(cr);
        setColor(cr, kYellow);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i) {
            // Three short rays fan out to the upper left, around a point near the fingertip. Each
            // runs from 48 to 62 points away from it, so they are 14 long and leave the finger
            // itself free.
            const double a = -kPi * (0.62 + i * 0.14);
            cairo_move_to(cr, 92 + 48 * std::cos(a), 70 + 48 * std::sin(a));
            cairo_line_to(cr, 92 + 62 * std::cos(a), 70 + 62 * std::sin(a));
            cairo_stroke(cr);
        }
        drawFootball(cr, 180, 40, 16);
    } else if (kind == 1) {
        // Two buttons: glove for the back player, boot for the front player.
        cairo_surface_t* g = blueThumb(90, Icon::GLOVE);
        cairo_surface_t* f = blueThumb(90, Icon::BOOT);
        cairo_set_source_surface(cr, g, 14, 50);
        cairo_paint(cr);
        cairo_set_source_surface(cr, f, 116, 50);
        cairo_paint(cr);
        cairo_surface_destroy(g);
        cairo_surface_destroy(f);
        // The captions are centred on the buttons: 14 + 45 = 59 and 116 + 45 = 161. If a button
        // moves, its caption has to move by the same amount.
        bannerText(cr, "BACK", 59, 30, 20, kBlue, hex(0xFFFFFF), 4);
        bannerText(cr, "FRONT", 161, 30, 20, kBlue, hex(0xFFFFFF), 4);
    } else {
        // A ball in the net and five stars for five goals.
        cairo_save(cr);
        // The origin goes to the goal's foot on the ground line, since the grass starts at h - 46
        // = 134. In these coordinates y = 0 is the grass and negative values are up.
        cairo_translate(cr, 120, 134);
        setColor(cr, hex(0xFFFFFF));
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 70, 0);
        cairo_line_to(cr, 70, -90);
        cairo_line_to(cr, -10, -90);
        cairo_move_to(cr, -10, -90);
        cairo_line_to(cr, -60, -40);
        cairo_line_to(cr, -60, 0);
        setColor(cr, hex(0x9AA3AE));
        cairo_set_line_width(cr, 9);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xFFFFFF));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // The net, inside the frame only.
        cairo_move_to(cr, 70, 0);
        cairo_line_to(cr, 70, -90);
        cairo_line_to(cr, -10, -90);
        cairo_line_to(cr, -60, -40);
        cairo_line_to(cr, -60, 0);
        cairo_close_path(cr);
        // From here drawing is limited to the inside of the goal, so the net's lines can simply be
        // drawn too long. The restore after the net lifts the clip.
        cairo_clip(cr);
        setColor(cr, hex(0x9AA3AE), 0.7);
        cairo_set_line_width(cr, 1.2);
        // Two sets of diagonals, 10 apart, cross to form the mesh. A line moves 90 sideways over
        // the height of 90, so the loop starts 80 points left of the goal; starting at its edge
        // would leave the left part with lines in one direction only.
        for (int i = -8; i < 14; ++i) {
            cairo_move_to(cr, -60 + i * 10, 0);
            cairo_line_to(cr, -60 + i * 10 + 90, -90);
            cairo_move_to(cr, -60 + i * 10, -90);
            cairo_line_to(cr, -60 + i * 10 + 90, 0);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        // The frame again over the net's ends.
        cairo_save(cr);
        cairo_translate(cr, 120, 134);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 70, 0);
        cairo_line_to(cr, 70, -90);
        cairo_line_to(cr, -10, -90);
        cairo_line_to(cr, -60, -40);
        cairo_line_to(cr, -60, 0);
        setColor(cr, hex(0x9AA3AE));
        cairo_set_line_width(cr, 9);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xFFFFFF));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_restore(cr);
        // Drawn after the second frame, back in the tile's own coordinates, so the ball lies in
        // front of the net.
        drawFootball(cr, 140, 112, 20);
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            // The stars stand at x = 50, 80, 110, 140 and 170, centred on the middle of the tile,
            // 110.
            cairo_translate(cr, 50 + i * 30, 24);
            starPath(cr, 0, 0, 5, 12, 5);
            setColor(cr, darker(kYellow, 0.5));
            cairo_set_line_width(cr, 3);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            setColor(cr, kYellow);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    return s;
}

void makeHelp() {
    const std::string sheet = "csb/help";
    addOverlayPanel(sheet, "images_res/help_panel.png", 800, 470, 8, 36, "HOW TO PLAY", 62, 50, 9);
    for (int i = 0; i < 3; ++i) {
        // Tile kinds count from 0 and frame names from 1: kind 0 becomes help_1.png, kind 2
        // help_3.png.
        cairo_surface_t* s = helpTile(i);
        addFrame(sheet, "images_res/help_" + std::to_string(i + 1) + ".png", s);
        cairo_surface_destroy(s);
    }
    addButtonPair(sheet, "images_res/btn_ok",
                  [](bool p) { return textButton(240, 84, hex(0x34C759), "GOT IT!", p, false); });
}

// ---- fonts ----------------------------------------------------------------------------------------

std::vector<uint8_t> readFile(const std::string& path) {
    // Binary mode keeps the bytes exactly as stored. This reads fonts and layouts alike, so the
    // hint in the message about the font package is printed for a missing file of either sort.
    std::ifstream f(path, std::ios::binary);
    if (!f) fail(path, "cannot read (is the package fonts-dejavu-core installed?)");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The score font: heavy digits with a navy outline, white so that a node colour tints them.
void makeScoreFont() {
    // Writes a bitmap font in two parts that must agree: the page picture and the text file that
    // says where each glyph lies. It works in two passes, since the page's width is known only
    // once all glyphs are measured. Adding a character here is enough, because count, page and
    // entries all follow from this string.
    const std::string chars = "0123456789:-";
    const double size = 70, outline = 5;
    // A throwaway surface, because cairo measures text only through a context. Its size does not
    // matter, as nothing is drawn on it.
    cairo_surface_t* probe = newSurface(8, 8);
    cairo_t* pc = cairo_create(probe);
    setFont(pc, size);
    cairo_font_extents_t fe;
    cairo_font_extents(pc, &fe);
    // Padding around each glyph: 5 for the outline plus 2 spare makes 7. Less than the outline
    // would cut it off or let it run into the neighbouring glyph.
    const int pad = static_cast<int>(std::ceil(outline)) + 2;
    // Digits do not fill the font's full ascent, so only about four fifths of it is reserved. With
    // an ascent of 65, the line is ceil(52 + 14 + 4) = 70 high and the baseline lies at 7 + 50 =
    // 57.
    const int lineHeight = static_cast<int>(std::ceil(fe.ascent * 0.8 + 2 * pad + 4));
    const double baseline = pad + std::ceil(fe.ascent * 0.76);
    struct Glyph {
        // x and w give the glyph's cell on the page, padding included. The bearing and the advance
        // are cairo's own measures without padding; the second pass needs them to place the ink
        // and to write the offsets.
        char c;
        int x, w;
        double bearing, advance;
    };
    std::vector<Glyph> glyphs;
    int x = 2;
    for (char c : chars) {
        // cairo expects a terminated UTF-8 string. One char per glyph works because the characters
        // are all ASCII; any other would need more bytes.
        const char str[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(pc, str, &e);
        const int w = static_cast<int>(std::ceil(e.width)) + 2 * pad;
        glyphs.push_back({c, x, w, e.x_bearing, e.x_advance});
        // A gap of 2 after each cell, like the 2 before the first, keeps smooth scaling from
        // picking up pixels of the next glyph. An ink width of 40.3 gives a cell of 41 + 14 = 55,
        // so the second cell starts at 2 + 55 + 2 = 59.
        x += w + 2;
    }
    cairo_destroy(pc);
    cairo_surface_destroy(probe);
    const int pageW = x, pageH = lineHeight + 4;
    cairo_surface_t* page = newSurface(pageW, pageH);
    cairo_t* cr = cairo_create(page);
    std::string fnt;
    fnt += "info face=\"BootBrawl Score\" size=" + std::to_string(static_cast<int>(size)) +
           " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n";
    fnt += "common lineHeight=" + std::to_string(lineHeight) +
           " base=" + std::to_string(static_cast<int>(baseline)) + " scaleW=" + std::to_string(pageW) +
           " scaleH=" + std::to_string(pageH) + " pages=1 packed=0\n";
    // The name is given without a folder, since both files are written to fonts/ below. Renaming
    // the picture means changing it in both places.
    fnt += "page id=0 file=\"score.png\"\n";
    fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const Glyph& g : glyphs) {
        const char str[2] = {g.c, 0};
        setFont(cr, size);
        // Subtracting the bearing puts the left edge of the ink exactly at g.x + pad, whatever
        // space the glyph normally has before it. The 2 in oy is the page's top margin and matches
        // the y=2 in each entry.
        const double ox = g.x + pad - g.bearing, oy = 2 + baseline;
        cairo_move_to(cr, ox, oy);
        cairo_text_path(cr, str);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, kInk);
        // Twice the outline, because the fill then covers the inner half and 5 points stay visible
        // outside the digit.
        cairo_set_line_width(cr, outline * 2);
        cairo_stroke_preserve(cr);
        // White down to 55 percent of the digit's height, then a slight cool grey towards the
        // baseline. It is kept this light so that tinting still gives a clear colour.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, oy - fe.ascent * 0.75, 0, oy);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 0.55, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.8, 0.84, 0.9);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // The offset takes the padding back out so that the ink lands where the plain font would
        // put it: a bearing of 3.4 gives 3 - 7 = -4, and the ink begins 7 further on, at 3. The
        // advance gets 2 extra points because the outlines make the digits wider.
        fnt += "char id=" + std::to_string(static_cast<int>(g.c)) + " x=" + std::to_string(g.x) +
               " y=2 width=" + std::to_string(g.w) + " height=" + std::to_string(lineHeight) +
               " xoffset=" + std::to_string(static_cast<int>(std::lround(g.bearing)) - pad) +
               " yoffset=0 xadvance=" + std::to_string(static_cast<int>(std::lround(g.advance + 2))) +
               " page=0 chnl=15\n";
    }
    cairo_destroy(cr);
    writePicture("fonts/score.png", page);
    cairo_surface_destroy(page);
    writeText("fonts/score.fnt", fnt);
}

// The display face cut down to the Latin letters, punctuation and currency signs: the full face
// carries thousands of Japanese glyphs, and opening it for every size and outline of text the game
// draws cost the frame a millisecond each time. A text with any other character is drawn in the
// fallback face.
std::vector<uint8_t> latinDisplayFont() {
    // Must outlive the blob and the face: the blob is created read-only with no release callback
    // and refers to these bytes directly.
    const std::vector<uint8_t> full = readFile(kDisplayFontFile);
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(full.data()), unsigned(full.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    // Index 0 picks the first face in the file.
    hb_face_t* face = hb_face_create(blob, 0);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input) fail("fonts/MPLUS2-Black.otf", "cannot start cutting the display face down");
    // This set belongs to the input and goes away with it, so it is filled here but not destroyed
    // below.
    hb_set_t* characters = hb_subset_input_unicode_set(input);
    const std::pair<hb_codepoint_t, hb_codepoint_t> ranges[] = {
        {0x20, 0x7E}, {0xA0, 0x24F}, {0x2000, 0x206F}, {0x20A0, 0x20CF}, {0x2190, 0x21FF}, {0x2600, 0x26FF}};
    // Both ends of a range are included. The euro sign, 0x20AC, for example comes in through
    // 0x20A0 to 0x20CF. Text using a new script or symbol needs its range added to the table, or
    // it will not be drawn in this face.
    for (const auto& [first, last] : ranges) hb_set_add_range(characters, first, last);
    hb_face_t* cut = hb_subset_or_fail(face, input);
    if (!cut) fail("fonts/MPLUS2-Black.otf", std::string("cannot cut down ") + kDisplayFontFile);
    hb_blob_t* out = hb_face_reference_blob(cut);
    unsigned size = 0;
    const char* data = hb_blob_get_data(out, &size);
    // Copied before the blob is released, because `data` points into the blob's own memory.
    std::vector<uint8_t> bytes(data, data + size);
    hb_blob_destroy(out);
    hb_face_destroy(cut);
    hb_subset_input_destroy(input);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return bytes;
}

// The DejaVu faces are copied whole from the system's font folder, while the display face goes
// through latinDisplayFont first. The machine that runs the generator therefore needs the source
// fonts; a missing one is reported by readFile.
void makeFonts() {
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        writeFile(std::string("fonts/") + name,
                  readFile(std::string("/usr/share/fonts/truetype/dejavu/") + name));
    writeFile("fonts/MPLUS2-Black.otf", latinDisplayFont());
    makeScoreFont();
}

// ---- layouts --------------------------------------------------------------------------------------

// Layout sources are text beside this generator (assets/layouts/<name>.csb) and are copied
// unchanged to csb/<name>.csb.
void copyLayouts() {
    namespace fs = std::filesystem;
    // Found from the path the compiler saw for this source file: up from assets/gen to assets,
    // then into layouts. The sources must still be there when the generator runs, and if the
    // compiler was given a relative path, it has to run from the matching folder.
    const fs::path dir = fs::path(__FILE__).parent_path().parent_path() / "layouts";
    std::error_code ec;
    std::vector<fs::path> files;
    // With `ec` given, a folder that cannot be opened yields an empty loop instead of an
    // exception, so the check after it is what tells a failure from an empty folder. Subfolders
    // are not entered.
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".csb") files.push_back(e.path());
    if (ec) fail(dir.string(), "cannot list the layout sources: " + ec.message());
    // A directory is listed in no particular order; sorting makes the files go out in the same
    // order each time.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        const std::vector<uint8_t> bytes = readFile(p.string());
        writeFile("csb/" + p.filename().string(), bytes);
    }
}

}  // namespace

void makeInterface() {
    makeSplash();
    makeMenuBackground();
    makeTextTips();
    makeMarkers();
    makeBanners();
    makeMatchControls();
    makeClouds();
    makePause();
    makeConfirm();
    makeHelp();
    makeFonts();
    copyLayouts();
}

}  // namespace gen
