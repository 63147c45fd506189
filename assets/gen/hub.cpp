// The hub's art: the main menu (logo, mode buttons, side decorations, round buttons, the reward
// video button, the "coming soon" card), the coin gift (gift box, coins, balance pill), the result
// screen's buttons and badges, the settings tiles and card, and the pictures these screens load
// by file name.
#include <cmath>
#include <functional>
#include <string>

#include "assets/gen/Gen.h"
#include "assets/gen/Ui.h"

namespace gen {
namespace {

// Rims, wells and text outlines are mostly derived from these faces with darker() and lighter(),
// so changing one value here recolours the related parts too. kGreen, for example, serves 1
// PLAYER, PLAY AGAIN and the ON tiles.
const RGB kGreen = hex(0x34C759), kOrange = hex(0xFF9F1C), kPurple = hex(0x8E5CF7), kRed = hex(0xE53935),
          kGold = hex(0xFFC83D), kTeal = hex(0x14B8C4);

// ---- icons: white paths in a box of (x, y, s) ---------------------------------------------------

void gearIcon(cairo_t* cr, double x, double y, double s) {
    // Eight teeth give sixteen arcs of 22.5 degrees that alternate between r1 at the tooth tips
    // and r0 in the gaps. The flanks are not drawn explicitly: cairo_arc adds a straight line from
    // the current point to the start of the next arc.
    const double cx = x + s / 2, cy = y + s / 2, r1 = s * 0.36, r0 = s * 0.27;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * kPi / teeth, a1 = (i + 1) * kPi / teeth, r = (i % 2) ? r0 : r1;
        // Starting the outline explicitly keeps the first arc from being joined to a point left
        // over from an earlier path.
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_arc(cr, cx, cy, r, a0, a1);
    }
    cairo_close_path(cr);
    // The hub hole is a separate subpath. Without the break, a line would run from the outer ring
    // to the hole.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, s * 0.12, 0, -2 * kPi);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    whiteIcon(cr, 4);
    // The fill rule is context state, not path state, so it is put back to cairo's default here.
    // Otherwise later fills by the caller would cut holes wherever their shapes overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void questionIcon(cairo_t* cr, double x, double y, double s) {
    // The save and restore pair keeps state set while drawing the text, such as font or colour,
    // from leaking into the caller's context.
    cairo_save(cr);
    bannerText(cr, "?", x + s / 2, y + s / 2, s * 0.7, hex(0xFFFFFF), kInk, 5);
    cairo_restore(cr);
}

void shareIcon(cairo_t* cr, double x, double y, double s) {
    // Node centres as fractions of the box. The middle entry is the left node, so one polyline
    // through the three in order gives the two links.
    const double a[3][2] = {{0.7, 0.25}, {0.3, 0.5}, {0.7, 0.75}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + s * a[0][0], y + s * a[0][1]);
    cairo_line_to(cr, x + s * a[1][0], y + s * a[1][1]);
    cairo_line_to(cr, x + s * a[2][0], y + s * a[2][1]);
    setColor(cr, kInk, 0.85);
    cairo_set_line_width(cr, s * 0.14);
    // Keeping the path lets the same links be stroked twice: wide in ink, then half as wide in
    // white. What stays visible of the ink is a rim of 0.035 * s on either side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFFFFFF));
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    // The nodes come after the links so that they cover the line ends and the corner at the left
    // node.
    for (auto& p : a) {
        ballIcon(cr, x + s * p[0], y + s * p[1], s * 0.12);
        whiteIcon(cr, 4);
    }
}

void thumbIcon(cairo_t* cr, double x, double y, double s) {
    roundedRect(cr, x + s * 0.18, y + s * 0.44, s * 0.16, s * 0.36, 3);  // cuff
    // Moving to a new point starts a second subpath, so the hand is not joined to the cuff, and
    // one whiteIcon call paints the two.
    cairo_move_to(cr, x + s * 0.38, y + s * 0.44);
    cairo_line_to(cr, x + s * 0.5, y + s * 0.2);
    cairo_curve_to(cr, x + s * 0.56, y + s * 0.12, x + s * 0.66, y + s * 0.18, x + s * 0.62, y + s * 0.3);
    cairo_line_to(cr, x + s * 0.58, y + s * 0.42);
    cairo_line_to(cr, x + s * 0.78, y + s * 0.42);
    cairo_curve_to(cr, x + s * 0.88, y + s * 0.42, x + s * 0.88, y + s * 0.52, x + s * 0.8, y + s * 0.54);
    cairo_line_to(cr, x + s * 0.74, y + s * 0.8);
    cairo_line_to(cr, x + s * 0.38, y + s * 0.8);
    cairo_close_path(cr);
    whiteIcon(cr, 4);
}

void megaphoneIcon(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x + s * 0.2, y + s * 0.4);
    cairo_line_to(cr, x + s * 0.7, y + s * 0.18);
    cairo_line_to(cr, x + s * 0.7, y + s * 0.82);
    cairo_line_to(cr, x + s * 0.2, y + s * 0.6);
    cairo_close_path(cr);
    // The handle is added to the same path as the horn and overlaps its lower edge, so the two are
    // painted together.
    roundedRect(cr, x + s * 0.26, y + s * 0.56, s * 0.14, s * 0.26, 3);
    whiteIcon(cr, 4);
    for (int i = 0; i < 2; ++i) {
        cairo_new_sub_path(cr);
        // Two sound waves with radii 0.16 * s and 0.26 * s, each opening about 40 degrees above
        // and below the horizontal. Their line width is a fixed 3 units, so it does not grow with
        // s as the horn does.
        cairo_arc(cr, x + s * 0.72, y + s * 0.5, s * (0.16 + 0.1 * i), -0.7, 0.7);
        setColor(cr, hex(0xFFFFFF));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void globeIcon(cairo_t* cr, double x, double y, double s) {
    const double cx = x + s / 2, cy = y + s / 2, r = s * 0.34;
    ballIcon(cr, cx, cy, r);
    whiteIcon(cr, 4);
    setColor(cr, kTeal);
    cairo_set_line_width(cr, 3);
    // The squeeze to 0.45 applies just while the circle is added, which turns it into a meridian
    // ellipse. Restoring before the stroke keeps the pen round; stroking under the scale would
    // make the line thinner at the sides than at the top and bottom.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_stroke(cr);
}

void homeIcon(cairo_t* cr, double x, double y, double s) {
    // One outline, clockwise from the ridge. The roof reaches 0.84 and 0.16 while the walls stand
    // at 0.72 and 0.28, so the eaves overhang by 0.12 * s on either side.
    cairo_move_to(cr, x + s * 0.5, y + s * 0.18);
    cairo_line_to(cr, x + s * 0.84, y + s * 0.5);
    cairo_line_to(cr, x + s * 0.72, y + s * 0.5);
    cairo_line_to(cr, x + s * 0.72, y + s * 0.8);
    cairo_line_to(cr, x + s * 0.28, y + s * 0.8);
    cairo_line_to(cr, x + s * 0.28, y + s * 0.5);
    cairo_line_to(cr, x + s * 0.16, y + s * 0.5);
    cairo_close_path(cr);
    whiteIcon(cr, 4);
}

// A power sign: a ring open at the top with a bar through the gap.
void powerIcon(cairo_t* cr, double x, double y, double s) {
    const double cx = x + s / 2, cy = y + s * 0.54, r = s * 0.27;
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen because y points down, so -kPi / 2 is the top. Taking 0.65
    // radians off either end leaves a gap of 1.3 radians, about 74 degrees, centred there for the
    // bar.
    cairo_arc(cr, cx, cy, r, -kPi * 0.5 + 0.65, kPi * 1.5 - 0.65);
    // The bar is a second subpath of the same path, so ring and bar get their ink first and their
    // white afterwards. Stroked one after the other, the ink of the second would cut across the
    // white of the first.
    cairo_move_to(cr, cx, cy - r * 1.3);
    cairo_line_to(cr, cx, cy - r * 0.25);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk, 0.85);
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFFFFFF));
    cairo_set_line_width(cr, s * 0.11);
    cairo_stroke(cr);
}

