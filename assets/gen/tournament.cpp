// The tournament screens: the tier cards, the cups and their glows, the bracket boards with their
// lines, the slots, the buttons, the coin and the locked-tier popup (sheets "csb/tournament_1"
// and "csb/tournament_2"), and the two bracket layouts, written from the same geometry the game
// reads (Classes/View/TournamentLayout.h) so that the drawn lines meet the slots.
#include <cmath>
#include <sstream>
#include <string>

#include "Classes/View/TournamentLayout.h"
#include "assets/gen/Ui.h"

namespace gen {
namespace {

using namespace tournament_layout;

// Every small picture goes to the first sheet and the two full-size boards to the second.
// bracketLayout writes both paths again as literals in its "sheets" list, so a renamed sheet must
// be changed there too.
const std::string kSheet = "csb/tournament_1";
const std::string kBoardSheet = "csb/tournament_2";

// The first three are the metals of the tiers, in the order makeTournament puts them into its
// array. kGold also colours the card rim, the padlock, the last slot and the prize board, so
// changing it reaches well beyond the third cup.
const RGB kBronze = hex(0xD08A45), kSilver = hex(0xC9D3DE), kGold = hex(0xFFC72C);
const RGB kCardBlue = hex(0x2C6FD6), kGreen = hex(0x34C759), kRed = hex(0xE5484D);

// Takes over the surface: it is released here once addFrame has had it, so callers pass a freshly
// made picture and must not use it again.
void add(const std::string& sheet, const std::string& frame, cairo_surface_t* s) {
    addFrame(sheet, frame, s);
    cairo_surface_destroy(s);
}

// A metal gradient across a shape: dark rim, bright band left of centre, deep right side.
cairo_pattern_t* metal(RGB c, double x0, double x1) {
    // Both ends of the gradient have y = 0, so the colour changes only from left to right. The
    // caller owns the returned pattern and has to destroy it.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    const RGB hi = lighter(c, 0.6), mid = c, lo = darker(c, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, lo.r, lo.g, lo.b);
    cairo_pattern_add_color_stop_rgb(p, 0.3, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    return p;
}

// Expects the shape to be the current path already. The fill keeps that path so that the outline
// can follow the same edge, and the stroke then uses it up. x0 and x1 should be the shape's left
// and right edges, or the bright band lands off its place.
void fillMetal(cairo_t* cr, RGB c, double x0, double x1, double outline = 3) {
    cairo_pattern_t* p = metal(c, x0, x1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source, so the pattern can be dropped here,
    // before setColor replaces it.
    cairo_pattern_destroy(p);
    setColor(cr, darker(c, 0.45));
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A trophy: bowl with two handles, stem, two-step base and a star on the bowl, in (w x h).
void drawCup(cairo_t* cr, double w, double h, RGB c) {
    // All measures are fractions of the box, so one drawing serves any size. For the 130 x 150
    // picture, h arrives as 144: the bowl is 80.6 wide and 72 high and starts 8.64 below the top.
    const double cx = w / 2, top = h * 0.06, bowlH = h * 0.5, bowlW = w * 0.62;
    cairo_set_line_width(cr, w * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The handles come first because each ring is centred on a side edge of the bowl; the bowl
    // painted afterwards hides the inner half and leaves only the outer loop.
    for (int side : {-1, 1}) {  // handles: thick rings behind the bowl
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * bowlW * 0.5, top + bowlH * 0.32, w * 0.15, 0, 2 * kPi);
        setColor(cr, darker(c, 0.45));
        // The same ring is stroked twice, wide and dark, then at half the width in the metal
        // colour. At w = 130 that is 13 and 6.5, which leaves a dark border of 3.25 on either
        // side.
        cairo_set_line_width(cr, w * 0.1);
        cairo_stroke_preserve(cr);
        setColor(cr, c);
        cairo_set_line_width(cr, w * 0.05);
        cairo_stroke(cr);
    }
    // Bowl and stem are one outline: along the rim, down the right wall, round the foot of the
    // stem and back up the mirrored left wall. Keep the two curves mirrored when changing one.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - bowlW / 2, top);
    cairo_line_to(cr, cx + bowlW / 2, top);
    cairo_curve_to(cr, cx + bowlW / 2, top + bowlH * 0.8, cx + bowlW * 0.2, top + bowlH, cx + w * 0.06,
                   top + bowlH * 1.02);
    cairo_line_to(cr, cx + w * 0.05, h * 0.74);
    cairo_line_to(cr, cx - w * 0.05, h * 0.74);
    cairo_line_to(cr, cx - w * 0.06, top + bowlH * 1.02);
    cairo_curve_to(cr, cx - bowlW * 0.2, top + bowlH, cx - bowlW / 2, top + bowlH * 0.8, cx - bowlW / 2, top);
    cairo_close_path(cr);
    fillMetal(cr, c, cx - bowlW / 2, cx + bowlW / 2);
    // Each part of the base overlaps the one above it and is painted later, which hides the joins:
    // the stem ends at 0.74 h, the upper step covers 0.72 to 0.80, and the lower step starts at
    // 0.79.
    roundedRect(cr, cx - w * 0.2, h * 0.72, w * 0.4, h * 0.08, 4);
    fillMetal(cr, c, cx - w * 0.2, cx + w * 0.2);
    roundedRect(cr, cx - w * 0.3, h * 0.79, w * 0.6, h * 0.16, 6);
    fillMetal(cr, darker(c, 0.8), cx - w * 0.3, cx + w * 0.3);
    roundedRect(cr, cx - w * 0.16, h * 0.83, w * 0.32, h * 0.07, 3);  // the name plate
    setColor(cr, lighter(c, 0.5), 0.8);
    cairo_fill(cr);
    starPath(cr, cx, top + bowlH * 0.2, 5, w * 0.12, w * 0.05);
    setColor(cr, hex(0xFFFFFF), 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, darker(c, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // rim of the bowl and a shine
    cairo_new_path(cr);
    cairo_move_to(cr, cx - bowlW / 2 + 3, top + 2);
    cairo_line_to(cr, cx + bowlW / 2 - 3, top + 2);
    setColor(cr, lighter(c, 0.8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - bowlW * 0.32, top + bowlH * 0.15);
    cairo_curve_to(cr, cx - bowlW * 0.32, top + bowlH * 0.55, cx - bowlW * 0.18, top + bowlH * 0.8,
                   cx - w * 0.06, top + bowlH * 0.9);
    setColor(cr, hex(0xFFFFFF), 0.45);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// The cup is drawn 6 points shorter than the picture, so that its shadow, dropped by 4 and
// blurred, has room below the base.
cairo_surface_t* cupPicture(int w, int h, RGB c) {
    return withShadow(w, h, 4, [&](cairo_t* cr) { drawCup(cr, w, h - 6, c); });
}

// A ray burst behind a cup: six-fold, so a turn of 60 degrees loops without a jump.
cairo_surface_t* glowPicture(int size, RGB c) {
    cairo_surface_t* s = newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    const double r = size / 2.0;
    // The gradient is fully transparent at radius r, which is where the rays end, so the burst
    // fades out without a visible edge inside its square picture.
    cairo_pattern_t* halo = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgba(halo, 0.35, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(halo, 1, c.r, c.g, c.b, 0);
    // Twelve wedges, one every 30 degrees and each 12 degrees wide (kPi / 30 to either side of its
    // axis). The picture therefore matches itself after any multiple of 30 degrees, and the
    // 60-degree turn in the layout's timeline ends on the same image as it began.
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * kPi / 6 - kPi / 30, a1 = i * kPi / 6 + kPi / 30;
        cairo_move_to(cr, r, r);
        cairo_arc(cr, r, r, r, a0, a1);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    // A disc over the middle uses the same gradient again. Where it lies over the rays the two
    // translucent layers add up, so the core is brighter and the gaps between the rays close near
    // the centre.
    cairo_arc(cr, r, r, r * 0.42, 0, 2 * kPi);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_destroy(cr);
    return s;
}

// The face of a tier card: a blue panel with a gold rim and a lit top; locked: grey with a lock.
cairo_surface_t* cardPicture(int w, int h, bool locked) {
    return withShadow(w, h, 6, [&](cairo_t* cr) {
        const RGB rim = locked ? hex(0x8A8F99) : kGold, face = locked ? hex(0x6B7280) : kCardBlue;
        // Three nested panels make the frame: a dark edge 4 wide, a rim 8 wide, then the face. At
        // 300 x 430 the outermost runs from 4 to 418 down the picture, and the 12 points left
        // below it are for the shadow.
        roundedRect(cr, 6, 4, w - 12, h - 16, 28);
        setColor(cr, darker(rim, 0.55));
        cairo_fill(cr);
        roundedRect(cr, 10, 8, w - 20, h - 24, 25);
        setColor(cr, rim);
        cairo_fill(cr);
        roundedRect(cr, 18, 16, w - 36, h - 40, 19);
        // The gradient's ends are the top and bottom edges of the face, 16 and h - 24; change them
        // together with the inset of the rectangle above.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 16, 0, h - 24);
        const RGB top = lighter(face, 0.3), bottom = darker(face, 0.6);
        cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // A soft spotlight behind where the cup stands.
        cairo_pattern_t* spot =
            cairo_pattern_create_radial(w / 2.0, h * 0.36, 0, w / 2.0, h * 0.36, w * 0.45);
        cairo_pattern_add_color_stop_rgba(spot, 0, 1, 1, 1, locked ? 0.12 : 0.28);
        cairo_pattern_add_color_stop_rgba(spot, 1, 1, 1, 1, 0);
        // The light is painted through the same rectangle as the face, so its circle, 0.45 w in
        // radius, cannot spill over the rim.
        cairo_set_source(cr, spot);
        roundedRect(cr, 18, 16, w - 36, h - 40, 19);
        cairo_fill(cr);
        cairo_pattern_destroy(spot);
        // The lower band where the fee stands.
        roundedRect(cr, 30, h - 112, w - 60, 62, 14);
        // The band is placed from the bottom edge: on a card 430 high it runs from 318 to 380.
        // Text laid over it has to follow if the card's height changes.
        setColor(cr, hex(0x000000), 0.25);
        cairo_fill(cr);
        if (locked) {  // a padlock beside the cup, clear of the prize line above it
            // The padlock is in fixed points and does not scale with the card. Its shackle is
            // drawn first and ends at y + 22, two points below the top of the body at y + 20, so
            // the body covers both open ends.
            const double x = 30, y = 123;
            cairo_new_path(cr);
            // With y pointing down, the arc from kPi to 2 * kPi is the upper half of the circle.
            cairo_arc(cr, x + 22, y + 22, 13, kPi, 2 * kPi);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 11);
            cairo_stroke_preserve(cr);
            setColor(cr, hex(0xD9DEE6));
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            roundedRect(cr, x, y + 20, 44, 36, 7);
            fillShaded(cr, kGold, 3);
            // fillCircle sets no colour of its own, so the keyhole takes whatever source is
            // current after fillShaded.
            fillCircle(cr, x + 22, y + 36, 4);
        }
    });
}

cairo_surface_t* slotPicture(int w, int h, bool final) {
    return withShadow(w, h, 3, [&](cairo_t* cr) {
        // The box stops 6 points above the bottom of the picture to leave room for the shadow. So
        // w and h are the size of the whole frame, not of the visible box.
        roundedRect(cr, 3, 3, w - 6, h - 9, 12);
        setColor(cr, final ? darker(kGold, 0.5) : hex(0x0B1A3A), 0.9);
        cairo_fill_preserve(cr);
        setColor(cr, final ? kGold : hex(0x7FB2FF));
        cairo_set_line_width(cr, final ? 4 : 3);
        cairo_stroke(cr);
        // A faint sheen over roughly the upper third, inset far enough to stay clear of the border
        // line.
        roundedRect(cr, 9, 8, w - 18, (h - 9) * 0.35, 7);
        setColor(cr, hex(0xFFFFFF), 0.08);
        cairo_fill(cr);
    });
}

// The person's highlight: a glowing yellow frame round a flag.
cairo_surface_t* markerPicture(int w, int h) {
    // Drawn in two stages: a broad soft frame that is blurred, then a thin sharp one on the same
    // rectangle, since blurring everything at once would lose the crisp edge.
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    roundedRect(cr, 6, 6, w - 12, h - 12, 12);
    setColor(cr, kYellow, 0.45);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFFF3A0));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The context is finished before blur works on the surface, and a new one is opened for the
    // sharp line.
    cairo_destroy(cr);
    blur(s, 1);
    cr = cairo_create(s);
    roundedRect(cr, 6, 6, w - 12, h - 12, 12);
    setColor(cr, hex(0xFFE14D));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

// The coin sits one point above the middle and fills 0.84 of the picture. At 64 its radius is
// 26.88, which leaves about 4 points above it and 6 below for the shadow.
cairo_surface_t* coinPicture(int size) {
    return withShadow(size, size, 2,
                      [&](cairo_t* cr) { drawCoin(cr, size / 2.0, size / 2.0 - 1, size * 0.42); });
}

// A bevelled pill with a coin at its left end: the balance bar.
cairo_surface_t* coinBar(int w, int h) {
    return withShadow(w, h, 3, [&](cairo_t* cr) {
        // The corner radius is half the bar's height, which turns the ends into half circles: a
        // picture 62 high gives a bar of 50 with radius 25.
        roundedRect(cr, 4, 5, w - 8, h - 12, (h - 12) / 2.0);
        setColor(cr, hex(0x0B1A3A), 0.85);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x7FB2FF));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // At h = 62 the coin has a radius of 24.8, so it fills the height of the bar at its
        // rounded end. The layout puts the amount at x = 112 and the plus button at x = 208 on
        // this 230-wide picture; a new width means moving both.
        drawCoin(cr, h / 2.0, h / 2.0 - 1, h * 0.4);
    });
}

// A ribbon with folded ends for the screen's title.
cairo_surface_t* ribbon(int w, int h, RGB c) {
    return withShadow(w, h, 4, [&](cairo_t* cr) {
        // The tails hang 14 points lower than the front band and are drawn first, so the band
        // covers their inner ends. For 470 x 100 the band spans 32 to 438 across, while the left
        // tail runs from 8 to 48.
        const double m = 8, fold = 40, band = h - 26;
        for (int side : {-1, 1}) {
            const double x = side < 0 ? m : w - m;
            cairo_move_to(cr, x, 20);
            // side * -fold points inwards on both sides: from x = 8 to 48 on the left, and from
            // 462 to 422 on the right. The last point of the tail, 0.45 of the way in, cuts the
            // notch.
            cairo_line_to(cr, x + side * -fold, 20);
            cairo_line_to(cr, x + side * -fold, 20 + band);
            cairo_line_to(cr, x, 20 + band);
            cairo_line_to(cr, x + side * -fold * 0.45, 20 + band / 2);
            cairo_close_path(cr);
            fillShaded(cr, darker(c, 0.7), 3);
        }
        cairo_rectangle(cr, m + fold * 0.6, 6, w - 2 * m - fold * 1.2, band);
        fillShaded(cr, c, 3);
    });
}

// A plain bevelled button (its title is drawn by the game): the prize button carries a coin at
// its right end, after the title's trailing blanks.
cairo_surface_t* prizeButton(int w, int h, bool pressed) {
    return withShadow(w, h, 4, [&](cairo_t* cr) {
        // A pressed face and its coin both move down by one point, so the coin stays fixed to the
        // button.
        const double off = pressed ? 1 : 0;
        bevelButton(cr, 4, 3 + off, w - 8, h - 10, (h - 10) * 0.42, hex(0xF5A623), pressed);
        // The coin is centred by the same formula that textButton uses for its label: bevelButton
        // gets a height of h - 10 and makes its face 7 less, hence (h - 17) / 2. At 96 that is y =
        // 42.5 when not pressed.
        drawCoin(cr, w - 58, 3 + off + (h - 17) / 2.0, h * 0.26);
    });
}

// The bracket's lines for `teams` entrants: from every slot up to the next row, then across to
// the slot of the winner; drawn on the whole design area, y up as in the game.
cairo_surface_t* boardPicture(int teams) {
    // The same size as the layout's panel, where the picture is placed by its lower left corner,
    // so one pixel here is one design point there. Rows are turned over with H - rowY because
    // cairo's y points down.
    const int W = 1136, H = 640;
    cairo_surface_t* s = newSurface(W, H);
    cairo_t* cr = cairo_create(s);
    // Rows of slots including the last single one: 4, 2, 1 gives three and 8, 4, 2, 1 gives four.
    // bracketLayout repeats this rule and the two must agree; any count other than 4 is treated as
    // 8.
    const int tiers = teams == 4 ? 3 : 4;
    // A dark board under the bracket.
    const double left = slotX(teams, 0, 0) - 80, right = slotX(teams, 0, teams - 1) + 80;
    const double bottom = H - (rowY(teams, 0) - 62), top = H - (rowY(teams, tiers - 1) + CUP_Y_OFFSET + 80);
    roundedRect(cr, left, top, right - left, bottom - top, 30);
    setColor(cr, hex(0x061230), 0.55);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x7FB2FF), 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // All the lines go down in dark first and only then in the light colour. Finishing line by
    // line would let the dark border of a later one cut across a light one where they meet.
    for (int pass = 0; pass < 2; ++pass) {
        for (int t = 0; t + 1 < tiers; ++t) {
            // Each row has half the slots of the row before: teams >> t gives 8, 4, 2, 1. The
            // outer loop stops before the last row, which has no row to lead to.
            for (int i = 0; i < (teams >> t); ++i) {
                const double x = slotX(teams, t, i), y = H - rowY(teams, t);
                // Neighbouring slots share a target through i / 2: slots 0 and 1 lead to slot 0,
                // slots 2 and 3 to slot 1.
                const double nx = slotX(teams, t + 1, i / 2), ny = H - rowY(teams, t + 1);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, ny);
                cairo_line_to(cr, nx, ny);
            }
        }
        // The champion's slot reaches up to the cup.
        const double fx = slotX(teams, tiers - 1, 0), fy = H - rowY(teams, tiers - 1);
        cairo_move_to(cr, fx, fy);
        // Subtracting moves up here, so the line ends 40 points below the place where the layout
        // sets the cup.
        cairo_line_to(cr, fx, fy - CUP_Y_OFFSET + 40);
        if (pass == 0) {
            setColor(cr, kInk, 0.9);
            cairo_set_line_width(cr, 11);
        } else {
            setColor(cr, hex(0xE8F1FF));
            cairo_set_line_width(cr, 5);
        }
        // The whole pass is one path and one stroke, so places where the translucent dark lines
        // overlap do not come out darker.
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    return s;
}

// --- the bracket layouts -----------------------------------------------------------------------

std::string num(double v) {
    // A stream drops trailing zeros, so 170.0 is written as 170 and 88.5 stays 88.5, where
    // std::to_string would write 170.000000.
    std::ostringstream o;
    o << v;
    return o.str();
}
std::string pos(double x, double y) { return "[" + num(x) + ", " + num(y) + "]"; }
std::string frame(const std::string& name) { return "{ \"file\": \"" + name + "\", \"res\": \"frame\" }"; }

// Returns one JSON object without a trailing comma; the caller adds the separator. The string is
// pasted in without escaping, so it must not contain quotes or backslashes, and the colour is
// passed as ready JSON text.
std::string text(int tag, double x, double y, const std::string& s, int size,
                 const std::string& colour = "[255, 255, 255]") {
    return "{ \"type\": \"Text\", \"tag\": " + std::to_string(tag) + ", \"position\": " + pos(x, y) +
           ", \"text\": \"" + s + "\", \"fontSize\": " + std::to_string(size) + ", \"textColor\": " + colour +
           ", \"outline\": { \"color\": [12, 24, 60, 255], \"size\": 3 } }";
}

// The JSON is put together by hand, so commas depend on order: the last child of a list goes
// without one. The actionTag numbers tie nodes to timeline tracks: 10 the board, 11 Back, 12 the
// buttons, 15 the balance, 20 the glow, 21 the cup and 30 the flying coin. A node given a new
// number loses its motion unless its track changes too.
std::string bracketLayout(int teams) {
    const int tiers = teams == 4 ? 3 : 4;
    std::ostringstream o;
    o << "{\n  \"format\": \"bootbrawl-layout\",\n  \"version\": 1,\n"
      << "  \"sheets\": [ { \"plist\": \"csb/tournament_1.plist\", \"texture\": \"csb/tournament_1.png\" },\n"
      << "              { \"plist\": \"csb/tournament_2.plist\", \"texture\": \"csb/tournament_2.png\" } ],\n"
      << "  \"root\": { \"type\": \"Node\", \"name\": \"bracket\", \"size\": [1136, 640], \"children\": [\n";
    // The board: lines, slots (hidden until the bracket fills them), the cup, its glow, prizes.
    o << "    { \"type\": \"Node\", \"tag\": " << PANEL << ", \"actionTag\": 10, \"children\": [\n"
      << "      { \"type\": \"Panel\", \"tag\": " << PANEL_NODE
      << ", \"size\": [1136, 640], \"children\": [\n"
      << "        { \"type\": \"Sprite\", \"anchor\": [0, 0], \"image\": "
      << frame("images_res/T_board_" + std::to_string(teams) + ".png") << " },\n";
    // The same expressions as in boardPicture place the cup, which keeps it at the end of the
    // champion's line.
    const double cupX = slotX(teams, tiers - 1, 0), cupY = rowY(teams, tiers - 1) + CUP_Y_OFFSET;
    // The glow is listed ahead of the cup so that it lies behind it, and both share one position.
    // The first pictures of the arrays, the bronze ones, stand here as the starting images.
    o << "        { \"type\": \"Sprite\", \"tag\": " << CUP_GLOW
      << ", \"actionTag\": 20, \"position\": " << pos(cupX, cupY)
      << ", \"image\": " << frame(CUP_GLOW_PICTURES[0]) << ", \"blend\": \"additive\" },\n"
      << "        { \"type\": \"Sprite\", \"tag\": " << CUP
      << ", \"actionTag\": 21, \"position\": " << pos(cupX, cupY) << ", \"image\": " << frame(CUP_PICTURES[0])
      << " },\n";
    // Writes 7 slots for 4 teams and 15 for 8, all hidden at first. Their centres are the corner
    // points of the lines in boardPicture, and the last row alone gets the larger gold picture.
    for (int t = 0; t < tiers; ++t)
        for (int i = 0; i < (teams >> t); ++i)
            o << "        { \"type\": \"Sprite\", \"tag\": " << slotTag(t, i)
              << ", \"visible\": false, \"zOrder\": 2, \"position\": "
              << pos(slotX(teams, t, i), rowY(teams, t))
              << ", \"image\": " << frame(t == tiers - 1 ? FINAL_SLOT_PICTURE : SLOT_PICTURE) << " },\n";
    // The prize board at the top left, under the back button.
    o << "        { \"type\": \"Sprite\", \"position\": [170, 440], \"image\": "
      << frame("images_res/T_prize_board.png") << " },\n";
    // Two labels are moved down by 18 to sit better in the same board: they stand at 444 and 406,
    // three at 462, 424 and 386. Their tags run on from PRIZE_LABEL, so up to three numbers in a
    // row are taken.
    const int labels = teams == 4 ? 2 : 3;
    for (int i = 0; i < labels; ++i)
        o << "        " << text(PRIZE_LABEL + i, 170, 462 - 38 * i - (labels == 2 ? 18 : 0), "", 24) << ",\n";
    o << "        " << text(-1, 170, 504, "PRIZES", 24, "[255, 214, 64]") << "\n";
    o << "      ] }\n    ] },\n";
    // Back, Play and Prize, the balance, the coin of the prize flight.
    o << "    { \"type\": \"Node\", \"tag\": " << BACK
      << ", \"actionTag\": 11, \"position\": [64, 580], \"children\": [\n"
      << "      { \"type\": \"Button\", \"tag\": " << BACK_BUTTON
      << ", \"normal\": " << frame("images_res/T_back.png")
      << ", \"pressed\": " << frame("images_res/T_back_down.png") << " } ] },\n";
    // Play and Prize are written without a position, so they share one place in the group, and the
    // group's single scale track makes them appear and vanish together.
    o << "    { \"type\": \"Node\", \"tag\": " << BUTTONS
      << ", \"actionTag\": 12, \"position\": [966, 440], \"children\": [\n"
      << "      { \"type\": \"Button\", \"tag\": " << PLAY_BUTTON
      << ", \"actionTag\": 13, \"normal\": " << frame("images_res/T_play.png")
      << ", \"pressed\": " << frame("images_res/T_play_down.png") << " },\n"
      << "      { \"type\": \"Button\", \"tag\": " << PRIZE_BUTTON
      << ", \"actionTag\": 14, \"normal\": " << frame("images_res/T_prize.png")
      << ", \"pressed\": " << frame("images_res/T_prize_down.png")
      << ", \"title\": { \"text\": \"reward\", \"fontSize\": 30, \"color\": [255, 255, 255] } } ] },\n";
    // The resting place [1010, 584] appears again in the track of actionTag 15, at frames 24 and
    // 75, just as Back's [64, 580] does in the track of 11. Moving either node means changing its
    // track as well.
    o << "    { \"type\": \"Node\", \"tag\": " << COINS
      << ", \"actionTag\": 15, \"position\": [1010, 584], \"children\": [\n"
      << "      { \"type\": \"ImageView\", \"tag\": " << COINS_BAR
      << ", \"image\": " << frame("images_res/T_coinbar.png") << ", \"children\": [\n"
      << "        " << text(COINS_TEXT, 112, 31, "0", 28) << ",\n"
      << "        { \"type\": \"Button\", \"tag\": " << COINS_SHOP
      << ", \"position\": [208, 31], \"normal\": " << frame("images_res/T_plus.png")
      << ", \"pressed\": " << frame("images_res/T_plus_down.png") << " } ] } ] },\n";
    // Hidden at the start, with a zOrder of 20 against the 2 of the slots. This is the last child
    // of the root, so it ends without a comma.
    o << "    { \"type\": \"Node\", \"tag\": " << COIN_FLIGHT
      << ", \"visible\": false, \"zOrder\": 20, \"children\": [\n"
      << "      { \"type\": \"ImageView\", \"tag\": " << COIN_FLIGHT_IMAGE
      << ", \"actionTag\": 30, \"image\": " << frame(COIN_PICTURE) << " } ] }\n";
    o << "  ] },\n";
    // Entry: the board rises in, the bar and buttons slide; the glow turns (a sixth of a turn
    // loops); the coin of the prize flight pulses; exit: the board sinks away.
    o << "  \"timeline\": { \"frameRate\": 60, \"duration\": " << LEAVE_TO << ", \"tracks\": [\n"
      << "    { \"actionTag\": 10, \"property\": \"position\", \"keys\": [ { \"frame\": 0, \"value\": [0, "
         "-640], "
         "\"tween\": \"easeOut\" }, { \"frame\": 30, \"value\": [0, 0] }, { \"frame\": 75, \"value\": [0, "
         "0], \"tween\": "
         "\"easeIn\" }, { \"frame\": 100, \"value\": [0, -640] } ] },\n"
      << "    { \"actionTag\": 11, \"property\": \"position\", \"keys\": [ { \"frame\": 0, \"value\": [-100, "
         "580], "
         "\"tween\": \"easeOut\" }, { \"frame\": 24, \"value\": [64, 580] }, { \"frame\": 75, \"value\": "
         "[64, 580], "
         "\"tween\": \"easeIn\" }, { \"frame\": 95, \"value\": [-100, 580] } ] },\n"
      << "    { \"actionTag\": 15, \"property\": \"position\", \"keys\": [ { \"frame\": 0, \"value\": [1010, "
         "700], "
         "\"tween\": \"easeOut\" }, { \"frame\": 24, \"value\": [1010, 584] }, { \"frame\": 75, \"value\": "
         "[1010, 584], "
         "\"tween\": \"easeIn\" }, { \"frame\": 95, \"value\": [1010, 700] } ] },\n"
      << "    { \"actionTag\": 12, \"property\": \"scale\", \"keys\": [ { \"frame\": 0, \"value\": 0 }, { "
         "\"frame\": 30, "
         "\"value\": 0, \"tween\": \"easeOut\" }, { \"frame\": 44, \"value\": 1.1, \"tween\": \"easeInOut\" "
         "}, { "
         "\"frame\": 50, \"value\": 1 }, { \"frame\": 75, \"value\": 1, \"tween\": \"easeIn\" }, { "
         "\"frame\": 90, "
         "\"value\": 0 } ] },\n"
      << "    { \"actionTag\": 20, \"property\": \"rotation\", \"keys\": [ { \"frame\": 1, \"value\": 0 }, { "
         "\"frame\": 75, "
         "\"value\": 60 } ] },\n"
      << "    { \"actionTag\": 21, \"property\": \"scale\", \"keys\": [ { \"frame\": 0, \"value\": 0 }, { "
         "\"frame\": 20, "
         "\"value\": 0, \"tween\": \"easeOut\" }, { \"frame\": 40, \"value\": 1.15, \"tween\": \"easeInOut\" "
         "}, { "
         "\"frame\": 50, \"value\": 1 } ] },\n"
      << "    { \"actionTag\": 30, \"property\": \"scale\", \"keys\": [ { \"frame\": 0, \"value\": 0.6, "
         "\"tween\": "
         "\"easeOut\" }, { \"frame\": 12, \"value\": 1.4, \"tween\": \"easeInOut\" }, { \"frame\": 40, "
         "\"value\": 1.0 }, "
         "{ \"frame\": 61, \"value\": 0.8 } ] }\n"
      << "  ] }\n}\n";
    return o.str();
}

}  // namespace

// Draws every picture into its sheet and writes both layout files. The pictures named by literals
// here are named again in bracketLayout, so a new name has to be set in both places.
void makeTournament() {
    add(kSheet, TIER_OPEN_PICTURE, cardPicture(300, 430, false));
    add(kSheet, TIER_LOCKED_PICTURE, cardPicture(300, 430, true));
    // The array order must match the indexes of CUP_PICTURES and CUP_GLOW_PICTURES: 0 bronze, 1
    // silver, 2 gold.
    const RGB metals[3] = {kBronze, kSilver, kGold};
    for (int t = 0; t < 3; ++t) {
        add(kSheet, CUP_PICTURES[t], cupPicture(130, 150, metals[t]));
        add(kSheet, CUP_GLOW_PICTURES[t], glowPicture(260, metals[t]));
    }
    add(kSheet, SLOT_PICTURE, slotPicture(100, 84, false));
    add(kSheet, FINAL_SLOT_PICTURE, slotPicture(108, 90, true));
    // Larger than the plain slot's picture, by 8 points across and 4 down.
    add(kSheet, PERSON_MARKER, markerPicture(108, 88));
    add(kSheet, COIN_PICTURE, coinPicture(64));
    // Drawn anew at the small size rather than scaled down, so that drawCoin can keep its ring
    // from getting too thin.
    add(kSheet, "images_res/T_coin_small.png", coinPicture(34));
    add(kSheet, "images_res/T_coinbar.png", coinBar(230, 62));
    add(kSheet, "images_res/T_title.png", ribbon(470, 100, kRed));
    add(kSheet, "images_res/T_inmatch.png", withShadow(170, 50, 3, [](cairo_t* cr) {
            roundedRect(cr, 4, 4, 162, 38, 19);
            fillShaded(cr, kRed, 3);
        }));
    add(kSheet, "images_res/T_prize_board.png", withShadow(270, 170, 4, [](cairo_t* cr) {
            roundedRect(cr, 5, 5, 260, 156, 22);
            setColor(cr, hex(0x061230), 0.7);
            cairo_fill_preserve(cr);
            setColor(cr, kGold);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }));
    // The base name has no ending: addButtonPair adds ".png" and "_down.png", the two names the
    // layout uses for normal and pressed.
    addButtonPair(kSheet, "images_res/T_back", backButton);
    addButtonPair(kSheet, "images_res/T_plus", [](bool p) { return squareButton(52, kGreen, p, plusIcon); });
    addButtonPair(kSheet, "images_res/T_play",
                  [](bool p) { return textButton(250, 96, kGreen, "PLAY", p, true); });
    addButtonPair(kSheet, "images_res/T_prize", [](bool p) { return prizeButton(320, 96, p); });
    addButtonPair(kSheet, "images_res/T_ok",
                  [](bool p) { return textButton(220, 84, kGreen, "OK", p, false); });
    addOverlayPanel(kSheet, "images_res/T_notopen_panel.png", 660, 380, 6, 30, "LOCKED", 64, 52, 9);
    // Board and layout get the same team count in one step, which keeps lines and slots together.
    // Another count would need its own rule for rows and prize labels and its own file name.
    for (int teams : {4, 8}) {
        add(kBoardSheet, "images_res/T_board_" + std::to_string(teams) + ".png", boardPicture(teams));
        writeText(teams == 4 ? BRACKET_FILE_4 : BRACKET_FILE_8, bracketLayout(teams));
    }
}

}  // namespace gen
