// The player figures: skin and kit frames of every part, their shadows, and the country flags.
//
// Every part is drawn in its physics body's own coordinates (points, y down, origin at the body's
// origin, the figure facing +x as the red team's figures do). The canvas of each part is sized so
// that the sprite's anchor point lands exactly on that origin, which makes the drawn part cover
// its Box2D body. Boxes and anchors come from the figure's own table (Classes/RoleParts.h):
// trunk 27x40, head 27x42, arm 10x50, leg 12x62. Shoulders, hips and the neck reach a few points
// past their bodies so that a turning joint never opens a gap.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "Classes/Constants.h"
#include "Classes/CountryKits.h"
#include "Classes/RoleParts.h"
#include "assets/gen/Gen.h"

namespace gen {

namespace {

// Cairo's y axis points down, so growing angles turn clockwise on the picture: 0 is right, 90
// down, 180 left and 270 up. The hair arcs below, such as 165 to 322, therefore run from the left
// over the top to the right.
double rad(double deg) { return deg * kPi / 180.0; }

// --- parts, canvases and names --------------------------------------------------------------------

using Part = RolePart;

// Frame name endings, indexed by Part. The foot table serves the front player and the goal table
// the keeper, which the code below calls `back`.
const char* const* const kFootSuffix = ROLE_FOOT_SUFFIXES;
const char* const* const kGoalSuffix = ROLE_GOAL_SUFFIXES;

// A part's picture: the anchor point the game binds it with (red team, y measured from the bottom)
// and the canvas that puts that anchor on the body's origin.
struct Canvas {
    // The anchor as fractions of the canvas, so both must lie strictly between 0 and 1 for
    // makeCanvas() to divide by them.
    double ax, ay;
    int w, h;
    double ox, oy;  // the body's origin in canvas pixels, y down
};

// Finds the smallest canvas that has the wanted room on each side of an origin fixed at the
// fraction (ax, ay). The more demanding side decides and the other gets spare room. With ax 0.25,
// left 12 and right 15 the width is max(48, 20) = 48 and the origin lies at x = 12, leaving 36 on
// the right.
Canvas makeCanvas(double ax, double ay, double left, double right, double up, double down) {
    Canvas c{ax, ay, 0, 0, 0, 0};
    // The tiny subtraction stops a rounding error from adding a pixel: 48.0000000001 must give 48,
    // not 49.
    c.w = static_cast<int>(std::ceil(std::max(left / ax, right / (1 - ax)) - 1e-9));
    c.h = static_cast<int>(std::ceil(std::max(up / (1 - ay), down / ay) - 1e-9));
    c.ox = ax * c.w;
    // `ay` counts from the bottom and the canvas from the top, hence 1 - ay. The origin is taken
    // from the rounded-up size, so the anchor still falls exactly on it.
    c.oy = (1 - ay) * c.h;
    return c;
}

// The room each part needs around its body's origin (left, right, up, down) covers the largest
// costume (caps and antennas above the head, the cape collar behind it, gloves over raised arms)
// plus a clear rim of three points, which the blurred shadows spread into.
Canvas canvasOf(Part part, bool back) {
    // Skin and cloth frames both get their canvas here, as does drawFigure() when it places them.
    // That shared source is what makes the layers line up, so a change of room has to be made here
    // for all of them.
    const RoleAnchor a = RoleAnchorOf(part, back, false);
    switch (part) {
        case ROLE_PART_HEAD:
            return makeCanvas(a.x, a.y, 24, 24, 34, 30);
        case ROLE_PART_BODY:
            return makeCanvas(a.x, a.y, 21, 21, 27, 29);
        case ROLE_PART_LEFT_HAND:
            // The left and right arms have their side rooms swapped (12 and 15 against 15 and 12),
            // because the right arm is drawn as the mirror image of the left. Keepers need 40
            // points above for the raised gloves.
            return back ? makeCanvas(a.x, a.y, 12, 15, 40, 32) : makeCanvas(a.x, a.y, 11, 15, 32, 36);
        case ROLE_PART_RIGHT_HAND:
            return back ? makeCanvas(a.x, a.y, 15, 12, 40, 32) : makeCanvas(a.x, a.y, 15, 11, 32, 36);
        case ROLE_PART_LEG_MOVE:
            // Both legs use the same shoe, whose toe lies 23 points past the leg's left edge. That
            // edge is at -12 for the kicking leg and 0 for the other, so the toes reach x = 11 and
            // x = 23 and the right-hand rooms differ accordingly.
            return makeCanvas(a.x, a.y, 17, 16, 12, 67);
        case ROLE_PART_LEG_NO_MOVE:
            return makeCanvas(a.x, a.y, 5, 28, 12, 67);
        default:
            break;
    }
    // fail() does not return, so no canvas has to be made up for an unknown part.
    fail("figures", "unknown part");
}

// A part being drawn. It holds the only reference to its surface and context until emit() takes
// both over, so each begin() needs one emit().
struct Drawing {
    cairo_surface_t* surface;
    cairo_t* cr;
};

// Opens a part's canvas with its origin moved to the body's origin, which lets the drawing
// functions use body coordinates. The round joins and caps set here also hold inside the functions
// that only receive the context.
Drawing begin(const Canvas& c) {
    Drawing d{newSurface(c.w, c.h), nullptr};
    d.cr = cairo_create(d.surface);
    cairo_translate(d.cr, c.ox, c.oy);
    cairo_set_line_join(d.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(d.cr, CAIRO_LINE_CAP_ROUND);
    return d;
}

// --- drawing primitives -----------------------------------------------------------------------------

RGB mix(RGB a, RGB b, double t) {
    // `t` runs from 0, giving `a`, to 1, giving `b`.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Fills the current path as one cartoon shape: a dark outline of `outline` points outside the
// shape, the fill, an optional pattern (drawn in user space, clipped to the shape), one shade band
// along the lower right and one highlight at the upper left. Shading is worked out in device space
// so that mirrored parts are still lit from the top left. Consumes the path.
void blob(cairo_t* cr, RGB fill, double outline = 2.2, const std::function<void()>& pattern = nullptr,
          const RGB* outlineColor = nullptr, double shade = 0.2) {
    // The caller's matrix is kept for the pattern, because everything else below runs with the
    // identity matrix.
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_save(cr);
    // Changing the matrix leaves the current path where it is, since Cairo holds it in device
    // space. Copying it now gives device coordinates, so the shaded band can be shifted by pixels
    // whatever scale or mirroring the caller has set.
    cairo_identity_matrix(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    double x1, y1, x2, y2;
    // The extents are those of the filled shape without the outline. Band and highlight are sized
    // from them.
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    const double w = x2 - x1, h = y2 - y1;
    if (outline > 0) {
        // A stroke is centred on the edge, so half of it falls inside and is painted over by the
        // fill. An outline of 2.2 therefore takes a line of 4.4. It also means that overlapping
        // pieces in one path end up with a single outline round the whole.
        cairo_set_line_width(cr, 2 * outline);
        setColor(cr, outlineColor ? *outlineColor : darker(fill, 0.5));
        cairo_stroke_preserve(cr);
    }
    // From here to the last restore drawing is confined to the shape, so patterns may run past the
    // edges. The clip has to come after the outline, which would otherwise lose its outer half.
    // cairo_clip() also clears the path.
    cairo_clip(cr);
    setColor(cr, fill);
    cairo_paint(cr);
    if (pattern) {
        cairo_save(cr);
        // The pattern is written in the caller's coordinates, so it mirrors and moves with the
        // part. The save and restore undo whatever state it leaves behind.
        cairo_set_matrix(cr, &user);
        pattern();
        cairo_restore(cr);
    }
    // A shade of 0 turns off the highlight as well as the band, which suits flat pieces such as
    // mouths.
    if (shade > 0) {
        // The band's size is a fifth of the shape's shorter side, held between 1.2 and 6 points. A
        // trunk 28 points wide gets 5.6, and a detail 3 points wide gets 1.2 instead of 0.6.
        const double s = std::clamp(0.2 * std::min(w, h), 1.2, 6.0);
        cairo_new_path(cr);
        // The rectangle and a copy of the shape shifted up and left are filled together by the
        // even-odd rule. For a shape of one outline this colours what lies outside the shifted
        // copy, and the clip leaves of that just a band at the lower right. With a size of 5.6 the
        // copy moves 2.8 left and 5.6 up.
        cairo_rectangle(cr, x1 - 20, y1 - 20, w + 40, h + 40);
        cairo_save(cr);
        cairo_translate(cr, -0.5 * s, -s);
        cairo_append_path(cr, path);
        cairo_restore(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source_rgba(cr, 0.05, 0.0, 0.12, shade);
        cairo_fill(cr);
        // Back to the default rule, so that the highlight is filled in the normal way.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_save(cr);
        // The highlight's centre lies 34% across and 22% down the shape. Its radii have lower
        // limits, so that narrow pieces still show a glint.
        cairo_translate(cr, x1 + 0.34 * w, y1 + 0.22 * h);
        cairo_scale(cr, std::max(0.8, 0.2 * w), std::max(0.6, 0.1 * h));
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.38);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The path is not part of the state that restore brings back, so it is cleared separately. The
    // copied path belongs to this function and has to be freed by hand.
    cairo_new_path(cr);
    cairo_path_destroy(path);
}

// Adds an ellipse to the current path as a unit circle stretched by the matrix. The restore comes
// before any stroke, which keeps the pen round. Both radii must be non-zero, as Cairo rejects a
// matrix that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    // Starting a sub-path stops Cairo from drawing a line from the previous shape to the start of
    // the arc, so several circles can be collected in one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// Adds a closed polygon to the current path without filling it, so shapes can be gathered before
// one blob() or fill().
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
    bool first = true;
    for (auto [x, y] : pts) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

void stroke(cairo_t* cr, RGB c, double width, double alpha = 1.0) {
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fill(cairo_t* cr, RGB c, double alpha = 1.0) {
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

// Strokes at once and so consumes the whole current path, not only this line. Finish a pending
// shape before calling it.
void segment(cairo_t* cr, double x1, double y1, double x2, double y2, RGB c, double width) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    stroke(cr, c, width);
}

// Tints what is already drawn (keeps transparency): parts behind the trunk sit a little deeper.
void tint(cairo_t* cr, double alpha) {
    // The ATOP operator colours only where something is already drawn and leaves the alpha as it
    // was, so the frame's edges stay soft. It paints the whole canvas and must therefore follow
    // the last drawing step of a part.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(cr, 0.05, 0.02, 0.15, alpha);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A big cartoon eye: white, iris, pupil and a white highlight; `look` moves the pupil.
void eye(cairo_t* cr, double cx, double cy, double rx, double ry, RGB iris, double lookX = 0.35) {
    ellipse(cr, cx, cy, rx, ry);
    blob(cr, hex(0xFFFFFF), 1.1, nullptr, nullptr, 0.08);
    // The pupil moves by a share of the eye's own width, which lets one `lookX` serve both eyes.
    // For a human near eye (centre 5.5, radii 4.3 and 5.3) the iris is centred at 7.0 with a
    // radius of 2.7, so it ends at 9.7, just inside the white's edge at 9.8.
    double px = cx + lookX * rx, py = cy + 0.12 * ry;
    double pr = std::min(rx, ry) * 0.62;
    ellipse(cr, px, py, pr, pr * 1.1);
    fill(cr, iris);
    circle(cr, px, py, pr * 0.55);
    fill(cr, hex(0x15131A));
    circle(cr, px - pr * 0.35, py - pr * 0.4, pr * 0.33);
    fill(cr, hex(0xFFFFFF));
}

// Stitches across a line, for zombies and the mummy's seams.
void stitches(cairo_t* cr, double x1, double y1, double x2, double y2, int n, RGB c) {
    segment(cr, x1, y1, x2, y2, c, 1.1);
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    // A vector at right angles to the seam, 2 points long, so each cross stitch is 4 points. The
    // two ends must differ, because the seam's length is the divisor.
    double nx = -dy / len * 2.0, ny = dx / len * 2.0;
    for (int i = 0; i < n; ++i) {
        // The half step centres the stitches in equal parts of the seam: four of them sit at
        // 0.125, 0.375, 0.625 and 0.875.
        double t = (i + 0.5) / n;
        double x = x1 + dx * t, y = y1 + dy * t;
        segment(cr, x - nx, y - ny, x + nx, y + ny, c, 1.0);
    }
}

// --- looks -------------------------------------------------------------------------------------------

enum Kind { WHITE, YELLOW, BLACK, ZOMBIE, SNOWMAN, DOG, ROBOT, CAT, MUMMY, PUMPKIN, WATERMELON, VAMPIRE };

// All that the skin-layer functions need to know about one skin. lookOf() builds it and it is not
// changed afterwards. The order of Kind matters: the five body groups come first and serve as row
// numbers of the hair and accent tables.
struct Look {
    std::string name;
    Kind kind;
    int variant;  // 0..5 within the body groups: hair style and accessory
    RGB skin;
    RGB hair;
    RGB accent;  // cap, headband, glasses or mohawk colour
    RGB shoe, shoeTrim;
    RGB glove, gloveTrim;
    RGB iris;
};

// Reads a skin's look from its name. In a name that starts with a digit, the second character is
// the variant and the third the group: "101white" is variant 0 of group 1, "110zombies" variant 1
// of group 0, and "154black" variant 5 of group 4. Other names must be in the costume table, or
// the generator stops.
Look lookOf(const std::string& name) {
    static const uint32_t kShoes[6][2] = {{0x26262E, 0xF2F2F2}, {0xF4F4F4, 0xE53935}, {0xE53935, 0xFFFFFF},
                                          {0x1E6FD9, 0xFFD54F}, {0x7ED321, 0x1B1B1B}, {0xFF8F00, 0x26262E}};
    static const uint32_t kGloves[6][2] = {{0x43A047, 0xFFFFFF}, {0xFF7043, 0x26262E}, {0xFDD835, 0x1E6FD9},
                                           {0x29B6F6, 0xFFFFFF}, {0xAB47BC, 0xFFEB3B}, {0xEF5350, 0xFFFFFF}};
    Look l;
    l.name = name;
    l.variant = 0;
    l.iris = hex(0x5B3A1E);
    // The length test comes first so that the second and third characters exist. The cast is
    // needed because isdigit() is undefined for negative char values.
    if (name.size() >= 3 && std::isdigit(static_cast<unsigned char>(name[0]))) {
        l.variant = name[1] - '0';
        switch (name[2] - '0') {
            case 0:
                l.kind = ZOMBIE;
                break;
            case 1:
                l.kind = WHITE;
                break;
            case 2:
                l.kind = SNOWMAN;
                break;
            case 3:
                l.kind = YELLOW;
                break;
            // Group 4 ends up here, as does whatever else is not 0 to 3.
            default:
                l.kind = BLACK;
                break;
        }
    } else {
        // A function's static table is built once, even when several threads arrive together, as
        // they do when makeSkin() runs under parallel(). After that it is only read.
        static const std::map<std::string, Kind> kCostumes = {
            {"dog", DOG},         {"robot", ROBOT},           {"cat", CAT},        {"mummy", MUMMY},
            {"pumpkin", PUMPKIN}, {"watermelon", WATERMELON}, {"vampire", VAMPIRE}};
        auto it = kCostumes.find(name);
        if (it == kCostumes.end()) fail(name, "unknown skin");
        l.kind = it->second;
    }
    // Only the table index is limited to 0 to 5. `variant` keeps the value read from the name, and
    // the drawing switches simply add nothing for one they do not know.
    int v = std::clamp(l.variant, 0, 5);
    l.shoe = hex(kShoes[v][0]);
    l.shoeTrim = hex(kShoes[v][1]);
    l.glove = hex(kGloves[v][0]);
    l.gloveTrim = hex(kGloves[v][1]);
    // Hair and accessory colours by group and variant, so that the five of a row differ at once.
    static const uint32_t kHair[5][6] = {
        {0x8B5A2B, 0xE8C15A, 0xD2691E, 0x5D3A1A, 0xF2D16B, 0x4A3426},  // white
        {0x23222E, 0x2A2633, 0x3B2A20, 0x2A2A2A, 0x1E1D26, 0x23222E},  // yellow
        {0x1A1414, 0x1C1616, 0x241A14, 0x1A1414, 0x2B1B12, 0x1A1414},  // black
        {0x4A5238, 0x3E3A33, 0x55603F, 0x6E6E62, 0x3A3F2C, 0x4A5238},  // zombies
        {0x6D4C2F, 0x6D4C2F, 0x6D4C2F, 0xDDEBFF, 0x6D4C2F, 0x7A5230},  // snowmen: twigs, icicles
    };
    // Rows and columns run as in the hair table. Variant 3 wears a beard and no coloured
    // accessory, so its black entries are not drawn.
    static const uint32_t kAccent[5][6] = {
        {0x1E88E5, 0xE53935, 0x1E88E5, 0x000000, 0x26262E, 0xFF4FA3},
        {0xE53935, 0x1E88E5, 0xE53935, 0x000000, 0xE53935, 0x39D353},
        {0xFFC107, 0xFFC107, 0xFFFFFF, 0x000000, 0x8E44AD, 0xFFB300},
        {0x8B0000, 0x6D6D6D, 0x8B0000, 0x000000, 0x3A3A3A, 0x8E24AA},
        {0xE53935, 0xE53935, 0xFF7FB0, 0x000000, 0x1E88E5, 0x7A5230},
    };
    // Costumes replace the shoe, glove and iris colours set above, which come from variant 0. What
    // they leave out keeps that default, like the dog's shoe trim. Skin, hair and accent have no
    // default, so a costume that starts to draw with one of them must set it here.
    switch (l.kind) {
        case WHITE:
            l.skin = hex(0xF7CBA4);
            break;
        case YELLOW:
            l.skin = hex(0xF0BE62);
            break;
        case BLACK:
            l.skin = hex(0x8A5634);
            l.iris = hex(0x3A2414);
            break;
        case ZOMBIE:
            l.skin = hex(0x9DB28A);
            l.iris = hex(0x8B1A1A);
            break;
        case SNOWMAN:
            l.skin = hex(0xF3F7FC);
            l.iris = hex(0x202026);
            break;
        case DOG:
            l.skin = hex(0xC98A4B);
            l.hair = hex(0x7A4A24);
            l.shoe = hex(0xEBD2B0);
            l.glove = hex(0xEBD2B0);
            l.gloveTrim = hex(0xE53935);
            l.iris = hex(0x3A2414);
            break;
        case ROBOT:
            l.skin = hex(0xAEBBC8);
            l.hair = hex(0x6B7A89);
            l.accent = hex(0x37E0FF);
            l.shoe = hex(0x55616E);
            l.shoeTrim = hex(0xFFC400);
            l.glove = hex(0x55616E);
            l.gloveTrim = hex(0xFFC400);
            break;
        case CAT:
            l.skin = hex(0xF2A444);
            l.hair = hex(0xC56B1C);
            l.shoe = hex(0xFFF3E0);
            l.glove = hex(0xFFF3E0);
            l.gloveTrim = hex(0xFF8FB1);
            l.iris = hex(0x4CAF50);
            break;
        case MUMMY:
            l.skin = hex(0xE9DEC3);
            l.hair = hex(0xB7A684);
            l.shoe = hex(0xD8CBAA);
            l.shoeTrim = hex(0xB7A684);
            l.glove = hex(0xD8CBAA);
            l.gloveTrim = hex(0xB7A684);
            l.iris = hex(0xFFD23F);
            break;
        case PUMPKIN:
            l.skin = hex(0xF08A1C);
            l.hair = hex(0x3E8E2F);
            l.shoe = hex(0x6B4226);
            l.shoeTrim = hex(0x3E8E2F);
            l.glove = hex(0x3E8E2F);
            l.gloveTrim = hex(0xF08A1C);
            l.iris = hex(0xFFE066);
            break;
        case WATERMELON:
            l.skin = hex(0x3FA34D);
            l.hair = hex(0x1F6B2A);
            l.accent = hex(0xF0484E);
            l.shoe = hex(0xF0484E);
            l.shoeTrim = hex(0x1F6B2A);
            l.glove = hex(0xF0484E);
            l.gloveTrim = hex(0x1F6B2A);
            break;
        case VAMPIRE:
            l.skin = hex(0xDCD8EA);
            l.hair = hex(0x1C1726);
            l.accent = hex(0xB71C1C);
            l.shoe = hex(0x1C1726);
            l.shoeTrim = hex(0xB71C1C);
            l.glove = hex(0x1C1726);
            l.gloveTrim = hex(0xB71C1C);
            l.iris = hex(0xD50000);
            break;
    }
    // The tables have five rows, one for each body group, so costumes must not index them. They
    // have set their own colours above.
    if (l.kind <= SNOWMAN) {
        l.hair = hex(kHair[l.kind][v]);
        l.accent = hex(kAccent[l.kind][v]);
    }
    return l;
}

// --- heads -------------------------------------------------------------------------------------------
// Head body: 27 x 42 around the origin; the neck joint is at (0, 21). The face looks toward +x.

void humanHeadPath(cairo_t* cr) {
    // Skull and jaw overlap to form one shape. The jaw ends at y = 23.5, which is 2.5 points past
    // the neck joint, so a nodding head still covers the neck. The same path serves as a clip for
    // headbands and stubble.
    circle(cr, -0.5, -4, 16);
    roundedRect(cr, -12.5, -6, 27, 29.5, 11);
}

// Drawn before the skull so that the head covers the roots. Only variant 2 has hair here;
// hairFront() adds the rest.
void hairBack(cairo_t* cr, const Look& l) {
    RGB hc = l.hair;
    if (l.variant == 2) {  // long hair gathered in a tail behind the headband
        cairo_move_to(cr, -12, -12);
        cairo_curve_to(cr, -24, -8, -22, 8, -17, 17);
        cairo_curve_to(cr, -15, 12, -12, 8, -9, 4);
        cairo_close_path(cr);
        blob(cr, hc, 2.0);
    }
}

void hairFront(cairo_t* cr, const Look& l) {
    const RGB hc = l.hair;
    // The centre of the skull's circle in humanHeadPath(). That circle has a radius of 16, so arcs
    // of 17 to 18 make the hair stand just clear of the skin. Move both together.
    const double cx = -0.5, cy = -4;
    // The arc continues the current path: Cairo draws a line from the last point to the arc's
    // start. That is why a move_to precedes it in each hair shape.
    auto capArc = [&](double r, double a0, double a1) { cairo_arc(cr, cx, cy, r, rad(a0), rad(a1)); };
    switch (l.variant) {
        case 0:  // short tousled hair with a spiky fringe
            cairo_move_to(cr, -16.5, 4);
            capArc(17.5, 165, 322);
            cairo_line_to(cr, 10, -9);
            cairo_line_to(cr, 7, -12);
            cairo_line_to(cr, 3, -8.5);
            cairo_line_to(cr, 0, -12.5);
            cairo_line_to(cr, -4, -8);
            cairo_line_to(cr, -8, -9);
            cairo_line_to(cr, -10, 3);
            cairo_close_path(cr);
            blob(cr, hc, 2.0);
            break;
        case 1: {  // a cap worn backwards, tufts at the front
            cairo_move_to(cr, 12.5, -9);
            cairo_line_to(cr, 15, -11.5);
            cairo_line_to(cr, 13.5, -6);
            cairo_close_path(cr);
            blob(cr, hc, 1.6);
            cairo_move_to(cr, -16.8, -6);
            capArc(17.6, 192, 340);
            cairo_line_to(cr, 13, -9.5);
            cairo_curve_to(cr, 4, -6.5, -8, -6.5, -16.8, -6);
            cairo_close_path(cr);
            blob(cr, l.accent, 2.0);
            // the brim sticks out at the back
            cairo_move_to(cr, -14, -8.5);
            cairo_curve_to(cr, -20, -9, -26, -6, -27, -3.5);
            cairo_curve_to(cr, -22, -3.5, -17, -4, -13, -5);
            cairo_close_path(cr);
            blob(cr, darker(l.accent, 0.85), 1.8);
            circle(cr, -1, -15, 2.6);
            fill(cr, hex(0xFFFFFF), 0.9);
            break;
        }
        case 2: {  // longer hair and a headband across the forehead
            cairo_move_to(cr, -16.6, 3);
            capArc(17.4, 168, 325);
            cairo_curve_to(cr, 8, -10, 2, -7, -2, -9);
            cairo_line_to(cr, -10, 6);
            cairo_close_path(cr);
            blob(cr, hc, 2.0);
            // The headband is clipped to the head, so it may be drawn from -20 to 20 and still end
            // at the skin's edge. The clip has to be lifted before the knot, which hangs outside
            // the head.
            cairo_save(cr);
            humanHeadPath(cr);
            cairo_clip(cr);
            cairo_move_to(cr, -20, -12);
            cairo_curve_to(cr, -6, -15.5, 6, -14, 20, -9);
            cairo_line_to(cr, 20, -4.5);
            cairo_curve_to(cr, 6, -9.5, -6, -11, -20, -7);
            cairo_close_path(cr);
            blob(cr, l.accent, 1.2);
            cairo_restore(cr);
            // knot tails at the back
            poly(cr, {{-15.5, -10}, {-23, -13}, {-21, -7}});
            blob(cr, l.accent, 1.4);
            poly(cr, {{-15.5, -9}, {-22, -3}, {-17.5, -2}});
            blob(cr, l.accent, 1.4);
            break;
        }
        case 3: {  // short flat hair and a full beard
            cairo_move_to(cr, -16.6, 1);
            capArc(17.2, 170, 318);
            cairo_line_to(cr, 6, -11);
            cairo_line_to(cr, -6, -10);
            cairo_line_to(cr, -9, 1);
            cairo_close_path(cr);
            blob(cr, hc, 2.0);
            // beard from the sideburn round the jaw, leaving the mouth free
            cairo_move_to(cr, -8, 0);
            cairo_line_to(cr, -8, 10);
            cairo_curve_to(cr, -6, 24, 6, 28, 15.5, 19);
            cairo_curve_to(cr, 16.5, 15, 15.5, 12, 14.5, 11);
            cairo_curve_to(cr, 12, 15, 6, 15, 4, 11);
            cairo_curve_to(cr, 2, 8, -3, 8, -4, 0);
            cairo_close_path(cr);
            blob(cr, hc, 1.8);
            // moustache
            cairo_move_to(cr, 5, 10);
            cairo_curve_to(cr, 8, 7, 13, 7, 16.5, 10);
            cairo_curve_to(cr, 13, 11.5, 9, 11.5, 5, 10);
            cairo_close_path(cr);
            blob(cr, hc, 1.4);
            break;
        }
        case 4: {  // curly hair (the afro is drawn behind the head)
            // The curls are collected in one path, so blob() gives them a common outline and one
            // shading instead of five separate balls.
            if (l.kind != BLACK) {
                for (auto [x, y, r] : {std::tuple{-13.0, -6.0, 5.5},
                                       {-10.0, -14.0, 6.5},
                                       {-2.0, -18.5, 6.5},
                                       {6.5, -16.0, 6.0},
                                       {-14.0, 2.0, 4.5}})
                    circle(cr, x, y, r);
                blob(cr, hc, 2.0);
            } else {
                // a big round afro: puffs round one ball, cut away above the face
                cairo_save(cr);
                // By the even-odd rule the large rectangle with the rounded one inside it leaves a
                // hole over the face, from x = 0.5 and y = -8.5. Hair drawn under this clip cannot
                // cover the eyes.
                cairo_rectangle(cr, -40, -40, 80, 80);
                roundedRect(cr, 0.5, -8.5, 30, 40, 5);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                cairo_clip(cr);
                // The clip has been taken, so the normal rule must return before the puffs are
                // added. Under even-odd their overlaps would be cut out as holes.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                circle(cr, -3, -10, 15);
                // Twelve puffs, 30 degrees apart, sit on an oval about the ball's centre. The
                // leftmost reaches x = -3 - 14 - 4.6 = -21.6, which with its outline just fits the
                // head's 24 points of room.
                for (int i = 0; i < 12; ++i) {
                    double a = rad(i * 30);
                    circle(cr, -3 + 14 * std::cos(a), -10 + 13 * std::sin(a), 4.6);
                }
                blob(cr, hc, 2.0, [&] {
                    for (auto [x, y] : {std::pair{-12.0, -14.0},
                                        {-5.0, -20.0},
                                        {3.0, -19.0},
                                        {-14.0, -4.0},
                                        {-6.0, -11.0}}) {
                        cairo_arc(cr, x, y, 2.2, rad(180), rad(330));
                        stroke(cr, lighter(hc, 0.25), 1.0);
                    }
                });
                cairo_restore(cr);
            }
            break;
        }
        case 5: {  // shaved sides and a tall mohawk
            // The stubble is a faint tint within the head's outline. headHuman() draws the eyes
            // and mouth later, so they keep their full colours.
            cairo_save(cr);
            humanHeadPath(cr);
            cairo_clip(cr);
            circle(cr, cx, cy, 17);
            fill(cr, darker(hc, 0.9), 0.28);
            cairo_restore(cr);
            cairo_move_to(cr, 9, -15);
            cairo_line_to(cr, 8, -25);
            cairo_line_to(cr, 4, -19.5);
            // The tallest spike ends at y = -30, or -32 with its outline, against 34 points of
            // room above the origin. Higher hair needs a larger room in canvasOf().
            cairo_line_to(cr, 0, -30);
            cairo_line_to(cr, -4, -21);
            cairo_line_to(cr, -9, -28);
            cairo_line_to(cr, -10.5, -18.5);
            cairo_line_to(cr, -16, -22);
            cairo_line_to(cr, -14.5, -12);
            cairo_curve_to(cr, -8, -19, 3, -21, 9, -15);
            cairo_close_path(cr);
            blob(cr, l.accent, 2.0);
            break;
        }
        default:
            break;
    }
}

void earHuman(cairo_t* cr, const Look& l) {
    ellipse(cr, -7, 3, 3.6, 5.2);
    blob(cr, l.skin, 1.6, nullptr, nullptr, 0.12);
    cairo_arc(cr, -7, 3, 2, rad(-60), rad(160));
    stroke(cr, darker(l.skin, 0.6), 1.0);
}

void glasses(cairo_t* cr, RGB frame) {
    // The far lens is smaller than the near one because the head is seen at an angle; the eyes
    // follow the same rule. The fill keeps the path so that the frame can be stroked on the same
    // circles.
    circle(cr, 5.5, -3, 5.3);
    circle(cr, 13, -3.3, 3.8);
    setColor(cr, hex(0xBFE6FF), 0.25);
    cairo_fill_preserve(cr);
    stroke(cr, frame, 1.6);
    segment(cr, 10.8, -4, 9.2, -4, frame, 1.4);
    segment(cr, 0.2, -3.5, -6, -1, frame, 1.4);
}

void mouth(cairo_t* cr, int variant, RGB skin) {
    const RGB lip = hex(0x7A1E24);
    // Callers add the kind to the variant, so the same variant gets another mouth in another
    // group: variant 1 gives 1 for WHITE, 2 for YELLOW and 0 for BLACK.
    switch (variant % 3) {
        case 0:  // open grin with teeth
            cairo_move_to(cr, 5, 10.5);
            cairo_curve_to(cr, 8, 17.5, 14, 17, 15.5, 10);
            cairo_curve_to(cr, 12, 11.5, 8, 11.5, 5, 10.5);
            cairo_close_path(cr);
            blob(cr, lip, 1.0, nullptr, nullptr, 0);
            cairo_move_to(cr, 6, 11);
            cairo_curve_to(cr, 9, 12.8, 12, 12.6, 15, 10.6);
            cairo_line_to(cr, 14.5, 12.4);
            cairo_curve_to(cr, 12, 13.6, 9, 13.8, 6.5, 12.4);
            cairo_close_path(cr);
            fill(cr, hex(0xFFFFFF));
            break;
        case 1:  // a wide open laugh, tongue showing
            cairo_move_to(cr, 5.5, 9.5);
            cairo_curve_to(cr, 9, 11, 13, 10.5, 16, 8.5);
            cairo_curve_to(cr, 16, 14, 13, 18, 10, 18);
            cairo_curve_to(cr, 7, 18, 5.5, 14, 5.5, 9.5);
            cairo_close_path(cr);
            blob(
                cr, lip, 1.0,
                [&] {
                    // Tongue and teeth are drawn larger than the opening and cut to it by blob()'s
                    // clip, so the mouth's outline alone decides what shows.
                    ellipse(cr, 10.5, 17.5, 4.2, 3.2);
                    fill(cr, hex(0xF06292));
                    cairo_rectangle(cr, 5, 8, 12, 2.6);
                    fill(cr, hex(0xFFFFFF));
                },
                nullptr, 0);
            break;
        default:  // a lopsided smirk
            cairo_move_to(cr, 6, 12.5);
            cairo_curve_to(cr, 10, 14.5, 13, 12.5, 15.5, 9);
            stroke(cr, lip, 1.7);
            break;
    }
    // The blush is drawn after the switch and so goes with each of the three mouths.
    ellipse(cr, 4, 8, 3.2, 2.2);
    fill(cr, mix(skin, hex(0xFF6F6F), 0.5), 0.45);
}

void brows(cairo_t* cr, const Look& l) {
    RGB c = l.kind == SNOWMAN ? hex(0x26262E) : darker(l.hair, 0.9);
    // The tilt moves the ends of a brow in opposite directions. For odd variants the near brow
    // falls from -11 to -8.5 toward the nose, which looks stern. For even ones it rises from -8.5
    // to -11.
    double tilt = (l.variant % 2) ? -1.5 : 1.0;
    segment(cr, 2.5, -9.5 + tilt, 8.5, -10 - tilt, c, 2.0);
    segment(cr, 11, -9.6 - tilt, 15, -9.2 + tilt, c, 1.8);
}

// Paints from back to front: rear hair, skull, ear, front hair, face, brows and finally glasses.
// Later pieces cover earlier ones, so this order is part of the look. Zombies share the hair but
// get a face of their own.
void headHuman(cairo_t* cr, const Look& l) {
    hairBack(cr, l);
    humanHeadPath(cr);
    blob(cr, l.skin, 2.2);
    earHuman(cr, l);
    hairFront(cr, l);
    if (l.kind == ZOMBIE) {
        // a stitched scar across the forehead and a tear at the ear
        stitches(cr, -4, -12, 6, -6, 4, hex(0x3B2A2A));
        stitches(cr, -9, 8, -3, 14, 3, hex(0x3B2A2A));
        ellipse(cr, 8, 2, 8, 6);
        fill(cr, hex(0x6E7F5C), 0.35);
        eye(cr, 5.5, -3, 4.8, 5.6, l.iris, 0.1);
        eye(cr, 12.5, -2.5, 2.6, 3.4, l.iris, 0.2);
        // crooked mouth with one tooth
        cairo_move_to(cr, 5, 12);
        cairo_line_to(cr, 8, 11);
        cairo_line_to(cr, 11, 13);
        cairo_line_to(cr, 15.5, 10.5);
        stroke(cr, hex(0x3B2A2A), 1.6);
        poly(cr, {{9, 11.8}, {11, 12.9}, {10.2, 15}});
        fill(cr, hex(0xFFF8E1));
    } else {
        eye(cr, 5.5, -3, 4.3, 5.3, l.iris);
        eye(cr, 12.6, -3.3, 2.8, 4.6, l.iris);
        // nose
        ellipse(cr, 15.6, 3.5, 3.2, 3);
        blob(cr, l.skin, 1.5, nullptr, nullptr, 0.1);
        // Variant 3 has a beard that leaves a small gap for the mouth, so it gets a narrow line
        // instead of one of the open mouths, and no blush.
        if (l.variant != 3)
            mouth(cr, l.variant + static_cast<int>(l.kind), l.skin);
        else {
            cairo_move_to(cr, 7.5, 13.5);
            cairo_curve_to(cr, 10, 15, 12, 15, 14, 13);
            stroke(cr, hex(0x7A1E24), 1.5);
        }
    }
    brows(cr, l);
    if (l.variant == 4) glasses(cr, l.accent);
}

// Builds the head as one ball. Twigs are drawn before the ball so that it hides their lower ends;
// hats, muffs and the icicle beard follow after it, and glasses come last.
void headSnowman(cairo_t* cr, const Look& l) {
    const RGB coal = hex(0x202026), twig = l.hair;
    if (l.variant == 5)  // twig mohawk
        for (int i = 0; i < 5; ++i) {
            double x = -10 + i * 4.5;
            // Each twig is drawn twice, a wide dark line under a thin light one, which gives a
            // plain stroke the outline that blob() gives to shapes. The middle twig rises to -28
            // and the outer two to -23.
            segment(cr, x, -14, x + 1.5 - i * 0.3, -28 + std::abs(i - 2) * 2.5, darker(twig, 0.6), 4.2);
            segment(cr, x, -14, x + 1.5 - i * 0.3, -28 + std::abs(i - 2) * 2.5, twig, 2.4);
        }
    if (l.variant == 0) {  // a sprig on top
        segment(cr, -2, -16, -4, -27, twig, 2.2);
        segment(cr, -3.4, -23, 1, -26, twig, 1.6);
    }
    circle(cr, 0, 0.5, 18.8);
    blob(cr, l.skin, 2.2, [&] {
        // a few blue snow dimples
        for (auto [x, y] : {std::pair{-8.0, 10.0}, {-10.0, -6.0}, {2.0, 14.0}}) {
            circle(cr, x, y, 1.3);
            fill(cr, hex(0xB9D3F0), 0.7);
        }
    });
    // Only variants 1 to 3 are handled here. The twigs of 0 and 5 are already behind the ball, and
    // the glasses of 4 have to wait for the eyes.
    switch (l.variant) {
        case 1: {  // a knitted beanie with a bobble
            cairo_move_to(cr, -17, -3);
            cairo_arc(cr, 0, 1.5, 18.2, rad(195), rad(345));
            cairo_close_path(cr);
            blob(cr, l.accent, 2.0, [&] {
                for (int i = -3; i <= 3; ++i)
                    segment(cr, i * 5.0, -20, i * 5.0 + 1, -3, darker(l.accent, 0.8), 1.0);
            });
            roundedRect(cr, -18, -7, 36, 6, 3);
            blob(cr, hex(0xFFFFFF), 1.6);
            circle(cr, -4, -19.5, 4.5);
            blob(cr, hex(0xFFFFFF), 1.6);
            break;
        }
        case 2: {  // earmuffs
            cairo_arc(cr, -3, 0, 16.5, rad(200), rad(300));
            stroke(cr, darker(l.accent, 0.6), 3.2);
            circle(cr, -7, 3, 6);
            blob(cr, l.accent, 1.8);
            break;
        }
        case 3: {  // an icicle beard
            poly(cr, {{-6, 9}, {-3, 22}, {0, 13}, {3, 24}, {6, 13}, {9, 21}, {12, 12}, {15, 14}, {12, 9}});
            blob(cr, l.hair, 1.4);
            break;
        }
        default:
            break;
    }
    // coal eyes, carrot nose, coal smile
    for (auto [x, y, r] : {std::tuple{6.0, -4.0, 3.0}, {12.5, -4.5, 2.3}}) {
        circle(cr, x, y, r);
        fill(cr, coal);
        circle(cr, x - r * 0.35, y - r * 0.4, r * 0.35);
        fill(cr, hex(0xFFFFFF));
    }
    poly(cr, {{13, 0.5}, {19.5, 4.5}, {13, 5.5}});
    blob(cr, hex(0xFF8A1F), 1.4, [&] {
        segment(cr, 15, 2, 15.5, 4.5, hex(0xC85A00), 0.8);
        segment(cr, 17, 3.2, 17.2, 4.8, hex(0xC85A00), 0.8);
    });
    // Five lumps of coal follow a sine that hangs downward and climbs a little toward the front:
    // the first lies at y = 11, the middle one at 13 and the last at 9.
    for (int i = 0; i < 5; ++i) {
        double t = i / 4.0;
        circle(cr, 4 + t * 10, 11 + std::sin(t * kPi) * 3 - t * 2, 1.3);
        fill(cr, coal);
    }
    segment(cr, 2, -10.5, 8.5, -11, coal, 1.8);
    segment(cr, 11, -10.5, 15, -10, coal, 1.6);
    if (l.variant == 4) glasses(cr, l.accent);
}

// The ear is drawn last because it hangs over the side of the head. The snout goes over the skull
// before nose, mouth and tongue are placed on it.
void headDog(cairo_t* cr, const Look& l) {
    circle(cr, -1, -3, 16);
    roundedRect(cr, -12, -6, 24, 28, 11);
    blob(cr, l.skin, 2.2, [&] {
        // The patch may cross the edge of the head; the clip in blob() trims it.
        ellipse(cr, 9, -6, 7, 6.5);  // eye patch
        fill(cr, l.hair, 0.55);
    });
    // the snout
    roundedRect(cr, 4, -1, 14, 14, 6.5);
    blob(cr, hex(0xEBD2B0), 1.8);
    ellipse(cr, 16, 1.5, 3.2, 2.6);
    blob(cr, hex(0x1C1A1F), 1.2, nullptr, nullptr, 0.1);
    cairo_move_to(cr, 16, 4);
    cairo_line_to(cr, 16, 8.5);
    cairo_curve_to(cr, 14, 11, 10, 11, 8, 9);
    stroke(cr, hex(0x3A2414), 1.3);
    ellipse(cr, 13, 12.5, 2.6, 3.4);
    blob(cr, hex(0xF06292), 1.0, nullptr, nullptr, 0.1);
    eye(cr, 6.5, -6, 3.9, 4.6, l.iris);
    segment(cr, 3, -12, 9, -12.5, darker(l.hair, 0.8), 1.8);
    // a floppy ear hanging at the back
    cairo_move_to(cr, -4, -16);
    cairo_curve_to(cr, -15, -17, -19, -2, -16, 10);
    cairo_curve_to(cr, -14, 14, -8, 13, -8, 6);
    cairo_curve_to(cr, -7, -3, -3, -8, -4, -16);
    cairo_close_path(cr);
    blob(cr, l.hair, 1.8);
}

// The antenna comes first so that the casing covers its foot. The casing's edges, x -14.5 to 15
// and y -19.5 to 22.5, are what the seam and the four rivets are placed by.
void headRobot(cairo_t* cr, const Look& l) {
    segment(cr, -3, -19, -3, -25, l.hair, 2.2);
    circle(cr, -3, -26, 3);
    blob(cr, hex(0xFF3B3B), 1.4);
    roundedRect(cr, -14.5, -19.5, 29.5, 42, 6);
    blob(cr, l.skin, 2.2, [&] {
        segment(cr, -14, -8, 15, -8, darker(l.skin, 0.8), 1.0);
        for (auto [x, y] : {std::pair{-11.0, -16.0}, {11.5, -16.0}, {-11.0, 19.0}, {11.5, 19.0}}) {
            circle(cr, x, y, 1.2);
            fill(cr, darker(l.skin, 0.6));
        }
    });
    // visor with LED eyes
    roundedRect(cr, 0, -11, 15.5, 14, 3.5);
    blob(cr, hex(0x1B2733), 1.4, nullptr, nullptr, 0.05);
    // Each light is a faint plate of 4.5 x 6 with a bright core 1 point inside it, which reads as
    // a glow without a blur.
    for (double x : {3.0, 10.5}) {
        roundedRect(cr, x - 0.5, -7.5, 4.5, 6, 1.5);
        fill(cr, l.accent, 0.35);
        roundedRect(cr, x + 0.5, -6.5, 2.5, 4, 1);
        fill(cr, lighter(l.accent, 0.5));
    }
    // speaker grille
    roundedRect(cr, 3, 9, 12, 7, 2);
    blob(cr, darker(l.skin, 0.75), 1.2, nullptr, nullptr, 0.05);
    for (int i = 0; i < 4; ++i) segment(cr, 5 + i * 2.7, 10.5, 5 + i * 2.7, 14.5, hex(0x2A3440), 1.0);
    // ear bolt
    circle(cr, -6, 2, 4.5);
    blob(cr, l.hair, 1.6);
    segment(cr, -8, 2, -4, 2, darker(l.hair, 0.6), 1.2);
}

// The ears come first and the skull then covers their lower edges, so they seem to grow out of the
// head. The inner ears are patterns and stay within the ear shapes.
void headCat(cairo_t* cr, const Look& l) {
    poly(cr, {{-12, -10}, {-13, -26}, {-2, -17}});
    blob(cr, l.skin, 2.0, [&] {
        poly(cr, {{-10.5, -13}, {-11.5, -22}, {-5, -17}});
        fill(cr, hex(0xFF9FB8));
    });
    poly(cr, {{0, -17}, {6, -29}, {10.5, -13}});
    blob(cr, l.skin, 2.0, [&] {
        poly(cr, {{2.5, -17}, {6, -25}, {8.5, -15}});
        fill(cr, hex(0xFF9FB8));
    });
    circle(cr, -0.5, -2, 16.5);
    roundedRect(cr, -13, -4, 28, 25, 12);
    blob(cr, l.skin, 2.2, [&] {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, -8 + i * 4.5, -19);
            cairo_line_to(cr, -6 + i * 4.5, -11);
            stroke(cr, l.hair, 2.0);
        }
        ellipse(cr, 10, 8, 8, 6.5);
        fill(cr, hex(0xFFF3E0));
    });
    // The cat does not use eye(), since it needs tall slits for pupils. The pairs hold each eye's
    // centre and half width, and the slit's width follows from the latter.
    for (auto [x, rx] : {std::pair{5.5, 4.2}, {12.8, 2.8}}) {
        ellipse(cr, x, -4, rx, 5);
        blob(cr, hex(0xDDF58A), 1.1, nullptr, nullptr, 0.08);
        ellipse(cr, x + 0.6, -3.5, rx * 0.3, 3.8);
        fill(cr, hex(0x15131A));
        circle(cr, x - 0.8, -5.5, 0.9);
        fill(cr, hex(0xFFFFFF));
    }
    poly(cr, {{14, 3}, {18, 3}, {16, 6}});
    blob(cr, hex(0xFF7FA6), 1.0, nullptr, nullptr, 0);
    cairo_move_to(cr, 16, 6);
    cairo_curve_to(cr, 15, 9.5, 12, 9.5, 11.5, 7.5);
    cairo_move_to(cr, 16, 6);
    cairo_curve_to(cr, 16.5, 9.5, 19, 9, 19, 7.5);
    stroke(cr, hex(0x5A3A2A), 1.2);
    for (auto [y1, y2] : {std::pair{6.0, 4.5}, {8.0, 8.5}, {10.0, 12.0}})
        segment(cr, 9, y1, 19.5, y2, hex(0x4A3A30), 0.8);
}

void headMummy(cairo_t* cr, const Look& l) {
    // a loose bandage end flapping at the back
    cairo_move_to(cr, -12, -2);
    cairo_curve_to(cr, -18, 0, -20, 6, -22, 14);
    cairo_line_to(cr, -17, 13);
    cairo_curve_to(cr, -16, 7, -13, 4, -10, 3);
    cairo_close_path(cr);
    blob(cr, l.skin, 1.6);
    humanHeadPath(cr);
    blob(cr, l.skin, 2.2, [&] {
        // Nine wrappings, 5.2 points apart, slope by turns one way and the other, so that they
        // seem to cross. They overrun the head on both sides and are cut by the clip.
        for (int i = 0; i < 9; ++i) {
            double y = -20 + i * 5.2;
            cairo_move_to(cr, -18, y + (i % 2 ? 2.5 : -1.5));
            cairo_line_to(cr, 18, y + (i % 2 ? -2 : 2.5));
            stroke(cr, l.hair, 1.1);
        }
        // the dark gap where the eyes glow
        cairo_move_to(cr, 0, -8);
        cairo_line_to(cr, 17, -6);
        cairo_line_to(cr, 17, 0);
        cairo_line_to(cr, 0, -1.5);
        cairo_close_path(cr);
        fill(cr, hex(0x2A2118));
    });
    // A wider disc at 30% under each eye gives the glow. Both are drawn after the dark gap, which
    // belongs to the head's pattern.
    for (auto [x, r] : {std::pair{6.0, 2.6}, {13.0, 2.0}}) {
        circle(cr, x, -4.2, r + 1.5);
        fill(cr, l.iris, 0.3);
        circle(cr, x, -4.2, r);
        fill(cr, l.iris);
    }
    stitches(cr, -6, 8, 2, 16, 3, darker(l.hair, 0.7));
}

void headPumpkin(cairo_t* cr, const Look& l) {
    // stem with a curly vine
    roundedRect(cr, -3, -27, 5, 10, 2);
    blob(cr, hex(0x5D7A2A), 1.6);
    cairo_move_to(cr, 1, -22);
    cairo_curve_to(cr, 7, -27, 11, -22, 7, -19);
    stroke(cr, l.hair, 1.6);
    ellipse(cr, 0, 1, 18, 19.5);
    blob(cr, l.skin, 2.2, [&] {
        // Three tall ellipses, stroked and not filled, overlap slightly and read as the pumpkin's
        // ribs.
        for (double x : {-9.0, 0.0, 9.0}) {
            ellipse(cr, x, 1, 5.5, 19);
            stroke(cr, darker(l.skin, 0.75), 1.3);
        }
    });
    const RGB glow = hex(0xFFD23F), inner = hex(0x7A2E00);
    // Each opening is a glowing shape with a dark rim instead of the usual darker tone of its
    // fill. blob() takes the rim colour by pointer and reads it during the call, so a local is
    // enough.
    auto carved = [&](std::initializer_list<std::pair<double, double>> pts) {
        poly(cr, pts);
        blob(cr, glow, 1.4, nullptr, &inner, 0.1);
    };
    carved({{2, -1}, {6, -9}, {9.5, -1}});
    carved({{11.5, -1.5}, {14.5, -8.5}, {17, -2}});
    carved({{14, 2}, {16.5, 6}, {12.5, 6}});
    carved({{2, 9}, {5, 12}, {7, 9.5}, {9.5, 13}, {12, 9.5}, {14, 12}, {16.5, 8}, {15, 15}, {5, 16}});
}

void headWatermelon(cairo_t* cr, const Look& l) {
    circle(cr, 0, 0, 18);
    blob(cr, l.skin, 2.2, [&] {
        // Seven wavy stripes, 6 points apart, run past the top and bottom of the ball and are
        // trimmed by the clip.
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, i * 6.0 - 3, -20);
            cairo_curve_to(cr, i * 6.0 + 2, -8, i * 6.0 - 3, 6, i * 6.0 + 1, 20);
            stroke(cr, l.hair, 2.6);
        }
    });
    // a big grin cut into the melon, red flesh and seeds
    cairo_move_to(cr, 0, 6);
    cairo_curve_to(cr, 4, 19, 14, 18, 18, 5);
    cairo_close_path(cr);
    RGB white = hex(0xF4FFE8);
    // The pale rind is simply the outline colour of the red mouth, and the seeds are its pattern,
    // so they cannot fall outside the flesh.
    blob(
        cr, l.accent, 1.6,
        [&] {
            for (auto [x, y] : {std::pair{5.0, 10.0}, {9.0, 13.5}, {13.0, 10.5}, {10.0, 8.5}}) {
                ellipse(cr, x, y, 0.9, 1.5);
                fill(cr, hex(0x1A1A1A));
            }
        },
        &white);
    eye(cr, 5, -6, 4.2, 5, hex(0x2E7D32));
    eye(cr, 12.5, -6.2, 2.8, 4.4, hex(0x2E7D32));
    segment(cr, 1, -13, 8, -13.5, l.hair, 1.8);
}

// The collar is drawn first, since the head has to stand in front of it. Its red lining is a
// pattern within the collar's own outline.
void headVampire(cairo_t* cr, const Look& l) {
    // the high cape collar behind the head
    cairo_move_to(cr, -6, 24);
    cairo_line_to(cr, -22, 20);
    cairo_line_to(cr, -19, -4);
    cairo_line_to(cr, -13, 8);
    cairo_line_to(cr, -6, 12);
    cairo_close_path(cr);
    blob(cr, hex(0x1C1726), 1.8, [&] {
        poly(cr, {{-8, 21}, {-18, 17.5}, {-16.5, 2}, {-12, 11}, {-7, 14}});
        fill(cr, l.accent);
    });
    humanHeadPath(cr);
    blob(cr, l.skin, 2.2, [&] {
        ellipse(cr, 7, 6, 9, 7);
        fill(cr, hex(0xB8B0D0), 0.35);
    });
    earHuman(cr, l);
    // slicked hair with a widow's peak
    cairo_move_to(cr, -16.5, 6);
    cairo_arc(cr, -0.5, -4, 17.4, rad(160), rad(318));
    cairo_line_to(cr, 9, -10);
    cairo_line_to(cr, 5, -8);
    cairo_line_to(cr, 2, -4);
    cairo_line_to(cr, -1, -9);
    cairo_line_to(cr, -10, -8);
    cairo_line_to(cr, -11, 6);
    cairo_close_path(cr);
    blob(cr, l.hair, 2.0, [&] {
        cairo_move_to(cr, -10, -14);
        cairo_curve_to(cr, -4, -18, 3, -18, 9, -14);
        stroke(cr, hex(0x5A5070), 1.2);
    });
    eye(cr, 5.5, -2.5, 4, 4.6, l.iris);
    eye(cr, 12.5, -2.8, 2.6, 4, l.iris);
    // Both brows slope down toward the nose. They are drawn here because this head does not call
    // brows().
    segment(cr, 1.5, -9.5, 8.5, -7.5, l.hair, 2.2);
    segment(cr, 10.5, -7.6, 15, -8.8, l.hair, 1.8);
    ellipse(cr, 15.6, 3.5, 3, 3);
    blob(cr, l.skin, 1.4, nullptr, nullptr, 0.1);
    cairo_move_to(cr, 6, 11);
    cairo_curve_to(cr, 9, 13.5, 13, 13.5, 15.5, 10.5);
    stroke(cr, hex(0x5A0F1A), 1.6);
    poly(cr, {{8.5, 12}, {10, 16.5}, {11, 12.4}});
    fill(cr, hex(0xFFFFFF));
    poly(cr, {{12.5, 12.2}, {13.6, 16}, {14.5, 11.6}});
    fill(cr, hex(0xFFFFFF));
}

// The four human groups (white, yellow, black and zombie) share the default. A new costume needs a
// case here, or it gets a human head.
void drawHead(cairo_t* cr, const Look& l) {
    switch (l.kind) {
        case SNOWMAN:
            headSnowman(cr, l);
            break;
        case DOG:
            headDog(cr, l);
            break;
        case ROBOT:
            headRobot(cr, l);
            break;
        case CAT:
            headCat(cr, l);
            break;
        case MUMMY:
            headMummy(cr, l);
            break;
        case PUMPKIN:
            headPumpkin(cr, l);
            break;
        case WATERMELON:
            headWatermelon(cr, l);
            break;
        case VAMPIRE:
            headVampire(cr, l);
            break;
        default:
            headHuman(cr, l);
            break;
    }
}

// --- trunk, arms and legs (skin layer) ----------------------------------------------------------
// Trunk body 27 x 40 around the origin. The cloth layer covers the same outline.

void trunkPath(cairo_t* cr) { roundedRect(cr, -14, -20.5, 28, 43, 8); }

// Fur, metal and bandages of the costumes; the plain bodies only need their skin tone.
std::function<void()> costumeTexture(cairo_t* cr, const Look& l, double x0, double y0, double x1, double y1) {
    // Returns a drawing step for blob() to run inside its clip, with the box as a guide to
    // spacing, since lines may overrun it. The lambdas copy what they use, the whole Look
    // included, because they run after this function has returned. A null result means no pattern.
    switch (l.kind) {
        case ROBOT:
            return [=] {
                // Seams start 9 points into the box and repeat every 11. On the trunk, from -20.5
                // to 22.5, they fall at -11.5, -0.5, 10.5 and 21.5, with rivets 5 points above
                // each.
                for (double y = y0 + 9; y < y1; y += 11) segment(cr, x0, y, x1, y, darker(l.skin, 0.75), 1.0);
                for (double y = y0 + 4; y < y1; y += 11) {
                    circle(cr, x0 + 3, y, 0.9);
                    circle(cr, x1 - 3, y, 0.9);
                    fill(cr, darker(l.skin, 0.55));
                }
            };
        case MUMMY:
            return [=] {
                for (double y = y0 - 4; y < y1 + 4; y += 4.6) {
                    cairo_move_to(cr, x0 - 2, y);
                    cairo_line_to(cr, x1 + 2, y + 3);
                    stroke(cr, l.hair, 1.0);
                }
            };
        case ZOMBIE:
            return
                [=] { stitches(cr, x0 + 2, (y0 + y1) / 2 - 4, x1 - 2, (y0 + y1) / 2 + 2, 4, hex(0x3B2A2A)); };
        case WATERMELON:
            return [=] {
                for (double x = x0 - 2; x < x1 + 2; x += 6) segment(cr, x, y0, x + 1.5, y1, l.hair, 2.4);
            };
        case PUMPKIN:
            return [=] {
                for (double x = x0 + 2; x < x1; x += 5) segment(cr, x, y0, x, y1, darker(l.skin, 0.8), 1.0);
            };
        case CAT:
            return [=] {
                for (double y = y0 + 6; y < y1; y += 9)
                    segment(cr, x0 - 1, y, x0 + (x1 - x0) * 0.45, y + 2, l.hair, 2.0);
            };
        case DOG:
            return [=] {
                ellipse(cr, x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.35, (x1 - x0) * 0.3, (y1 - y0) * 0.18);
                fill(cr, l.hair, 0.6);
            };
        default:
            return nullptr;
    }
}

// Vampire and pumpkin wear clothes on the limbs, so these take a cloth colour. drawTrunk() holds
// the same two colours of its own; change both places together.
RGB limbColor(const Look& l) {
    switch (l.kind) {
        case VAMPIRE:
            return hex(0x2A2236);  // sleeves and trousers of the costume
        case PUMPKIN:
            return hex(0x3E6B2A);
        default:
            return l.skin;
    }
}

void drawTrunk(cairo_t* cr, const Look& l) {
    trunkPath(cr);
    RGB c = l.kind == VAMPIRE ? hex(0x2A2236) : l.kind == PUMPKIN ? hex(0x3E6B2A) : l.skin;
    // The box repeats the measures in trunkPath(), 28 x 43 from (-14, -20.5), so the texture's
    // spacing fits the trunk.
    blob(cr, c, 2.2, costumeTexture(cr, l, -14, -20.5, 14, 22.5));
    if (l.kind == SNOWMAN)
        for (double y : {-8.0, 2.0, 12.0}) {
            circle(cr, 6, y, 2);
            fill(cr, hex(0x202026));
        }
    if (l.kind == ROBOT) {
        roundedRect(cr, -3, -12, 12, 10, 2);
        blob(cr, hex(0x1B2733), 1.2, nullptr, nullptr, 0);
        for (int i = 0; i < 3; ++i) {
            circle(cr, 0 + i * 3.2, -7, 1.1);
            fill(cr, i == 1 ? hex(0xFF3B3B) : l.accent);
        }
    }
}

// Arm in the coordinates of the trunk's -x side arm (the trunk lies toward +x); the +x side arm is
// the same picture mirrored. Front players' arms hang from the shoulder at (8, -25); back players
// hold them up from (8, 25) and wear goalkeeper gloves.
void armShape(cairo_t* cr, bool back) {
    // The shoulder reaches over the 3-point gap onto the trunk's corner.
    if (!back) {
        // The shoulder piece and the arm overlap in one path, so they come out as one shape with
        // no line between them. For a keeper the shoulder sits at the lower end, as the arm points
        // up.
        roundedRect(cr, -5, -25.5, 14.5, 13, 6.5);
        capsule(cr, -5, -25, 10, 47);
    } else {
        roundedRect(cr, -5, 12.5, 14.5, 13, 6.5);
        capsule(cr, -5, -22, 10, 47);
    }
}

void drawHandFront(cairo_t* cr, const Look& l) {
    // The sleeve colour must not run on into the hand: a vampire shows bare skin and a pumpkin its
    // orange. Other kinds have hands in the colour of the limb.
    RGB c = l.kind == VAMPIRE || l.kind == PUMPKIN ? (l.kind == VAMPIRE ? l.skin : hex(0xF08A1C)) : l.skin;
    // Pincers and paws return early, so the round fist and its knuckle line below are for the
    // remaining kinds only.
    switch (l.kind) {
        case ROBOT: {  // a pincer
            poly(cr, {{-5.5, 19}, {-6.5, 29}, {-2.5, 31}, {-1.5, 23}});
            blob(cr, l.hair, 1.6);
            poly(cr, {{5.5, 19}, {6.5, 29}, {2.5, 31}, {1.5, 23}});
            blob(cr, l.hair, 1.6);
            circle(cr, 0, 20, 4.5);
            blob(cr, darker(l.skin, 0.85), 1.6);
            return;
        }
        case DOG:
        case CAT: {  // paws with toe lines
            circle(cr, 0.5, 23, 6.3);
            blob(cr, l.glove, 1.8);
            for (double x : {-2.0, 1.0, 4.0}) segment(cr, x, 26, x, 29, darker(l.glove, 0.6), 1.0);
            return;
        }
        default:
            break;
    }
    circle(cr, 0.5, 22.5, 6);
    blob(cr, c, 1.8, [&] {
        if (l.kind == MUMMY) {
            segment(cr, -6, 20, 7, 24, l.hair, 1.0);
            segment(cr, -6, 24, 7, 27, l.hair, 1.0);
        }
    });
    // knuckles
    cairo_arc(cr, 3.5, 22, 2.8, rad(-60), rad(80));
    stroke(cr, darker(c, 0.6), 1.0);
}

void drawGlove(cairo_t* cr, const Look& l) {
    // Thumb and palm share a path and so an outline. The palm starts at y = -34, about 36 with the
    // outline, which is why raised arms have 40 points of room above the origin.
    circle(cr, 6.5, -18, 3.6);  // thumb
    roundedRect(cr, -7.5, -34, 15, 20, 6.5);
    blob(cr, l.glove, 1.9, [&] {
        roundedRect(cr, -4, -31, 8, 11, 3.5);
        fill(cr, l.gloveTrim, 0.85);
        for (double x : {-3.0, 0.5, 4.0}) segment(cr, x, -34, x, -28.5, darker(l.glove, 0.7), 0.9);
    });
    roundedRect(cr, -8, -16, 16, 5.5, 2.5);
    blob(cr, l.gloveTrim, 1.6, nullptr, nullptr, 0.1);
}

// Draws the -x side arm only; makeSkin() flips the context for the other one. The hand or glove
// comes last, so that it covers the end of the arm.
void drawArm(cairo_t* cr, const Look& l, bool back) {
    RGB c = limbColor(l);
    armShape(cr, back);
    blob(cr, c, 2.0, costumeTexture(cr, l, -6, -26, 6, 26));
    if (l.kind == ROBOT) circle(cr, 0, back ? -2 : 2, 3.2), blob(cr, l.hair, 1.3);
    if (l.kind == SNOWMAN) {  // twig fingers poke out of the snow
        segment(cr, -4, back ? -20 : 20, -7, back ? -26 : 26, l.hair, 1.6);
    }
    if (back)
        drawGlove(cr, l);
    else
        drawHandFront(cr, l);
}

// Leg from the hip (the origin): the kicking leg's box spans x -12..0, the other's 0..12; both
// feet point toward +x, 10 points past the leg.
void drawLeg(cairo_t* cr, const Look& l, bool move) {
    // `x0` is the left edge of the leg's box, and the whole leg is placed from it. Both legs are
    // thus the same drawing 12 points apart, not mirrored, and both toes point forward.
    const double x0 = move ? -12 : 0;
    RGB c = limbColor(l);
    capsule(cr, x0 + 0.5, -9, 11, 66);
    blob(cr, c, 2.0, costumeTexture(cr, l, x0, -9, x0 + 12, 57));
    // knee
    cairo_arc(cr, x0 + 8, 30, 3, rad(-70), rad(70));
    stroke(cr, darker(c, 0.7), 1.0, 0.8);
    if (l.kind == ROBOT) {
        circle(cr, x0 + 6, 30, 3.4);
        blob(cr, l.hair, 1.3);
    }
    // the shoe, toe forward; its outlined sole rests on the rocker, 1.4 points below the leg box
    cairo_save(cr);
    cairo_translate(cr, 0, -1.5);
    // Heel and toe of the shoe. The kicking leg's shoe runs from -13.5 to 11 and the other's from
    // -1.5 to 23.
    const double sx = x0 - 1.5, ex = x0 + 23;
    cairo_move_to(cr, sx + 4, 49.5);
    cairo_line_to(cr, x0 + 11, 49.5);
    cairo_curve_to(cr, x0 + 15, 51, ex, 53, ex, 58.5);
    cairo_curve_to(cr, ex, 61.5, ex - 2, 63, ex - 5, 63);
    cairo_line_to(cr, sx + 3, 63);
    cairo_curve_to(cr, sx, 63, sx, 61, sx, 58);
    cairo_line_to(cr, sx, 53.5);
    cairo_curve_to(cr, sx, 51, sx + 1.5, 49.5, sx + 4, 49.5);
    cairo_close_path(cr);
    // Paws get toe lines in place of the sole, side stroke and studs.
    const bool paw = l.kind == DOG || l.kind == CAT;
    blob(cr, l.shoe, 2.0, [&] {
        if (paw) {
            for (double x : {ex - 3.5, ex - 7.0, ex - 10.5})
                segment(cr, x, 58, x, 63, darker(l.shoe, 0.6), 1.0);
            return;
        }
        // The strip is wider than the shoe and is cut by the clip, so it follows the rounded heel
        // and toe.
        cairo_rectangle(cr, sx - 1, 60.5, ex - sx + 2, 3);
        fill(cr, l.shoeTrim);
        if (l.kind == MUMMY) {
            for (double x = sx; x < ex; x += 4) segment(cr, x, 49, x + 3, 63, l.hair, 1.0);
        } else if (l.kind != VAMPIRE) {
            // a swoosh on the side
            cairo_move_to(cr, sx + 4, 57);
            cairo_curve_to(cr, sx + 10, 58.5, sx + 16, 56, ex - 3, 52.5);
            stroke(cr, l.shoeTrim, 1.8);
        }
    });
    // The studs stick out below the sole, outside the clip that blob() has set, so they are drawn
    // after it.
    if (!paw && l.kind != VAMPIRE && l.kind != MUMMY)
        for (double x : {sx + 4, sx + 11, ex - 6}) {
            roundedRect(cr, x - 1.2, 63, 2.4, 1.8, 0.8);
            fill(cr, darker(l.shoe, 0.45));
        }
    cairo_restore(cr);
}

// --- kits (cloth layer) --------------------------------------------------------------------------

enum Style { JERSEY, SUIT, NICK, PLUMBER, POLICE, SCOTTISH };
// The pattern lies directly on the shirt and the details of the style go over it. The two are
// independent, though the special costumes in kitOf() all use PLAIN.
enum Pattern { PLAIN, V_STRIPES, CHEST_STRIPES, SIDE_BAND };

// One country's kit, ready to draw. `shirt2` changes its role with the style: the second stripe
// colour of a jersey, the shirt front under a suit, or the plumber's overalls.
struct Kit {
    std::string name;
    Style style;
    Pattern pattern;
    RGB shirt, shirt2, trim, shorts, shortsTrim, socks, socksTrim;
};

// The cut of each country's kit; its colours are the shared kit tables', home or away (whose
// frames carry the away suffix after the country's name).
Kit kitOf(int country, bool away) {
    struct Cut {
        Style style;
        Pattern pattern;
    };
    // Rows stand in the order of the country numbers, sixteen in all. If COUNTRY_COUNT grows
    // without a new row, the added country is zero-filled and gets a plain jersey; more rows than
    // countries do not compile.
    static constexpr Cut kCuts[COUNTRY_COUNT] = {
        {JERSEY, CHEST_STRIPES}, {JERSEY, V_STRIPES}, {JERSEY, PLAIN}, {JERSEY, SIDE_BAND},
        {JERSEY, SIDE_BAND},     {JERSEY, PLAIN},     {JERSEY, PLAIN}, {JERSEY, SIDE_BAND},
        {JERSEY, PLAIN},         {JERSEY, PLAIN},     {SUIT, PLAIN},   {JERSEY, SIDE_BAND},
        {NICK, PLAIN},           {PLUMBER, PLAIN},    {POLICE, PLAIN}, {SCOTTISH, PLAIN},
    };
    // Checked before the number is used as an index into the colour, name and cut tables.
    if (country < 0 || country >= COUNTRY_COUNT) fail("country " + std::to_string(country), "no kit");
    const KitColours& c = away ? COUNTRY_AWAY_KIT_COLOURS[country] : COUNTRY_KIT_COLOURS[country];
    // The name is the first half of the kit's frame names, to which makeKit() adds a part suffix.
    // An away kit therefore gets frames of its own beside the home ones.
    return Kit{std::string(COUNTRY_NAMES[country]) + (away ? AWAY_KIT_SUFFIX : ""),
               kCuts[country].style,
               kCuts[country].pattern,
               hex(c.shirt),
               hex(c.shirt2),
               hex(c.trim),
               hex(c.shorts),
               hex(c.shortsTrim),
               hex(c.socks),
               hex(c.socksTrim)};
}

// A tartan: red ground, green and navy bands both ways, thin yellow lines.
void tartan(cairo_t* cr, double x0, double y0, double x1, double y1) {
    setColor(cr, hex(0xC62828));
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
    for (double x = x0; x < x1; x += 8) {
        cairo_rectangle(cr, x, y0, 3.5, y1 - y0);
        fill(cr, hex(0x1B5E20), 0.7);
        cairo_rectangle(cr, x + 5, y0, 0.8, y1 - y0);
        fill(cr, hex(0xFFD54F), 0.8);
    }
    for (double y = y0; y < y1; y += 8) {
        cairo_rectangle(cr, x0, y, x1 - x0, 3.5);
        fill(cr, hex(0x1F2E63), 0.55);
        cairo_rectangle(cr, x0, y + 5, x1 - x0, 0.8);
        fill(cr, hex(0xFFD54F), 0.8);
    }
}

void drawTrunkCloth(cairo_t* cr, const Kit& k, bool back) {
    // The cloth is half a point larger than trunkPath() at the sides and top and ends at the same
    // 22.5 below, so no rim of skin shows round the shirt.
    roundedRect(cr, -14.5, -21, 29, 43.5, 8);
    // A nearly white shirt, whose components add up to more than 2.6 of 3, uses the factor 0.55
    // for its outline and other shirts use 0.45.
    RGB outline = darker(k.shirt, k.shirt.r + k.shirt.g + k.shirt.b > 2.6 ? 0.55 : 0.45);
    blob(
        cr, k.shirt, 2.2,
        [&] {
            switch (k.pattern) {
                case V_STRIPES:
                    // Stripes 4.5 wide with gaps of the same width start at x = -12, -3 and 6.
                    for (double x = -12; x < 15; x += 9) {
                        cairo_rectangle(cr, x, -22, 4.5, 46);
                        fill(cr, k.shirt2);
                    }
                    break;
                case CHEST_STRIPES:
                    // Each of the three rounds lays a band of the second colour directly above one
                    // of the trim colour. Together they fill the chest from y = -8 to 7 without
                    // gaps.
                    for (int i = 0; i < 3; ++i) {
                        cairo_rectangle(cr, -16, -8 + i * 5, 32, 2.5);
                        fill(cr, k.shirt2);
                        cairo_rectangle(cr, -16, -5.5 + i * 5, 32, 2.5);
                        fill(cr, k.trim);
                    }
                    break;
                case SIDE_BAND:
                    // The band lies on the -x side, the figure's back, since the figure faces +x.
                    // A thin line in the trim colour borders it.
                    cairo_rectangle(cr, -16, -22, 5, 46);
                    fill(cr, k.shirt2);
                    cairo_rectangle(cr, -11, -22, 1.5, 46);
                    fill(cr, k.trim);
                    break;
                default:
                    break;
            }
            // Style details come after the pattern and so cover it where they meet, as the collar
            // and crest do on striped jerseys.
            switch (k.style) {
                case JERSEY: {
                    // collar and hem in the trim colour, a crest on the chest, a number on the back
                    cairo_move_to(cr, -7, -21);
                    cairo_curve_to(cr, -3, -14, 5, -14, 9, -21);
                    stroke(cr, k.trim, 3.0);
                    cairo_rectangle(cr, -16, 19.5, 32, 4);
                    fill(cr, k.trim);
                    circle(cr, 7.5, -8, 2.8);
                    fill(cr, k.trim);
                    circle(cr, 7.5, -8, 1.5);
                    // A second colour that is almost pure white is replaced by gold in the middle
                    // of the crest.
                    fill(cr, k.shirt2.r + k.shirt2.g + k.shirt2.b > 2.9 ? hex(0xFFD54F) : k.shirt2);
                    break;
                }
                case SUIT: {
                    poly(cr, {{0, -22}, {13, -22}, {8, -2}});
                    fill(cr, k.shirt2);
                    poly(cr, {{7, -19}, {10, -19}, {9.8, -4}, {8.5, -1}, {7.2, -4}});
                    fill(cr, k.trim);
                    segment(cr, 0, -21, 7.5, -2, hex(0x101014), 1.4);
                    segment(cr, 13, -21, 9, -2, hex(0x101014), 1.4);
                    for (double y : {4.0, 11.0}) {
                        circle(cr, 8.5, y, 1.2);
                        fill(cr, hex(0x101014));
                    }
                    segment(cr, -9, 9, -2, 9, hex(0x3A3A46), 1.2);  // pocket
                    break;
                }
                case NICK: {
                    cairo_rectangle(cr, -16, 4, 32, 6);
                    fill(cr, hex(0x1A1A1A));
                    roundedRect(cr, 4, 3, 7, 8, 1.5);
                    stroke(cr, hex(0xFFC83D), 1.6);
                    // Rows of overlapping white discs form the fur at hem and neck. The clip cuts
                    // the outer ones to the trunk's outline.
                    for (double x = -14; x < 16; x += 4.5) {
                        circle(cr, x, 19.5, 3.2);
                        fill(cr, hex(0xFFFFFF));
                        circle(cr, x + 2, -20.5, 3);
                        fill(cr, hex(0xFFFFFF));
                    }
                    segment(cr, 9, -18, 9, 3, hex(0xFFFFFF), 3.0);
                    break;
                }
                case PLUMBER: {
                    // The overalls' bib reaches below the trunk's lower edge and is trimmed there,
                    // so it meets the trousers drawn by drawLegCloth() without a hem.
                    roundedRect(cr, -9, -4, 20, 28, 2);
                    fill(cr, k.shirt2);
                    segment(cr, -7, -21, -6, -4, k.shirt2, 3.6);
                    segment(cr, 8, -21, 8, -4, k.shirt2, 3.6);
                    for (double x : {-5.5, 8.0}) {
                        circle(cr, x, -2.5, 1.7);
                        fill(cr, k.trim);
                    }
                    roundedRect(cr, -2, 3, 8, 6, 1);
                    stroke(cr, darker(k.shirt2, 0.7), 1.0);
                    break;
                }
                case POLICE: {
                    for (double x : {-12.0, 12.0}) {
                        cairo_rectangle(cr, x - 3, -21, 6, 3);
                        fill(cr, hex(0x3A4A70));
                    }
                    roundedRect(cr, -10, -12, 8, 7, 1);
                    stroke(cr, hex(0x2E3D60), 1.0);
                    // a star badge on the chest
                    cairo_save(cr);
                    cairo_translate(cr, 7.5, -8);
                    cairo_move_to(cr, 0, -4.2);
                    // Ten points, 36 degrees apart, alternate between radius 4.2 and 1.8. The
                    // first tip was set by the move_to above, so the loop starts at 1, with an
                    // inner point.
                    for (int i = 1; i < 10; ++i) {
                        double a = -kPi / 2 + i * kPi / 5, r = (i % 2) ? 1.8 : 4.2;
                        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
                    }
                    cairo_close_path(cr);
                    // The restore only resets the position. The star's path remains and is what
                    // blob() fills next.
                    cairo_restore(cr);
                    RGB dark = hex(0x8A6A10);
                    blob(cr, k.trim, 0.8, nullptr, &dark, 0.1);
                    cairo_rectangle(cr, -16, 14, 32, 4.5);
                    fill(cr, hex(0x101014));
                    roundedRect(cr, 4, 13.5, 5, 5.5, 1);
                    fill(cr, hex(0xC0C4CC));
                    segment(cr, 1, -21, 1, 14, hex(0x2E3D60), 1.0);
                    break;
                }
                case SCOTTISH: {
                    cairo_move_to(cr, -7, -21);
                    cairo_curve_to(cr, -3, -14, 5, -14, 9, -21);
                    stroke(cr, k.trim, 3.0);
                    // a saltire badge and the sporran's belt at the waist
                    cairo_save(cr);
                    cairo_translate(cr, 7, -7);
                    // The badge's field is 7 x 6 and the saltire's two strokes run from corner to
                    // corner of it, so the three must change size together.
                    cairo_rectangle(cr, -3.5, -3, 7, 6);
                    fill(cr, hex(0x0065BD));
                    segment(cr, -3.5, -3, 3.5, 3, hex(0xFFFFFF), 1.2);
                    segment(cr, 3.5, -3, -3.5, 3, hex(0xFFFFFF), 1.2);
                    cairo_restore(cr);
                    cairo_rectangle(cr, -16, 17, 32, 5.5);
                    fill(cr, hex(0x3E2A1E));
                    roundedRect(cr, 5, 16.5, 5, 6.5, 1);
                    fill(cr, hex(0xC0C4CC));
                    break;
                }
            }
        },
        &outline);
}

// Sleeves in the trim colour at the cuff: short on the front player's jersey, long for keepers and
// for the suits and uniforms that have long sleeves anyway.
void drawArmCloth(cairo_t* cr, const Kit& k, bool back) {
    // Keepers have long sleeves in each style. Among front players, plumbers and police have short
    // ones, like the jerseys.
    bool longSleeve = back || k.style == SUIT || k.style == NICK || k.style == SCOTTISH;
    double cuff;
    if (!back) {
        // `cuff` is where the sleeve ends toward the hand. On a hanging arm that is the lower end,
        // 16 for long sleeves or -4 for short ones. On a raised arm it is the upper end, -11, just
        // below the glove.
        cuff = longSleeve ? 16 : -4;
        roundedRect(cr, -6.2, -26.7, 16.4, 15, 7);
        roundedRect(cr, -6.2, -26.5, 12.4, cuff + 26.5, 4);
    } else {
        cuff = -11;
        roundedRect(cr, -6.2, 11.7, 16.4, 15, 7);
        roundedRect(cr, -6.2, cuff, 12.4, 26.5 - cuff + 1, 4);
    }
    RGB outline = darker(k.shirt, 0.45);
    // The cuff band, 3.5 points high, has to lie inside the sleeve. It therefore ends at `cuff` on
    // a hanging arm (-7.5 to -4 on a short sleeve) and starts there on a raised one (-11 to -7.5).
    const double c0 = back ? cuff : cuff - 3.5;
    blob(
        cr, k.shirt, 2.0,
        [&] {
            if (k.pattern == V_STRIPES) {
                // The stripes have the same width and spacing as on the trunk, starting here at x
                // = -9 and 0.
                for (double x = -9; x < 9; x += 9) {
                    cairo_rectangle(cr, x, -30, 4.5, 60);
                    fill(cr, k.shirt2);
                }
            }
            if (k.pattern == SIDE_BAND) {
                cairo_rectangle(cr, -7, -30, 2.2, 60);
                fill(cr, k.shirt2);
            }
            RGB cuffColour = k.style == NICK ? hex(0xFFFFFF) : k.style == SUIT ? hex(0xFAFAFA) : k.trim;
            if (k.style == POLICE) cuffColour = hex(0x3A4A70);
            cairo_rectangle(cr, -8, c0, 16, 3.5);
            fill(cr, cuffColour);
        },
        &outline);
}

void drawLegCloth(cairo_t* cr, const Kit& k, bool move) {
    const double x0 = move ? -12 : 0;
    RGB outline = darker(k.shorts, 0.45);
    // Trousers reach the shoe, which decides the length, the crease and that no socks are drawn.
    const bool trousers = k.style == SUIT || k.style == POLICE || k.style == PLUMBER;
    if (k.style == SCOTTISH) {
        // a kilt panel over the thigh, knee-high socks below
        poly(cr, {{x0 - 1, -10}, {x0 + 13, -10}, {x0 + 15, 27}, {x0 - 3, 27}});
        RGB dark = hex(0x5A1010);
        blob(
            cr, k.shorts, 1.8,
            [&] {
                // The tartan replaces the plain fill within the kilt's outline, and thin dark
                // pleats go over it. It is laid out wider than the kilt, so the slanting sides are
                // filled too.
                tartan(cr, x0 - 5, -12, x0 + 17, 29);
                for (double x = x0; x < x0 + 14; x += 3.5) segment(cr, x, 5, x - 0.8, 27, hex(0x5A1010), 0.6);
            },
            &dark);
    } else {
        // Lower edges from the hip: trousers 48, the winter suit 40, where its boots take over,
        // and shorts 22, which leaves the knee at 30 bare.
        double bottom = trousers ? 48 : (k.style == NICK ? 40 : 22);
        roundedRect(cr, x0 - 1.5, -10, 15, bottom + 10, 4);
        blob(
            cr, k.shorts, 2.0,
            [&] {
                if (!trousers && k.style != NICK) {
                    // The side stripe goes on the outer edge: the -x side for the kicking leg and
                    // the +x side for the other.
                    cairo_rectangle(cr, move ? x0 - 3 : x0 + 11, -12, 3, bottom + 14);
                    fill(cr, k.shortsTrim);
                    cairo_rectangle(cr, x0 - 3, bottom - 3, 18, 3);
                    fill(cr, darker(k.shorts, 0.85));
                }
                if (k.style == NICK) {
                    cairo_rectangle(cr, x0 - 3, bottom - 5, 18, 5);
                    fill(cr, hex(0xFFFFFF));
                }
                if (trousers) segment(cr, x0 + 6, 0, x0 + 6, 48, darker(k.shorts, 0.75), 0.8);
            },
            &outline);
    }
    if (k.style == NICK) {
        // black boots over the shoes, with a fur cuff
        cairo_translate(cr, 0, -1.5);
        // The boot follows the shoe's outline in drawLeg() half a point larger at heel and toe, so
        // that the skin layer's shoe does not show round it. A change to the shoe's shape has to
        // be repeated here.
        const double sx = x0 - 2, ex = x0 + 23.5;
        cairo_move_to(cr, sx, 38);
        cairo_line_to(cr, x0 + 13, 38);
        cairo_line_to(cr, x0 + 13, 50);
        cairo_curve_to(cr, x0 + 17, 51, ex, 53, ex, 58.5);
        cairo_curve_to(cr, ex, 62, ex - 2, 63.5, ex - 5, 63.5);
        cairo_line_to(cr, sx + 3, 63.5);
        cairo_curve_to(cr, sx, 63.5, sx, 61, sx, 58);
        cairo_close_path(cr);
        blob(cr, hex(0x1A1A1A), 1.8);
        // The fur cuff spans y 36 to 42 and hides both the trousers' end at 40 and the boot's
        // upper edge at 38.
        roundedRect(cr, x0 - 3, 36, 17.5, 6, 3);
        blob(cr, hex(0xFFFFFF), 1.6);
        // The upward shift made for the boots is not undone. That is harmless because the frame
        // only gets a tint after this, which covers the whole canvas whatever the matrix is.
        return;
    }
    // Trousers end at 48, exactly where the shoe's upper edge lies (49.5 less its shift of 1.5),
    // so there is no room for a sock.
    if (trousers) return;
    // Socks run down to the shoe at 48. Under the kilt they start higher, at 31, just below its
    // hem at 27.
    const double top = k.style == SCOTTISH ? 31 : 35;
    roundedRect(cr, x0 + 0.3, top, 11.4, 48 - top, 2);
    RGB sockOutline = darker(k.socks, 0.45);
    blob(
        cr, k.socks, 1.8,
        [&] {
            cairo_rectangle(cr, x0 - 2, top, 16, 3);
            fill(cr, k.socksTrim);
            if (k.style == SCOTTISH) {  // garter flashes
                poly(cr, {{x0 + 1, top + 3}, {x0 + 4, top + 3}, {x0 + 3, top + 8}});
                fill(cr, hex(0xC62828));
            } else {
                cairo_rectangle(cr, x0 - 2, top + 4.5, 16, 1.5);
                fill(cr, k.socksTrim);
            }
        },
        &sockOutline);
}

// --- shadows and flags -------------------------------------------------------------------------------

// A soft dark silhouette of a part at about a quarter of full opacity, blurred well past its
// outline so that no shape of face, hand or kit survives: under the figures it reads as shadow on
// grass, sand or asphalt, not as a second figure. (The blur's faint outer tail runs into the part's
// clear rim and is cut there, where it is all but transparent.)
cairo_surface_t* shadowOf(cairo_surface_t* part) {
    // The shadow gets the size of its part, so the part's anchor places it correctly as well.
    const int w = cairo_image_surface_get_width(part), h = cairo_image_surface_get_height(part);
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0.04, 0.05, 0.1, 0.26);
    // Masking uses only the part's alpha: the dark colour goes wherever the part is opaque, and
    // none of the part's own colours get through.
    cairo_mask_surface(cr, part, 0, 0);
    cairo_destroy(cr);
    blur(s, 2);
    // The blur's tail fades out over the last pixels of the rim instead of stopping at the edge.
    cairo_surface_flush(s);
    // The stride is given in bytes and may be longer than the row, so it is turned into whole
    // 4-byte pixels for indexing.
    const int stride = cairo_image_surface_get_stride(s) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    constexpr int kFade = 3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The distance in pixels to the nearest edge, 0 on the border itself. Pixels three or
            // more steps in are left alone.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            if (edge >= kFade) continue;
            uint32_t& p = px[y * stride + x];
            uint32_t faded = 0;
            // The four channels are scaled alike, because in a premultiplied surface no colour may
            // exceed its alpha. The factors from the border inward are 1/4, 2/4 and 3/4: an alpha
            // of 64 becomes 16, 32 or 48.
            for (int c = 0; c < 4; ++c)
                faded |= (((p >> (8 * c)) & 0xFF) * (edge + 1) / (kFade + 1)) << (8 * c);
            p = faded;
        }
    // Cairo has to be told that the pixels were changed behind its back, or it may go on using
    // what it had cached.
    cairo_surface_mark_dirty(s);
    return s;
}

// One flag: the file's base name and a function that fills a flat w x h area. The waving and the
// outline are added by drawFlag().
struct FlagArt {
    const char* file;
    std::function<void(cairo_t*, double w, double h)> draw;
};

void hStripes(cairo_t* cr, double w, double h, std::initializer_list<std::pair<uint32_t, double>> bands) {
    double y = 0;
    for (auto [c, f] : bands) {
        // Each band is half a point taller than its share so that no seam shows between
        // neighbours; the next band covers the surplus. The fractions should add up to 1.
        cairo_rectangle(cr, 0, y, w, h * f + 0.5);
        fill(cr, hex(c));
        y += h * f;
    }
}

// Equal upright bands from left to right, with the same overlap as in hStripes(). The list must
// not be empty, as its size is the divisor.
void vStripes(cairo_t* cr, double w, double h, std::initializer_list<uint32_t> bands) {
    double x = 0, bw = w / bands.size();
    for (uint32_t c : bands) {
        cairo_rectangle(cr, x, 0, bw + 0.5, h);
        fill(cr, hex(c));
        x += bw;
    }
}

void star(cairo_t* cr, double cx, double cy, double r, RGB c) {
    cairo_move_to(cr, cx, cy - r);
    for (int i = 1; i < 10; ++i) {
        // Outer and inner points alternate every 36 degrees, the inner ones at 42% of the radius.
        // The first tip is straight up.
        double a = -kPi / 2 + i * kPi / 5, rr = (i % 2) ? r * 0.42 : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    fill(cr, c);
}

// The flags stand in the order of the country numbers. makeFigures() compares each name with the
// game's own flag table and stops if a row is out of place.
std::vector<FlagArt> flagArts() {
    return {
        {"usa",
         [](cairo_t* cr, double w, double h) {
             for (int i = 0; i < 7; ++i) {
                 cairo_rectangle(cr, 0, i * h / 7, w, h / 7 + 0.5);
                 fill(cr, hex(i % 2 ? 0xFFFFFF : 0xD22630));
             }
             // The blue field is four of the seven stripes high, so its lower edge meets the edge
             // of a stripe.
             cairo_rectangle(cr, 0, 0, w * 0.44, h * 4 / 7);
             fill(cr, hex(0x1F2E63));
             // Odd rows are shifted by half a step and have four stars instead of five: their
             // fifth is moved 40 points left, to x = -3.1, which is outside the picture.
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 5; ++c)
                     star(cr, 4.5 + c * 7.2 + (r % 2) * 3.6 - (r % 2 && c == 4) * 40, 4.5 + r * 7.6, 2.1,
                          hex(0xFFFFFF));
         }},
        {"Argentina",
         [](cairo_t* cr, double w, double h) {
             hStripes(cr, w, h, {{0x75C6F0, 1 / 3.0}, {0xFFFFFF, 1 / 3.0}, {0x75C6F0, 1 / 3.0}});
             for (int i = 0; i < 12; ++i) {
                 double a = i * kPi / 6;
                 segment(cr, w / 2, h / 2, w / 2 + 7 * std::cos(a), h / 2 + 7 * std::sin(a), hex(0xF6B40E),
                         1.6);
             }
             circle(cr, w / 2, h / 2, 4.2);
             fill(cr, hex(0xF6B40E));
         }},
        {"Brazil",
         [](cairo_t* cr, double w, double h) {
             cairo_rectangle(cr, 0, 0, w, h);
             fill(cr, hex(0x1E9E4A));
             poly(cr, {{w / 2, 5}, {w - 6, h / 2}, {w / 2, h - 5}, {6, h / 2}});
             fill(cr, hex(0xFFD91C));
             circle(cr, w / 2, h / 2, h * 0.24);
             fill(cr, hex(0x1E3C8C));
             cairo_arc(cr, w / 2 + 2, h / 2 + 14, 16, rad(238), rad(300));
             stroke(cr, hex(0xFFFFFF), 2.2);
         }},
        {"Belgium",
         [](cairo_t* cr, double w, double h) {
             vStripes(cr, w, h, {0x1A1A1A, 0xFDDA24, 0xEF3340});
         }},
        {"Germany",
         [](cairo_t* cr, double w, double h) {
             hStripes(cr, w, h, {{0x1A1A1A, 1 / 3.0}, {0xDD0000, 1 / 3.0}, {0xFFCE00, 1 / 3.0}});
         }},
        {"French",
         [](cairo_t* cr, double w, double h) {
             vStripes(cr, w, h, {0x23408E, 0xFFFFFF, 0xE53935});
         }},
        {"Columbia",
         [](cairo_t* cr, double w, double h) {
             hStripes(cr, w, h, {{0xFFD21F, 0.5}, {0x1E50C8, 0.25}, {0xE53935, 0.25}});
         }},
        {"Costa-Rica",
         [](cairo_t* cr, double w, double h) {
             hStripes(cr, w, h,
                      {{0x1E3C8C, 1 / 6.0},
                       {0xFFFFFF, 1 / 6.0},
                       {0xD7262C, 2 / 6.0},
                       {0xFFFFFF, 1 / 6.0},
                       {0x1E3C8C, 1 / 6.0}});
         }},
        {"Holland",
         [](cairo_t* cr, double w, double h) {
             hStripes(cr, w, h, {{0xC8102E, 1 / 3.0}, {0xFFFFFF, 1 / 3.0}, {0x1E3C8C, 1 / 3.0}});
         }},
        {"England",
         [](cairo_t* cr, double w, double h) {
             cairo_rectangle(cr, 0, 0, w, h);
             fill(cr, hex(0xFFFFFF));
             // Both bars of the cross go into one path and are filled once.
             cairo_rectangle(cr, w / 2 - 5, 0, 10, h);
             cairo_rectangle(cr, 0, h / 2 - 5, w, 10);
             fill(cr, hex(0xCE1124));
         }},
        {"xizhuang",  // the suit: lapels, shirt and tie
         [](cairo_t* cr, double w, double h) {
             cairo_rectangle(cr, 0, 0, w, h);
             fill(cr, hex(0x24242C));
             poly(cr, {{w / 2 - 14, 0}, {w / 2 + 14, 0}, {w / 2, h * 0.8}});
             fill(cr, hex(0xFAFAFA));
             poly(cr, {{w / 2 - 3.5, 4},
                       {w / 2 + 3.5, 4},
                       {w / 2 + 3, h * 0.62},
                       {w / 2, h * 0.72},
                       {w / 2 - 3, h * 0.62}});
             fill(cr, hex(0xD32F2F));
             poly(cr, {{w / 2 - 4, 0}, {w / 2 + 4, 0}, {w / 2 + 2.5, 6}, {w / 2 - 2.5, 6}});
             fill(cr, hex(0x9A1F1F));
         }},
        {"Indian",
         [](cairo_t* cr, double w, double h) {
             hStripes(cr, w, h, {{0xFF9933, 1 / 3.0}, {0xFFFFFF, 1 / 3.0}, {0x138808, 1 / 3.0}});
             circle(cr, w / 2, h / 2, h / 6 - 1);
             stroke(cr, hex(0x000080), 1.4);
             for (int i = 0; i < 12; ++i) {
                 double a = i * kPi / 6;
                 segment(cr, w / 2, h / 2, w / 2 + (h / 6 - 1) * std::cos(a),
                         h / 2 + (h / 6 - 1) * std::sin(a), hex(0x000080), 0.7);
             }
         }},
        {"Nick",  // the winter suit: red, white fur, black belt and a gold buckle
         [](cairo_t* cr, double w, double h) {
             cairo_rectangle(cr, 0, 0, w, h);
             fill(cr, hex(0xD32F2F));
             // Discs every 7 points with a radius of 5 overlap into one scalloped edge of fur.
             for (double x = 0; x <= w; x += 7) {
                 circle(cr, x, h - 4, 5);
                 fill(cr, hex(0xFFFFFF));
             }
             cairo_rectangle(cr, 0, h / 2 - 6, w, 11);
             fill(cr, hex(0x1A1A1A));
             roundedRect(cr, w / 2 - 8, h / 2 - 8, 16, 15, 2);
             stroke(cr, hex(0xFFC83D), 3);
         }},
        {"plumber",  // overalls with two golden buttons on a red shirt
         [](cairo_t* cr, double w, double h) {
             cairo_rectangle(cr, 0, 0, w, h);
             fill(cr, hex(0xE53935));
             roundedRect(cr, w * 0.22, h * 0.3, w * 0.56, h * 0.75, 4);
             fill(cr, hex(0x2455C3));
             cairo_rectangle(cr, w * 0.22, 0, 8, h * 0.35);
             cairo_rectangle(cr, w * 0.78 - 8, 0, 8, h * 0.35);
             fill(cr, hex(0x2455C3));
             for (double x : {w * 0.22 + 4, w * 0.78 - 4}) {
                 circle(cr, x, h * 0.34, 3.2);
                 fill(cr, hex(0xFFD54F));
             }
         }},
        {"police",
         [](cairo_t* cr, double w, double h) {
             cairo_rectangle(cr, 0, 0, w, h);
             fill(cr, hex(0x1C2A4A));
             for (int i = 0; i < 9; ++i) {
                 cairo_rectangle(cr, i * w / 9, h - 9, w / 18, 9);
                 fill(cr, hex(0xFFFFFF));
             }
             star(cr, w / 2, h / 2 - 4, 17, hex(0xFFC83D));
             star(cr, w / 2, h / 2 - 4, 10, hex(0xE0A800));
         }},
        {"Scottish",
         [](cairo_t* cr, double w, double h) {
             cairo_rectangle(cr, 0, 0, w, h);
             fill(cr, hex(0x0065BD));
             segment(cr, 0, 0, w, h, hex(0xFFFFFF), 10);
             segment(cr, w, 0, 0, h, hex(0xFFFFFF), 10);
         }},
    };
}

// A flag as a small waving cloth with an outline: the flat picture is drawn column by column with
// a sine offset, lit and shaded with the wave's slope.
cairo_surface_t* drawFlag(const FlagArt& art) {
    const int W = 90, H = 70;
    // The 80 x 54 cloth starts at (5, 8). The wave can raise it by at most 5.8 points and lower it
    // by 3.2, so with outline and shadow it stays within the 70 pixels of height. A larger `amp`
    // needs a taller picture.
    const double fw = 80, fh = 54, amp = 3.2, x0 = 5, y0 = 8;
    cairo_surface_t* flat = newSurface(static_cast<int>(fw), static_cast<int>(fh));
    cairo_t* fc = cairo_create(flat);
    art.draw(fc, fw, fh);
    cairo_destroy(fc);
    // Vertical shift of the cloth at column x, negative meaning up: a little over one full wave,
    // plus a steady rise that reaches 2.56 points at the right edge.
    auto wave = [&](double x) { return amp * std::sin(x / fw * 2 * kPi * 1.1 + 0.4) - 0.8 * x / fw * amp; };
    // The cosine of the same phase, between -1 and 1. It gives the direction of the wave's slope
    // for the shading, without the steady rise.
    auto slope = [&](double x) { return std::cos(x / fw * 2 * kPi * 1.1 + 0.4); };

    cairo_surface_t* s = newSurface(W, H);
    cairo_t* cr = cairo_create(s);
    auto outlinePath = [&] {
        // The upper edge goes left to right and the lower one back again. Both use the same wave,
        // so the cloth keeps its height everywhere.
        cairo_move_to(cr, x0, y0 + wave(0));
        for (double x = 1; x <= fw; x += 1) cairo_line_to(cr, x0 + x, y0 + wave(x));
        for (double x = fw; x >= 0; x -= 1) cairo_line_to(cr, x0 + x, y0 + fh + wave(x));
        cairo_close_path(cr);
    };
    // drop shadow
    cairo_save(cr);
    cairo_translate(cr, 1.5, 2.5);
    outlinePath();
    cairo_restore(cr);
    // The shadow's path was built under the shifted matrix and keeps that place after the restore.
    cairo_set_source_rgba(cr, 0, 0, 0.1, 0.25);
    cairo_fill(cr);
    outlinePath();
    cairo_set_line_width(cr, 4.4);
    setColor(cr, hex(0x2A2A38));
    cairo_stroke(cr);
    for (int x = 0; x < static_cast<int>(fw); ++x) {
        cairo_save(cr);
        // Each step opens a window one pixel wide and paints the whole flat picture through it,
        // moved by the wave at the middle of the column. The restore closes the window for the
        // next column.
        cairo_rectangle(cr, x0 + x, 0, 1.0, H);
        cairo_clip(cr);
        cairo_set_source_surface(cr, flat, x0, y0 + wave(x + 0.5));
        cairo_paint(cr);
        double l = slope(x + 0.5);
        // Where the cloth runs downward to the right it is lightened by up to 18% white, and
        // elsewhere darkened by up to 22%.
        if (l > 0)
            cairo_set_source_rgba(cr, 1, 1, 1, 0.18 * l);
        else
            cairo_set_source_rgba(cr, 0, 0, 0.1, -0.22 * l);
        cairo_rectangle(cr, x0 + x, y0 + wave(x + 0.5), 1.0, fh);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The path is built anew because the earlier stroke consumed it. This thin light line softens
    // the inner side of the dark outline.
    outlinePath();
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(flat);
    return s;
}

// --- making every frame ---------------------------------------------------------------------------

struct Made {
    // Held by keep(), because the jobs started by parallel() add their frames from several
    // threads.
    std::mutex mutex;
    std::map<std::string, cairo_surface_t*> frames;  // every frame drawn here, one reference each
    void keep(const std::string& name, cairo_surface_t* s) {
        std::lock_guard<std::mutex> lock(mutex);
        // The extra reference keeps the picture alive after the maker has dropped its own, so
        // shadows and previews can still read it. The destructor gives it back.
        frames[name] = cairo_surface_reference(s);
    }
    cairo_surface_t* get(const std::string& name) const {
        auto it = frames.find(name);
        // A name that was not drawn stops the generator, which catches a wrong suffix or shadow
        // source at once.
        if (it == frames.end()) fail("figures", "no frame " + name);
        return it->second;
    }
    ~Made() {
        for (auto& [n, s] : frames) cairo_surface_destroy(s);
    }
};

void emit(Made& made, const std::string& sheet, const std::string& name, Drawing d) {
    // The context goes first, as it too holds on to the surface. The surface is then checked,
    // handed to the sheet and to `made`, and only then released. The Drawing must not be used
    // afterwards.
    cairo_destroy(d.cr);
    if (cairo_surface_status(d.surface) != CAIRO_STATUS_SUCCESS) fail(name, "drawing failed");
    addFrame(sheet, name, d.surface);
    made.keep(name, d.surface);
    cairo_surface_destroy(d.surface);
}

// The parts behind the trunk (the +x side arm and the kicking leg) are toned a little deeper.
double depthOf(Part p) { return p == ROLE_PART_RIGHT_HAND ? 0.14 : p == ROLE_PART_LEG_MOVE ? 0.08 : 0.0; }

// Draws the front player's and the keeper's frames of one skin, one for each part. Canvas, tint
// and name suffix are chosen by the same part number, so the suffix tables must follow the order
// of the Part values.
void makeSkin(Made& made, const std::string& skin) {
    const Look look = lookOf(skin);
    for (bool back : {false, true}) {
        const std::string sheet = back ? "skin/goal_skin" : "skin/foot_skin";
        const char* const* suffix = back ? kGoalSuffix : kFootSuffix;
        for (int p = 0; p < ROLE_PART_COUNT; ++p) {
            Part part = static_cast<Part>(p);
            Drawing d = begin(canvasOf(part, back));
            switch (part) {
                case ROLE_PART_HEAD:
                    drawHead(d.cr, look);
                    break;
                case ROLE_PART_BODY:
                    drawTrunk(d.cr, look);
                    break;
                case ROLE_PART_LEFT_HAND:
                    drawArm(d.cr, look, back);
                    break;
                case ROLE_PART_RIGHT_HAND:
                    // The flip comes after begin() has moved the origin, so the arm is mirrored
                    // about its own body. blob() shades in device space, so the mirrored arm is
                    // still lit from the top left.
                    cairo_scale(d.cr, -1, 1);
                    drawArm(d.cr, look, back);
                    break;
                case ROLE_PART_LEG_MOVE:
                    drawLeg(d.cr, look, true);
                    break;
                case ROLE_PART_LEG_NO_MOVE:
                    drawLeg(d.cr, look, false);
                    break;
                default:
                    break;
            }
            // Has to follow the drawing, since tint() only colours what is already there.
            if (depthOf(part) > 0) tint(d.cr, depthOf(part));
            emit(made, sheet, skin + suffix[p], d);
        }
    }
}

// Draws one country's home or away kit for both players. It follows makeSkin() step by step, with
// the cloth functions in place of the skin ones.
void makeKit(Made& made, int country, bool away) {
    const Kit kit = kitOf(country, away);
    for (bool back : {false, true}) {
        const std::string sheet = back ? "skin/goal_cloth" : "skin/foot_cloth";
        const char* const* suffix = back ? kGoalSuffix : kFootSuffix;
        // Part 0 is the head, which wears no cloth, so the count starts at 1.
        for (int p = 1; p < ROLE_PART_COUNT; ++p) {  // never the head
            Part part = static_cast<Part>(p);
            // The same canvas as the skin frame's, so a cloth frame laid on its skin frame at the
            // same anchor fits without an offset.
            Drawing d = begin(canvasOf(part, back));
            switch (part) {
                case ROLE_PART_BODY:
                    drawTrunkCloth(d.cr, kit, back);
                    break;
                case ROLE_PART_LEFT_HAND:
                    drawArmCloth(d.cr, kit, back);
                    break;
                case ROLE_PART_RIGHT_HAND:
                    cairo_scale(d.cr, -1, 1);
                    drawArmCloth(d.cr, kit, back);
                    break;
                case ROLE_PART_LEG_MOVE:
                    drawLegCloth(d.cr, kit, true);
                    break;
                case ROLE_PART_LEG_NO_MOVE:
                    drawLegCloth(d.cr, kit, false);
                    break;
                default:
                    break;
            }
            // The same depth as the skin below it; otherwise the sleeve and the hand of one arm
            // would differ in tone.
            if (depthOf(part) > 0) tint(d.cr, depthOf(part));
            emit(made, sheet, kit.name + suffix[p], d);
        }
    }
}

// Runs `n` jobs on the machine's cores.
void parallel(int n, const std::function<void(int)>& job) {
    // The shared counter gives each index to exactly one thread, and a thread that finishes early
    // simply takes the next. The order of the jobs is not fixed, so none may rely on another of
    // the same call.
    std::atomic<int> next{0};
    // hardware_concurrency() may return 0 when the number is unknown, and the outer max turns that
    // into one thread. At most 16 are used.
    unsigned cores = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < cores; ++t)
        threads.emplace_back([&] {
            for (int i = next++; i < n; i = next++) job(i);
        });
    // The call returns only when all jobs are done. The threads use local variables by reference,
    // so they must not outlive it.
    for (std::thread& t : threads) t.join();
}

// --- previews: standing figures composed from the frames at the game's anchors ----------------------

struct Placed {
    // How one part hangs on the trunk: the point (px, py) of the part is laid on the point (jx,
    // jy) of the trunk, and the part turns about it.
    Part part;
    double jx, jy;  // the joint on the trunk (trunk's centre as origin, points, y down)
    double px, py;  // the same joint in the part's own coordinates
    double angle;   // joint angle, counter-clockwise as the physics counts it
    int z;
};

// The red figure as it stands after spawning: head on the trunk, the front player's arms held 5
// degrees in, the keeper's raised; `kick` swings the kicking leg forward about its hip.
std::vector<Placed> standingPose(bool back, double kick) {
    // Half the trunk's size, so (w, h) is its lower front corner, where the kicking leg hangs, and
    // (-w, h) that of the other leg. The arms' vertical joints are left at 0 in the table and set
    // in the loop below.
    const double w = ROLE_BODY_HALF_WIDTH, h = ROLE_BODY_HALF_HEIGHT;
    const double headX = back ? 7 : 9;
    auto z = [](Part part) { return ROLE_PART_SHAPES[part].z; };
    std::vector<Placed> pose = {
        {ROLE_PART_RIGHT_HAND, w, 0, -8, 0, 0, z(ROLE_PART_RIGHT_HAND)},
        {ROLE_PART_LEG_MOVE, w, h, 0, 0, kick, z(ROLE_PART_LEG_MOVE)},
        {ROLE_PART_LEG_NO_MOVE, -w, h, 0, 0, 0, z(ROLE_PART_LEG_NO_MOVE)},
        {ROLE_PART_BODY, 0, 0, 0, 0, 0, z(ROLE_PART_BODY)},
        {ROLE_PART_HEAD, headX, -h, 0, ROLE_HEAD_HALF_HEIGHT, 0, z(ROLE_PART_HEAD)},
        {ROLE_PART_LEFT_HAND, -w, 0, 8, 0, 0, z(ROLE_PART_LEFT_HAND)},
    };
    for (Placed& p : pose) {
        // Only the arms differ between the two poses. A front player's arm hangs from its upper
        // end at the trunk's top corner; a keeper's is held by its lower end, so the same picture
        // box points up.
        if (p.part != ROLE_PART_LEFT_HAND && p.part != ROLE_PART_RIGHT_HAND) continue;
        p.jy = back ? -5 : -h;  // shoulders 15 points below the top corners for keepers
        p.py = back ? ROLE_ARM_HALF_HEIGHT : -ROLE_ARM_HALF_HEIGHT;
        if (!back) p.angle = p.part == ROLE_PART_LEFT_HAND ? rad(5) : rad(-5);
    }
    return pose;
}

void drawFigure(cairo_t* cr, const Made& made, const std::string& skin, const std::string& country, bool back,
                double groundY, bool withShadow, double kick = 0) {
    const char* const* suffix = back ? kGoalSuffix : kFootSuffix;
    auto pose = standingPose(back, kick);
    // Lower z is painted first, so the parts behind the trunk are covered by it.
    std::sort(pose.begin(), pose.end(), [](const Placed& a, const Placed& b) { return a.z < b.z; });
    auto place = [&](const Placed& p, cairo_surface_t* s, bool mirrored) {
        Canvas c = canvasOf(p.part, back);
        cairo_save(cr);
        if (mirrored) {  // shadows are the figure mirrored in the ground line
            // Together these two calls map y to 2 * groundY - y. With the ground 83.4 points below
            // the trunk's centre, a sole at 83.4 stays in place and the centre itself goes to
            // 166.8.
            cairo_translate(cr, 0, 2 * groundY);
            cairo_scale(cr, 1, -1);
        }
        cairo_translate(cr, p.jx, p.jy);
        // The sign is turned because Cairo's angles run clockwise with y down, while the pose
        // counts counter-clockwise.
        cairo_rotate(cr, -p.angle);
        cairo_translate(cr, -p.px, -p.py);
        // Shifting the picture by its origin lays the canvas's marked point on the body's origin,
        // the reverse of what begin() did.
        cairo_set_source_surface(cr, s, -c.ox, -c.oy);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    // The shadows of the whole figure go down before any of its parts, so that none falls on the
    // figure itself.
    if (withShadow)
        for (const Placed& p : pose) place(p, made.get(ShadowNameOf(skin + suffix[p.part])), true);
    for (const Placed& p : pose) {
        // Skin and cloth are laid part by part, not layer by layer. The near arm therefore covers
        // the shirt, and the trunk's cloth covers the far arm. The head has no cloth frame to look
        // up.
        place(p, made.get(skin + suffix[p.part]), false);
        if (p.part != ROLE_PART_HEAD) place(p, made.get(country + suffix[p.part]), false);
    }
}

void writePreviewPng(const std::string& name, cairo_surface_t* s) {
    std::string dir = output().previewDir + "/figures";
    // Does nothing if the folder is there already, so each preview can call it.
    std::filesystem::create_directories(dir);
    if (cairo_surface_write_to_png(s, (dir + "/" + name).c_str()) != CAIRO_STATUS_SUCCESS)
        fail(name, "cannot write preview");
}

// Pairs of every skin on a strip of pitch, and every kit on one skin, at real size and doubled.
void writePreviews(const Made& made) {
    const double ground = 190;  // the soles rest on the rocker about 1.4 points above sole level
    const double soleY = ground - 1.4;
    // The trunk's centre stands above the soles by half a trunk (20) and a leg (62). With the
    // ground at 190 that is 190 - 1.4 - 82 = 106.6.
    const double trunkY = soleY - 20 - 62;
    // One picture per row of figures, small enough to look at whole.
    auto sheet = [&](const std::string& file, int count, int perRow, double scale,
                     const std::function<std::pair<std::string, std::string>(int)>& who,
                     bool withKick = false) {
        const double cellW = withKick ? 230 : 150, cellH = 260;
        // Counts rows until the figures run out. Seven figures at five per row give two pictures,
        // the second with two cells.
        for (int row = 0; row * perRow < count; ++row) {
            int n = std::min(perRow, count - row * perRow);
            // Each picture is as wide as its own row: five cells of 150 at scale 2 make 1500 x 520
            // pixels.
            cairo_surface_t* s = cairo_image_surface_create(
                CAIRO_FORMAT_ARGB32, static_cast<int>(n * cellW * scale), static_cast<int>(cellH * scale));
            cairo_t* cr = cairo_create(s);
            cairo_scale(cr, scale, scale);
            for (int j = 0; j < n; ++j) {
                double ox = j * cellW;
                cairo_rectangle(cr, ox, 0, cellW, ground);
                setColor(cr, hex(0x8FD3F5));
                cairo_fill(cr);
                cairo_rectangle(cr, ox, ground, cellW, cellH - ground);
                setColor(cr, hex(0x4CAF50));
                cairo_fill(cr);
                auto [skin, country] = who(row * perRow + j);
                cairo_save(cr);
                cairo_translate(cr, ox + 40, trunkY);
                // The ground is passed relative to the trunk, because the context has been moved
                // there. Here that is 83.4.
                drawFigure(cr, made, skin, country, true, ground - trunkY, true);
                cairo_restore(cr);
                cairo_save(cr);
                cairo_translate(cr, ox + 105, trunkY);
                drawFigure(cr, made, skin, country, false, ground - trunkY, true);
                cairo_restore(cr);
                // The third figure shows the kick. It stands 20 points higher and has no shadow,
                // and its cell is 230 wide to make room for the leg swung forward by 70 degrees.
                if (withKick) {
                    cairo_save(cr);
                    cairo_translate(cr, ox + 165, trunkY - 20);
                    drawFigure(cr, made, skin, country, false, ground - trunkY + 20, false, rad(70));
                    cairo_restore(cr);
                }
                cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
                cairo_set_font_size(cr, 9);
                cairo_move_to(cr, ox + 4, cellH - 6);
                setColor(cr, hex(0xFFFFFF));
                cairo_show_text(cr, (skin + " / " + country).c_str());
            }
            cairo_destroy(cr);
            writePreviewPng(file + "_" + std::to_string(row) + ".png", s);
            cairo_surface_destroy(s);
        }
    };
    // The countries are reused in turn, so each skin gets a kit even if there are more skins than
    // countries.
    sheet("skins", SKIN_COUNT, 5, 2, [](int i) {
        return std::pair<std::string, std::string>{SKIN_NAMES[i], COUNTRY_NAMES[i % COUNTRY_COUNT]};
    });
    // Each country at home and away, side by side.
    sheet("kits", COUNTRY_COUNT * 2, 4, 2, [](int i) {
        return std::pair<std::string, std::string>{
            SKIN_NAMES[(i / 2 * 7) % SKIN_COUNT],
            std::string(COUNTRY_NAMES[i / 2]) + (i % 2 ? AWAY_KIT_SUFFIX : "")};
    });
    // A 1136 x 640 frame at real size: both teams on their spawn points, the blue team mirrored,
    // the ground line 190 points above the bottom edge.
    {
        const double W = 1136, H = 640, groundLine = H - 190;
        cairo_surface_t* s =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(W), static_cast<int>(H));
        cairo_t* cr = cairo_create(s);
        cairo_rectangle(cr, 0, 0, W, groundLine);
        setColor(cr, hex(0x8FD3F5));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, groundLine, W, H - groundLine);
        setColor(cr, hex(0x4CAF50));
        cairo_fill(cr);
        // The height of the trunk's centre, worked out as for the strips: 450 - 83.4 = 366.6.
        const double trunk = groundLine - 1.4 - 82;
        struct Spot {
            double x;
            bool back, blue;
            const char *skin, *country;
        };
        // The names must be existing skins and countries, because drawFigure() looks up their
        // frames and a wrong one stops the generator.
        for (const Spot& p :
             {Spot{240, true, false, "110zombies", "Brazil"}, Spot{380, false, false, "101white", "Brazil"},
              Spot{W - 380, false, true, "robot", "England"},
              Spot{W - 240, true, true, "154black", "England"}}) {
            cairo_save(cr);
            cairo_translate(cr, p.x, trunk);
            // The blue team is flipped about its own spot, so it faces left with the same frames.
            if (p.blue) cairo_scale(cr, -1, 1);
            drawFigure(cr, made, p.skin, p.country, p.back, groundLine - trunk, true);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        writePreviewPng("match_1x.png", s);
        cairo_surface_destroy(s);
    }
    // One picture for each skin, holding a single cell with the kick at four times the size, 920 x
    // 1040 pixels. sheet() adds the row number, so the names end in "_0.png".
    for (int i = 0; i < SKIN_COUNT; ++i)
        sheet(
            std::string("closeup_") + SKIN_NAMES[i], 1, 1, 4,
            [i](int) {
                return std::pair<std::string, std::string>{SKIN_NAMES[i],
                                                           COUNTRY_NAMES[(i * 5) % COUNTRY_COUNT]};
            },
            true);
}

}  // namespace

// Works in stages that depend on each other: skins and kits first, then the shadows made from
// finished skin frames, then the flags, and last the previews, which read all the figure frames.
// `made` holds the figure frames between the stages and drops them at the end.
void makeFigures() {
    Made made;
    // One run of job numbers covers both kinds: those below SKIN_COUNT are skins, and the rest are
    // countries, each drawing its home and away kit.
    parallel(SKIN_COUNT + COUNTRY_COUNT, [&](int i) {
        if (i < SKIN_COUNT)
            makeSkin(made, SKIN_NAMES[i]);
        else
            for (bool away : {false, true}) makeKit(made, i - SKIN_COUNT, away);
    });

    // Shadows under the names the match derives from each bound picture. Each one is the blurred
    // silhouette of the first skin whose part leads to it, so the plain bodies shape most of them.
    std::map<std::string, std::string> shadowSource;
    for (const char* skin : SKIN_NAMES)
        for (const char* const* suffix : {kFootSuffix, kGoalSuffix})
            for (int p = 0; p < ROLE_PART_COUNT; ++p) {
                std::string image = std::string(skin) + suffix[p];
                // Several skins can lead to the same shadow name, in which case they share one
                // frame.
                std::string shadow = ShadowNameOf(image);
                if (shadow.empty()) fail(image, "has no shadow name");
                // emplace() leaves an existing entry alone, whereas an assignment would let the
                // last skin win. The plain loop keeps the choice the same in every build, which
                // the threads' order would not.
                shadowSource.emplace(shadow, image);
            }
    // Copied into a vector because the jobs pick their work by number.
    std::vector<std::pair<std::string, std::string>> shadows(shadowSource.begin(), shadowSource.end());
    parallel(static_cast<int>(shadows.size()), [&](int i) {
        cairo_surface_t* s = shadowOf(made.get(shadows[i].second));
        addFrame("skin/shadow", shadows[i].first, s);
        made.keep(shadows[i].first, s);
        cairo_surface_destroy(s);
    });

    // Flags: pictures under their own names (found through the "res" search path) and the same
    // pictures as frames of a sheet for the screens that place flags from sheets.
    std::vector<FlagArt> flags = flagArts();
    // Flags and countries are paired by index alone, so the count is checked before the loop reads
    // both lists.
    if (static_cast<int>(flags.size()) != COUNTRY_COUNT) fail("flags", "one flag per country");
    for (int i = 0; i < COUNTRY_COUNT; ++i) {
        const std::string name = COUNTRY_FLAG_IMAGES[i];
        // Catches a flag listed in the wrong row, which would otherwise give a country another
        // one's flag without any error.
        if (name != std::string("images_res/") + flags[i].file + ".png")
            fail(name, "flag table out of order");
        cairo_surface_t* s = drawFlag(flags[i]);
        // One surface serves both the single picture and the sheet frame, and this function's
        // reference is dropped only after both calls.
        writePicture("res/" + name, s);
        addFrame("res/flags", name, s);
        cairo_surface_destroy(s);
    }

    // The previews come last because they are composed from the frames kept in `made`. An empty
    // folder name skips them.
    if (!output().previewDir.empty()) writePreviews(made);
}

}  // namespace gen