void restartIcon(cairo_t* cr, double x, double y, double s) {
    const double cx = x + s / 2, cy = y + s / 2, r = s * 0.27;
    cairo_new_sub_path(cr);
    // The ring runs from -63 to 261 degrees, a sweep of 324, which leaves a 36 degree gap near the
    // top for the arrowhead.
    cairo_arc(cr, cx, cy, r, -kPi * 0.35, kPi * 1.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk, 0.85);
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFFFFFF));
    cairo_set_line_width(cr, s * 0.11);
    cairo_stroke(cr);
    // The arrowhead is placed at the start of the ring, so this angle must stay equal to the start
    // angle of the arc above. If just one of them changes, the head comes off the ring.
    const double ax = cx + r * std::cos(-kPi * 0.35), ay = cy + r * std::sin(-kPi * 0.35);
    cairo_move_to(cr, ax + s * 0.16, ay - s * 0.06);
    cairo_line_to(cr, ax - s * 0.02, ay + s * 0.16);
    cairo_line_to(cr, ax - s * 0.1, ay - s * 0.1);
    cairo_close_path(cr);
    whiteIcon(cr, 3);
}

void starIcon(cairo_t* cr, double x, double y, double s) {
    starPath(cr, x + s / 2, y + s * 0.54, 5, s * 0.38, s * 0.17);
    whiteIcon(cr, 4);
}

void envelopeIcon(cairo_t* cr, double x, double y, double s) {
    roundedRect(cr, x + s * 0.16, y + s * 0.28, s * 0.68, s * 0.46, 5);
    whiteIcon(cr, 4);
    // The flap is an ink line over the finished white body, so it must follow whiteIcon; drawn
    // earlier, it would be painted over.
    cairo_move_to(cr, x + s * 0.2, y + s * 0.32);
    cairo_line_to(cr, x + s * 0.5, y + s * 0.54);
    cairo_line_to(cr, x + s * 0.8, y + s * 0.32);
    setColor(cr, kInk, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void noteIcon(cairo_t* cr, double x, double y, double s) {
    // The scale makes the note head an ellipse 1.25 times as wide as high. It is undone before
    // whiteIcon runs, so the outline is not stretched with it.
    cairo_save(cr);
    cairo_translate(cr, x + s * 0.36, y + s * 0.7);
    cairo_scale(cr, 1.25, 1);
    cairo_arc(cr, 0, 0, s * 0.1, 0, 2 * kPi);
    cairo_restore(cr);
    // Separates the second head from the first; without it cairo_arc would connect the two heads
    // with a line.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x + s * 0.7, y + s * 0.62);
    cairo_scale(cr, 1.25, 1);
    cairo_arc(cr, 0, 0, s * 0.1, 0, 2 * kPi);
    cairo_restore(cr);
    // The stems end level with the centres of their heads: 0.24 + 0.46 = 0.70 and 0.16 + 0.46 =
    // 0.62. When a head moves, its stem has to move with it.
    cairo_rectangle(cr, x + s * 0.41, y + s * 0.24, s * 0.07, s * 0.46);
    cairo_rectangle(cr, x + s * 0.75, y + s * 0.16, s * 0.07, s * 0.46);
    // The beam slants upwards from the first stem's left edge at 0.41 to the second stem's right
    // edge at 0.82, so it ties the two stems together at the top.
    cairo_move_to(cr, x + s * 0.41, y + s * 0.24);
    cairo_line_to(cr, x + s * 0.82, y + s * 0.14);
    cairo_line_to(cr, x + s * 0.82, y + s * 0.26);
    cairo_line_to(cr, x + s * 0.41, y + s * 0.36);
    cairo_close_path(cr);
    whiteIcon(cr, 4);
}

void speakerIcon(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x + s * 0.14, y + s * 0.38);
    cairo_line_to(cr, x + s * 0.3, y + s * 0.38);
    cairo_line_to(cr, x + s * 0.52, y + s * 0.18);
    cairo_line_to(cr, x + s * 0.52, y + s * 0.82);
    cairo_line_to(cr, x + s * 0.3, y + s * 0.62);
    cairo_line_to(cr, x + s * 0.14, y + s * 0.62);
    cairo_close_path(cr);
    whiteIcon(cr, 4);
    // Each wave is finished, ink and white, before the next begins. The radii are 0.16 * s and
    // 0.28 * s, and the fixed widths 8 and 4 leave an ink rim of 2 units on either side of the
    // white.
    for (int i = 0; i < 2; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + s * 0.52, y + s * 0.5, s * (0.16 + 0.12 * i), -0.8, 0.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, kInk, 0.85);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xFFFFFF));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void infinityIcon(cairo_t* cr, double x, double y, double s) {
    const double cx = x + s / 2, cy = y + s / 2, w = s * 0.36, h = s * 0.2;
    // The figure starts and ends at the centre, right lobe first. The curves meet there with
    // control points exactly opposite each other, for example (+w/2, +1.6h) coming in and (-w/2,
    // -1.6h) going out, so the crossing is smooth. Changing one of these offsets alone puts a kink
    // in the middle.
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx + w * 0.5, cy - h * 1.6, cx + w * 1.2, cy - h, cx + w, cy);
    cairo_curve_to(cr, cx + w * 1.2, cy + h, cx + w * 0.5, cy + h * 1.6, cx, cy);
    cairo_curve_to(cr, cx - w * 0.5, cy - h * 1.6, cx - w * 1.2, cy - h, cx - w, cy);
    cairo_curve_to(cr, cx - w * 1.2, cy + h, cx - w * 0.5, cy + h * 1.6, cx, cy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk, 0.85);
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFFFFFF));
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
}

void twoButtonsIcon(cairo_t* cr, double x, double y, double s) {
    ballIcon(cr, x + s * 0.32, y + s * 0.55, s * 0.17);
    ballIcon(cr, x + s * 0.68, y + s * 0.55, s * 0.17);
    whiteIcon(cr, 4);
    // The digits go on after the discs and are blue because the discs are white. They pass 0 as
    // the last argument where most labels pass 5 or more, so they get no heavy outline at this
    // small size.
    bannerText(cr, "1", x + s * 0.32, y + s * 0.55, s * 0.2, kBlue, kInk, 0);
    bannerText(cr, "2", x + s * 0.68, y + s * 0.55, s * 0.2, kBlue, kInk, 0);
}

void cupIcon(cairo_t* cr, double x, double y, double s) {
    // The outline is mirrored about x = 0.5: 0.28 pairs with 0.72, 0.34 with 0.66, 0.44 with 0.56.
    // An edit to one side needs the same edit on the other.
    cairo_move_to(cr, x + s * 0.28, y + s * 0.2);
    cairo_line_to(cr, x + s * 0.72, y + s * 0.2);
    cairo_curve_to(cr, x + s * 0.72, y + s * 0.5, x + s * 0.6, y + s * 0.58, x + s * 0.54, y + s * 0.6);
    cairo_line_to(cr, x + s * 0.56, y + s * 0.72);
    cairo_line_to(cr, x + s * 0.66, y + s * 0.8);
    cairo_line_to(cr, x + s * 0.34, y + s * 0.8);
    cairo_line_to(cr, x + s * 0.44, y + s * 0.72);
    cairo_line_to(cr, x + s * 0.46, y + s * 0.6);
    cairo_curve_to(cr, x + s * 0.4, y + s * 0.58, x + s * 0.28, y + s * 0.5, x + s * 0.28, y + s * 0.2);
    cairo_close_path(cr);
    whiteIcon(cr, 4);
}

void boltIcon(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x + s * 0.58, y + s * 0.14);
    cairo_line_to(cr, x + s * 0.28, y + s * 0.56);
    cairo_line_to(cr, x + s * 0.48, y + s * 0.56);
    cairo_line_to(cr, x + s * 0.4, y + s * 0.88);
    cairo_line_to(cr, x + s * 0.74, y + s * 0.42);
    cairo_line_to(cr, x + s * 0.54, y + s * 0.42);
    cairo_close_path(cr);
    whiteIcon(cr, 4);
}

void playIcon(cairo_t* cr, double x, double y, double s) {
    // The triangle's box is off centre on purpose of balance: its corners average to (0.34 + 0.78
    // + 0.34) / 3, about 0.49, so its weight sits near the middle of the icon box.
    cairo_move_to(cr, x + s * 0.34, y + s * 0.22);
    cairo_line_to(cr, x + s * 0.78, y + s * 0.5);
    cairo_line_to(cr, x + s * 0.34, y + s * 0.78);
    cairo_close_path(cr);
    whiteIcon(cr, 4);
}

// ---- shared pieces ------------------------------------------------------------------------------

// A big mode button: a bevelled slab with an icon in a round well and a heavy label.
cairo_surface_t* modeButton(int w, int h, RGB colour, const std::string& label, bool pressed,
                            const IconFn& icon) {
    // The lambda captures the arguments by reference, icon and label included, and is handed
    // straight to withShadow, which returns the finished surface for the caller to own.
    return withShadow(w, h, 5, [&](cairo_t* cr) {
        // A pressed button moves its slab, well, icon and label down together by one unit. A part
        // that leaves out this offset would seem to slide when the button is pressed.
        const double off = pressed ? 1 : 0;
        bevelButton(cr, 4, 3 + off, w - 8, h - 12, (h - 12) * 0.36, colour, pressed);
        // The well is sized from the height and centred in h - 19. For h = 112 it is 78 wide with
        // its top at 10.5, so its centre lies at 49.5, the same height the label uses below.
        const double well = h - 34, wx = 16, wy = 3 + off + (h - 19 - well) / 2;
        ballIcon(cr, wx + well / 2, wy + well / 2, well / 2);
        setColor(cr, darker(colour, 0.7));
        cairo_fill(cr);
        // The icon box is inset by 8 percent on each side, which leaves 0.84 of the well and keeps
        // the icon's corners away from the round edge.
        icon(cr, wx + well * 0.08, wy + well * 0.08, well * 0.84);
        // Centre of the space between the well's right edge and a margin of 12. For a 330 by 112
        // button this is 94 + 112 = 206.
        const double textX = wx + well + (w - wx - well - 12) / 2;
        // The label is measured at its normal size, 0.34 * h, and shrunk in proportion if it is
        // wider than w - well - 48. At 330 by 112 the room is 204, so a label measuring 300 would
        // drop from 38.1 to about 25.9, while a short one stays at 38.1. The width must exceed h +
        // 14, or the size comes out zero or negative.
        const double fit = std::min(h * 0.34, h * 0.34 * (w - well - 48) / textWidth(cr, label, h * 0.34));
        bannerText(cr, label, textX, 3 + off + (h - 19) / 2.0, fit, hex(0xFFFFFF), darker(colour, 0.45), 6);
    });
}

// A rounded dark pill for a counter, with a coin at its left end.
cairo_surface_t* coinPill(int w, int h) {
    return withShadow(w, h, 3, [&](cairo_t* cr) {
        // The pill starts at 0.45 * h instead of the left edge so that the coin can stick out past
        // it. At 200 by 62 the pill runs from about 28 to 196, and its radius, half its height,
        // makes the ends full half circles.
        roundedRect(cr, h * 0.45, 6, w - h * 0.45 - 4, h - 14, (h - 14) / 2.0);
        setColor(cr, hex(0x0B1736), 0.78);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xFFFFFF), 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Drawn last to cover the pill's left end. Its position and size depend on h alone, so a
        // longer pill just gains room for digits.
        drawCoin(cr, h * 0.5, h / 2.0 - 3, h * 0.44);
    });
}

// A flat glowing star of four points (sparkles).
cairo_surface_t* sparkle(int size, RGB colour) {
    cairo_surface_t* s = newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    const double c = size / 2.0;
    // The glow fades to nothing at radius c, where it touches the edges of the surface. Past that
    // radius cairo repeats the last stop, which is transparent, so the corners stay empty although
    // paint covers the whole surface.
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this drops just the local one.
    cairo_pattern_destroy(glow);
    // The star itself is white; the colour argument tints the glow alone.
    starPath(cr, c, c, 4, c * 0.95, c * 0.18);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

// A card with a dark rim and a lit face, for popups and panels.
void cardPath(cairo_t* cr, double x, double y, double w, double h, double r, RGB face) {
    roundedRect(cr, x, y, w, h, r);
    setColor(cr, darker(face, 0.4));
    cairo_fill(cr);
    roundedRect(cr, x + 6, y + 6, w - 12, h - 12, r - 5);
    // The gradient is laid from y to y + h in the caller's coordinates, so the light follows the
    // card wherever it is placed.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    const RGB top = lighter(face, 0.3), bottom = darker(face, 0.8);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Takes over the caller's reference to s: the surface is released here and must not be used
// afterwards. This is what allows a freshly drawn picture to be passed directly as an argument.
void addPicture(const std::string& sheet, const std::string& name, cairo_surface_t* s) {
    addFrame(sheet, name, s);
    cairo_surface_destroy(s);
}

// Releases s in the same way as addPicture, but the picture goes out under its own path instead of
// becoming a frame of a sheet.
void writeFilePicture(const std::string& path, cairo_surface_t* s) {
    writePicture(path, s);
    cairo_surface_destroy(s);
}

// A ribbon banner with folded ends and a label.
cairo_surface_t* ribbon(int w, int h, RGB colour, const std::string& label) {
    return withShadow(w, h, 4, [&](cairo_t* cr) {
        // y0 and y1 bound the front band and fold is its distance from either side. At 520 by 110
        // the band runs from x = 26 to 494 and from y = 8 to 94.
        const double y0 = 8, y1 = h - 16, fold = 26;
        for (int side : {-1, 1}) {
            // ex is the outer end of a tail and ix the inner one. The inner end reaches 12 units
            // behind the band, so no gap shows between them; this relies on the tails being
            // painted first.
            const double ex = side < 0 ? 4 : w - 4, ix = side < 0 ? fold + 12 : w - fold - 12;
            cairo_move_to(cr, ex, y0 + 12);
            cairo_line_to(cr, ix, y0 + 12);
            cairo_line_to(cr, ix, y1 + 10);
            cairo_line_to(cr, ex, y1 + 10);
            // Multiplying by side turns the notch inwards at either end: on the left 4 + 14 = 18,
            // on the right w - 4 - 14 = w - 18. Its height is the middle of the tail, which hangs
            // 11 lower than the band's middle.
            cairo_line_to(cr, ex + side * -14, (y0 + y1) / 2 + 11);
            cairo_close_path(cr);
            setColor(cr, darker(colour, 0.65));
            cairo_fill(cr);
        }
        roundedRect(cr, fold, y0, w - 2 * fold, y1 - y0, 8);
        setColor(cr, darker(colour, 0.5));
        cairo_fill(cr);
        roundedRect(cr, fold + 4, y0 + 4, w - 2 * fold - 8, y1 - y0 - 8, 6);
        setColor(cr, colour);
        cairo_fill(cr);
        // Shrinks a long label to the band's inner width, as modeButton does. For 150 by 56 the
        // room is 150 - 52 - 30 = 68, so a text measuring 85 at the normal size 23.5 would be set
        // at about 18.8.
        const double size =
            std::min(h * 0.42, h * 0.42 * (w - 2 * fold - 30) / textWidth(cr, label, h * 0.42));
        bannerText(cr, label, w / 2.0, (y0 + y1) / 2, size, hex(0xFFFFFF), darker(colour, 0.4), 6);
    });
}

// Sixteen wedges of 11.25 degrees with equal gaps between them, gathered into one path and filled
// once. The shared gradient runs from warm yellow at the centre to transparent at radius c, so the
// straight outer ends of the wedges do not show.
cairo_surface_t* rays(int size) {
    cairo_surface_t* s = newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    const double c = size / 2.0;
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * 2 * kPi / 16, a1 = a0 + kPi / 16;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + c * std::cos(a0), c + c * std::sin(a0));
        cairo_line_to(cr, c + c * std::cos(a1), c + c * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    return s;
}

// A big shaded football for the menu: a lit sphere, seams, a centre patch and five rim patches.
cairo_surface_t* bigBall(int size) {
    return withShadow(size, size, 6, [size](cairo_t* cr) {
        // The radius stays 8 short of the surface's edge and the centre is lifted by 2, which
        // leaves room for the outline and the shadow. The later steps repeat the c - 2, so the
        // parts stay centred on the sphere.
        const double c = size / 2.0, r = size / 2.0 - 8;
        ballIcon(cr, c, c - 2, r);
        // The inner circle of the gradient sits up and to the left of the ball's centre, which
        // puts the highlight there and the darkest grey at the lower right rim.
        cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.1, c, c, r * 1.05);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 0.7, 0.9, 0.92, 0.95);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.66, 0.7, 0.78);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_save(cr);
        // The clip, 2 units inside the ball, trims the rim patches, whose centres lie at 0.9 * r
        // and which would otherwise spill over the outline. It stays in force until the matching
        // restore.
        ballIcon(cr, c, c - 2, r - 2);
        cairo_clip(cr);
        const double pr = r * 0.3;
        setColor(cr, hex(0x8C95A3));
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 5; ++i) {
            // a points at a rim patch, in steps of 72 degrees from the top, and b at the gap 36
            // degrees further on. The seam along a stops at 0.78 * r, under the patch painted
            // later; the one along b has no patch to end in and runs to the rim.
            const double a = i * 2 * kPi / 5 - kPi / 2, b = a + kPi / 5;
            cairo_move_to(cr, c + pr * std::cos(a), c - 2 + pr * std::sin(a));
            cairo_line_to(cr, c + r * 0.78 * std::cos(a), c - 2 + r * 0.78 * std::sin(a));
            cairo_move_to(cr, c + pr * 1.15 * std::cos(b), c - 2 + pr * 1.15 * std::sin(b));
            cairo_line_to(cr, c + r * std::cos(b), c - 2 + r * std::sin(b));
            cairo_stroke(cr);
        }
        setColor(cr, hex(0x232838));
        polygonPath(cr, 5, c, c - 2, pr, 0);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * kPi / 5 - kPi / 2;
            // Adding a to the rotation turns each patch along with its place on the rim, so the
            // five look alike as seen from the centre.
            polygonPath(cr, 5, c + r * 0.9 * std::cos(a), c - 2 + r * 0.9 * std::sin(a), pr * 0.72,
                        a + kPi / 2 + kPi);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        // The gloss is a circle of 0.24 * r flattened to 0.55 of its height and tilted. The path
        // survives the restore, which brings back the plain coordinates and drops the ball's clip
        // beforehand; the colour is set afterwards because a restore would undo it.
        cairo_save(cr);
        cairo_translate(cr, c - r * 0.38, c - r * 0.48);
        cairo_rotate(cr, -0.6);
        cairo_scale(cr, 1, 0.55);
        ballIcon(cr, 0, 0, r * 0.24);
        cairo_restore(cr);
        setColor(cr, hex(0xFFFFFF), 0.55);
        cairo_fill(cr);
    });
}

// ---- main menu ------------------------------------------------------------------------------------

// A golden cup on a plinth.
cairo_surface_t* trophy(int w, int h) {
    return withShadow(w, h, 5, [&](cairo_t* cr) {
        const double cx = w / 2.0;
        // Handles.
        for (int side : {-1, 1}) {
            // The handles are full rings drawn before the bowl, which then hides their inner
            // parts. At w = 200 a ring reaches from 32 to 88 off the centre while the bowl's rim
            // ends at 64, so the outer part stays in view. The new subpath keeps the second ring
            // from being tied to an earlier point.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + side * w * 0.3, h * 0.3, w * 0.14, 0, 2 * kPi);
            setColor(cr, darker(kGold, 0.55));
            cairo_set_line_width(cr, 12);
            cairo_stroke_preserve(cr);
            setColor(cr, kGold);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
        // The bowl narrows from 0.32 * w at the rim to 0.06 * w at the neck and flares slightly
        // down to 0.7 * h, where the collar begins. The sides mirror each other about cx and have
        // to be edited in pairs.
        cairo_move_to(cr, cx - w * 0.32, h * 0.1);
        cairo_line_to(cr, cx + w * 0.32, h * 0.1);
        cairo_curve_to(cr, cx + w * 0.32, h * 0.45, cx + w * 0.16, h * 0.56, cx + w * 0.06, h * 0.58);
        cairo_line_to(cr, cx + w * 0.08, h * 0.7);
        cairo_line_to(cr, cx - w * 0.08, h * 0.7);
        cairo_line_to(cr, cx - w * 0.06, h * 0.58);
        cairo_curve_to(cr, cx - w * 0.16, h * 0.56, cx - w * 0.32, h * 0.45, cx - w * 0.32, h * 0.1);
        cairo_close_path(cr);
        fillShaded(cr, kGold, 3.5);
        // Collar and plinth are stacked without gaps: 0.70 + 0.09 = 0.79 is where the plinth
        // starts. Changing a height means moving whatever lies below it.
        roundedRect(cr, cx - w * 0.2, h * 0.7, w * 0.4, h * 0.09, 4);
        fillShaded(cr, kGold, 3);
        roundedRect(cr, cx - w * 0.28, h * 0.79, w * 0.56, h * 0.17, 6);
        fillShaded(cr, hex(0x6D4C41), 3);
        roundedRect(cr, cx - w * 0.16, h * 0.83, w * 0.32, h * 0.08, 3);
        setColor(cr, kGold);
        cairo_fill(cr);
        starPath(cr, cx, h * 0.3, 5, w * 0.1, w * 0.045);
        setColor(cr, hex(0xFFF4C2));
        cairo_fill(cr);
    });
}

// The reward video button's picture: a TV with a play mark and a coin.
cairo_surface_t* tvPicture(int w, int h) {
    return withShadow(w, h, 4, [&](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The aerial is drawn first, with its corner at 0.18 * h, exactly the top of the case, so
        // the case covers the joint.
        cairo_move_to(cr, w * 0.36, h * 0.04);
        cairo_line_to(cr, w * 0.5, h * 0.18);
        cairo_line_to(cr, w * 0.66, h * 0.02);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        roundedRect(cr, 6, h * 0.18, w - 12, h * 0.7, 16);
        fillShaded(cr, kRed, 3.5);
        // The screen stops 30 short of the right edge, which leaves a strip of the case for the
        // two knobs at w - 19.
        roundedRect(cr, 16, h * 0.25, w - 46, h * 0.56, 10);
        setColor(cr, hex(0x103060));
        cairo_fill(cr);
        // playIcon expects the top left corner of its box, so half the box side, 0.2 * h, is taken
        // off the screen's centre. At 124 by 100 the screen spans 16 to 94, its centre is 55 and
        // the box runs from 35 to 75.
        playIcon(cr, 16 + (w - 46) / 2 - h * 0.2, h * 0.33, h * 0.4);
        for (int i = 0; i < 2; ++i) {
            ballIcon(cr, w - 19, h * (0.38 + 0.18 * i), 4.5);
            setColor(cr, hex(0xFFFFFF), 0.9);
            cairo_fill(cr);
        }
        drawCoin(cr, w * 0.82, h * 0.8, h * 0.18);
    });
}

void makeMenu() {
    // The menu's frames are split over two sheets. Sheet and frame names form the key a picture is
    // stored under, so moving one to the other sheet changes where it has to be looked up.
    const std::string sheet = "csb/shouye", sheet1 = "csb/shouye_1";
    {
        cairo_surface_t* s = newSurface(760, 300);
        cairo_t* cr = cairo_create(s);
        drawLogo(cr, 380, 140, 0.74);
        // The context is finished before addPicture gives up the surface, so the drawing is
        // complete and no reference to the surface is left behind.
        cairo_destroy(cr);
        addPicture(sheet, "images_res/logo.png", s);
    }
    const struct {
        const char* base;
        RGB colour;
        const char* label;
        IconFn icon;
        int w, h;
    } modes[] = {
        {"images_res/menu_1p", kGreen, "1 PLAYER", playIcon, 330, 112},
        {"images_res/menu_2p", kBlue, "2 PLAYERS", twoButtonsIcon, 330, 112},
        {"images_res/menu_league", kOrange, "TOURNAMENT", cupIcon, 300, 96},
        {"images_res/menu_challenge", kPurple, "CHALLENGES", boltIcon, 300, 96},
    };
    // addButtonPair calls the lambda with the pressed flag to get the pictures. The lambda refers
    // to the loop's m, so it is meant for use during the call and must not be kept.
    for (const auto& m : modes)
        addButtonPair(sheet, m.base,
                      [&](bool p) { return modeButton(m.w, m.h, m.colour, m.label, p, m.icon); });
    const struct {
        const char* base;
        RGB colour;
        IconFn icon;
    } rounds[] = {
        {"images_res/menu_setting", kSlate, gearIcon},    {"images_res/menu_help", kTeal, questionIcon},
        {"images_res/menu_share", kGreen, shareIcon},     {"images_res/menu_like", kBlue, thumbIcon},
        {"images_res/menu_follow", kTeal, megaphoneIcon}, {"images_res/menu_pvp", kRed, globeIcon},
        {"images_res/menu_plus", kGreen, plusIcon},       {"images_res/menu_quit", kSlate, powerIcon},
    };
    for (const auto& r : rounds)
        addButtonPair(sheet1, r.base, [&](bool p) {
            // Turning one side into a std::string makes this compare the text; two plain char
            // pointers would compare addresses. The plus button is 52 across, like gift_plus, and
            // so fits the 62 high coin pill, while the others are 84.
            return roundButton(r.base == std::string("images_res/menu_plus") ? 52 : 84, r.colour, p, r.icon);
        });
    addPicture(sheet1, "images_res/menu_coin_pill.png", coinPill(200, 62));

    // Side decorations: a big ball with speed lines, a cup with sparkles.
    { addPicture(sheet, "images_res/deco_ball.png", bigBall(190)); }
    {
        cairo_surface_t* s = newSurface(150, 120);
        cairo_t* cr = cairo_create(s);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Going down, the lines get shorter, thinner and fainter. The first runs from 8 to 140
        // with width 9 and opacity 0.75, the last from 38 to 98 with width 6 and opacity 0.39.
        // More than four would run close to or past the 120 high surface.
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, 8 + i * 10, 20 + i * 26);
            cairo_line_to(cr, 140 - i * 14, 20 + i * 26);
            setColor(cr, hex(0xFFFFFF), 0.75 - i * 0.12);
            cairo_set_line_width(cr, 9 - i);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        addPicture(sheet, "images_res/deco_speed.png", s);
    }
    addPicture(sheet, "images_res/deco_cup.png", trophy(200, 240));
    addPicture(sheet, "images_res/menu_rays.png", rays(560));
    addPicture(sheet, "images_res/menu_sparkle.png", sparkle(64, hex(0xFFF2A8)));
    addPicture(sheet, "images_res/menu_sparkle_blue.png", sparkle(48, hex(0xA8D8FF)));
    { addPicture(sheet, "images_res/deco_smallball.png", bigBall(76)); }
    // The "coming soon" card and its pieces.
    {
        // The card ends at 514 by 284 on a 520 by 300 surface, so the larger margin at the bottom
        // is left for the shadow. Just the title is baked in, near the top; the gear and the OK
        // button are separate frames.
        cairo_surface_t* s = withShadow(520, 300, 6, [](cairo_t* cr) {
            cardPath(cr, 6, 6, 508, 278, 30, kBlue);
            bannerText(cr, "COMING SOON!", 260, 64, 46, kYellow, kInk, 9, 4);
        });
        addPicture(sheet1, "images_res/tip_card.png", s);
    }
    addPicture(sheet1, "images_res/tip_gear.png",
               withShadow(96, 96, 3, [](cairo_t* cr) { gearIcon(cr, 4, 4, 86); }));
    addButtonPair(sheet1, "images_res/menu_ok",
                  [](bool p) { return textButton(200, 78, kGreen, "OK", p, false); });
    addPicture(sheet1, "images_res/ribbon_free.png", ribbon(150, 56, kRed, "FREE"));

    // This picture is written to its own path and not added to a sheet, so it is found by file
    // name.
    writeFilePicture("csb/tv6-1-1.png", tvPicture(124, 100));
}

// ---- coin gift --------------------------------------------------------------------------------------

cairo_surface_t* giftBody(int w, int h) {
    return withShadow(w, h, 6, [&](cairo_t* cr) {
        roundedRect(cr, 10, 8, w - 20, h - 22, 14);
        fillShaded(cr, kRed, 4);
        // The gold band is centred on w / 2, as is the wider one on the lid, so the two line up
        // when lid and box share a centre line.
        roundedRect(cr, w / 2.0 - 22, 10, 44, h - 26, 4);
        fillShaded(cr, kGold, 3);
        // Dots on the paper.
        for (int i = 0; i < 6; ++i) {
            // Three columns by two rows: i % 3 picks the column and i / 3 the row. At 230 by 170
            // the centres fall at x = 36, 115 and 194 and at y = 40 and 120, so the middle column
            // lands on the gold band.
            ballIcon(cr, 36 + (i % 3) * (w - 72) / 2.0 + (i % 3 == 1 ? 30 : 0) * 0, 40 + (i / 3) * (h - 90),
                     6);
            setColor(cr, hex(0xFFFFFF), 0.35);
            cairo_fill(cr);
        }
    });
}

cairo_surface_t* giftLid(int w, int h) {
    return withShadow(w, h, 5, [&](cairo_t* cr) {
        // The lid's slab starts here and the bow uses the space above, so changing this value
        // moves slab and bow together.
        const double lidY = h * 0.52;
        // The bow: two loops and a knot.
        for (int side : {-1, 1}) {
            // The mirrored offset and rotation make the loops lean away from each other. The
            // stretch is undone before fillShaded, so the loop keeps an even outline.
            cairo_save(cr);
            cairo_translate(cr, w / 2.0 + side * w * 0.14, lidY - h * 0.18);
            cairo_rotate(cr, side * 0.5);
            cairo_scale(cr, 1.4, 0.9);
            ballIcon(cr, 0, 0, h * 0.2);
            cairo_restore(cr);
            fillShaded(cr, kGold, 3.5);
        }
        // The knot follows the loops to hide where they meet. Its lower edge reaches 0.05 * h
        // below lidY and is covered in turn by the slab painted next.
        ballIcon(cr, w / 2.0, lidY - h * 0.08, h * 0.13);
        fillShaded(cr, kGold, 3.5);
        roundedRect(cr, 4, lidY, w - 8, h - lidY - 10, 12);
        fillShaded(cr, lighter(kRed, 0.1), 4);
        roundedRect(cr, w / 2.0 - 26, lidY + 2, 52, h - lidY - 14, 4);
        fillShaded(cr, kGold, 3);
    });
}

void makeCoins() {
    const std::string sheet = "csb/coin";
    addPicture(sheet, "images_res/gift_body.png", giftBody(230, 170));
    addPicture(sheet, "images_res/gift_lid.png", giftLid(260, 150));
    addPicture(sheet, "images_res/gift_rays.png", rays(420));
    addPicture(sheet, "images_res/gift_coin.png",
               withShadow(96, 96, 3, [](cairo_t* cr) { drawCoin(cr, 48, 46, 42); }));
    addPicture(sheet, "images_res/gift_coin_pill.png", coinPill(200, 62));
    addButtonPair(sheet, "images_res/gift_plus", [](bool p) { return roundButton(52, kGreen, p, plusIcon); });
    // backButton already takes the pressed flag and returns a surface, so it can be passed as it
    // is, without a lambda.
    addButtonPair(sheet, "images_res/gift_back", backButton);
    addPicture(sheet, "images_res/ribbon_gift.png", ribbon(520, 110, kRed, "FREE GIFT!"));
    addPicture(sheet, "images_res/ribbon_reward.png", ribbon(520, 110, kGreen, "MATCH REWARD"));
    addPicture(sheet, "images_res/gift_sparkle.png", sparkle(64, hex(0xFFF2A8)));
    // The same pill in a larger size: the coin scales with the height of 96, and the extra width
    // becomes room for the amount.
    addPicture(sheet, "images_res/addgold_panel.png", coinPill(440, 96));
}

// ---- result screen ----------------------------------------------------------------------------------

// A small red badge with room for a number.
cairo_surface_t* badge(int w, int h) {
    return withShadow(w, h, 2, [&](cairo_t* cr) {
        roundedRect(cr, 3, 3, w - 6, h - 8, (h - 8) / 2.0);
        fillShaded(cr, kRed, 2.5);
        // The coin keeps to the left end. At 86 by 38 its centre is at x = 16 and its size about
        // 11, which leaves roughly the space from 28 onwards for the digits.
        drawCoin(cr, h * 0.42, h / 2.0 - 2, h * 0.3);
    });
}

void makeResult() {
    const std::string sheet = "csb/gameover";
    addButtonPair(sheet, "images_res/end_restart",
                  [](bool p) { return modeButton(300, 104, kGreen, "PLAY AGAIN", p, restartIcon); });
    addButtonPair(sheet, "images_res/end_continue",
                  [](bool p) { return modeButton(300, 104, kOrange, "CONTINUE", p, cupIcon); });
    addButtonPair(sheet, "images_res/end_challenges",
                  [](bool p) { return modeButton(300, 104, kPurple, "CHALLENGES", p, boltIcon); });
    addButtonPair(sheet, "images_res/end_home", [](bool p) { return roundButton(96, kSlate, p, homeIcon); });
    addButtonPair(sheet, "images_res/end_rate", [](bool p) { return roundButton(84, kOrange, p, starIcon); });
    addButtonPair(sheet, "images_res/end_like", [](bool p) { return roundButton(84, kBlue, p, thumbIcon); });
    addButtonPair(sheet, "images_res/end_more", [](bool p) { return roundButton(84, kTeal, p, globeIcon); });
    for (bool coin : {false, true})
        for (bool p : {false, true}) {
            // These names are spelled out by hand: a trailing 1 is the normal picture and 2 the
            // pressed one, with share_coin for the gold variant and share_ for the green one.
            const std::string name = coin ? (p ? "images_res/share_coin2.png" : "images_res/share_coin1.png")
                                          : (p ? "images_res/share_2.png" : "images_res/share_1.png");
            addPicture(sheet, name, roundButton(84, coin ? kGold : kGreen, p, shareIcon));
        }
    addPicture(sheet, "images_res/end_badge.png", badge(86, 38));
    addPicture(sheet, "images_res/end_coin.png",
               withShadow(60, 60, 2, [](cairo_t* cr) { drawCoin(cr, 30, 29, 25); }));
    writeFilePicture("csb/video_3_1.png", withShadow(96, 96, 3, [](cairo_t* cr) {
                         ballIcon(cr, 48, 46, 42);
                         // The 52 wide icon box starts at (22, 20), so its centre (48, 46) matches
                         // the centre of the red disc.
                         fillShaded(cr, kRed, 3.5);
                         playIcon(cr, 22, 20, 52);
                     }));
}

// ---- settings -------------------------------------------------------------------------------------

// An option tile: the icon on a coloured face with its name and an ON / OFF lamp.
cairo_surface_t* optionTile(const std::string& label, const IconFn& icon, bool on, bool pressed) {
    const int w = 200, h = 200;
    return withShadow(w, h, 5, [&](cairo_t* cr) {
        // Slab, icon, label, lamp and strike take this offset, so a pressed tile moves as one
        // piece.
        const double off = pressed ? 1.5 : 0;
        const RGB face = on ? kGreen : kSlate;
        bevelButton(cr, 6, 4 + off, w - 12, h - 16, 30, face, pressed);
        // An icon is built from overlapping ink and white. Drawing it into a group first and
        // fading the result to 0.6 dims it evenly; fading the strokes one by one would let the ink
        // show through the white. The push and the pop depend on the same flag and must stay
        // paired.
        if (!on) cairo_push_group(cr);
        icon(cr, w * 0.27, 16 + off, w * 0.46);
        if (!on) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.6);
        }
        bannerText(cr, label, w / 2.0, 122 + off, 24, hex(0xFFFFFF), darker(face, 0.45), 5);
        // The lamp spans 142 to 172, so its text is centred at 157. The radius of 15 is half the
        // height, which gives round ends.
        roundedRect(cr, w / 2.0 - 38, 142 + off, 76, 30, 15);
        setColor(cr, on ? hex(0x0E5A2A) : hex(0x2A3446));
        cairo_fill(cr);
        bannerText(cr, on ? "ON" : "OFF", w / 2.0, 157 + off, 19, on ? hex(0x7CFFA8) : hex(0xC8D0DC), kInk,
                   0);
        // The red strike is drawn last so that it lies over the dimmed icon. It ends at y = 90,
        // above the label centred at 122, so the option's name stays readable.
        if (!on) {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, w * 0.3, 30 + off);
            cairo_line_to(cr, w * 0.7, 90 + off);
            setColor(cr, kInk, 0.8);
            cairo_set_line_width(cr, 13);
            cairo_stroke_preserve(cr);
            setColor(cr, kRed);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
        }
    });
}

void makeSettings() {
    const std::string sheet = "csb/seting";
    const struct {
        const char* name;
        const char* label;
        IconFn icon;
    } options[] = {{"music", "MUSIC", noteIcon},
                   {"sound", "SOUND", speakerIcon},
                   {"endless", "ENDLESS", infinityIcon},
                   {"twobutton", "2 BUTTONS", twoButtonsIcon}};
    for (const auto& o : options)
        for (bool on : {false, true})
            for (bool p : {false, true}) {
                // The state comes before the underscore and the press after it: music_1 is off,
                // music_2 off and pressed, music2_1 on, music2_2 on and pressed. Four options in
                // two states, pressed or not, give sixteen frames.
                const std::string name =
                    std::string("images_res/") + o.name + (on ? "2_" : "_") + (p ? "2" : "1") + ".png";
                addPicture(sheet, name, optionTile(o.label, o.icon, on, p));
            }
    {
        // The panel has no text or tiles in it; the title ribbon, option tiles and buttons are
        // separate pictures.
        cairo_surface_t* s =
            withShadow(1000, 560, 8, [](cairo_t* cr) { cardPath(cr, 8, 8, 984, 536, 40, kBlue); });
        addPicture(sheet, "images_res/set_panel.png", s);
    }
    addPicture(sheet, "images_res/set_title.png", ribbon(440, 100, kOrange, "SETTINGS"));
    addButtonPair(sheet, "images_res/set_back", backButton);
    addButtonPair(sheet, "images_res/set_email",
                  [](bool p) { return modeButton(300, 90, kTeal, "FEEDBACK", p, envelopeIcon); });
    // Made with pressed set to false and written once, so this button has a single picture for its
    // normal and touched states.
    writeFilePicture("csb/privacy_settings.png", textButton(300, 80, kPurple, "PRIVACY", false, false));
}

// The pause overlay's row under RESUME: leave for the menu, and the music and sound switches
// (green when on, grey and struck through when off), in the pause sheet.
void makePauseRow() {
    const std::string sheet = "csb/Layer2";
    addButtonPair(sheet, "images_res/pause_home",
                  [](bool p) { return roundButton(84, kSlate, p, homeIcon); });
    // The string literals become plain char pointers and the icon functions become function
    // pointers, so the two pairs have the same type, which the braced list needs.
    for (auto [name, icon] : {std::pair{"music", noteIcon}, std::pair{"sound", speakerIcon}})
        for (bool on : {true, false})
            addButtonPair(sheet, std::string("images_res/pause_") + name + (on ? "_on" : "_off"),
                          [&](bool p) {
                              cairo_surface_t* s = roundButton(84, on ? kGreen : kSlate, p, icon);
                              if (!on) {
                                  // The button is already finished, so a second context is opened
                                  // on its surface to lay the strike over it. The context is
                                  // released before returning, while the surface passes to
                                  // addButtonPair.
                                  cairo_t* cr = cairo_create(s);
                                  const double off = p ? 1 : 0;
                                  // The strike is centred on the 84 wide button, with its middle
                                  // at (42, 41), and drops by one unit when pressed to stay in
                                  // step with the face.
                                  cairo_move_to(cr, 22, 20 + off);
                                  cairo_line_to(cr, 62, 62 + off);
                                  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                  setColor(cr, kInk, 0.8);
                                  cairo_set_line_width(cr, 11);
                                  cairo_stroke_preserve(cr);
                                  setColor(cr, kRed);
                                  cairo_set_line_width(cr, 6);
                                  cairo_stroke(cr);
                                  cairo_destroy(cr);
                              }
                              return s;
                          });
}

}  // namespace

// Each step draws its own pictures and hands them on under its own sheet names or paths. No step
// takes a result from another, so a new screen can be added as a further call.
void makeHub() {
    makeMenu();
    makeCoins();
    makeResult();
    makeSettings();
    makePauseRow();
}

}  // namespace gen
