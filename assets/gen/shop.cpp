// Team selection and the coin shop: the pictures of their sheets ("csb/shop", "csb/Mall"). The
// layouts that place them are assets/layouts/shop.csb and Mall.csb; their reward-video buttons
// carry the shared television picture "csb/tv6-1-1.png" (drawn with the main menu's art).
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "assets/gen/Gen.h"
#include "assets/gen/Ui.h"

namespace gen {
namespace {

// Channels run from 0 to 1, the range cairo takes. Both sheets share these, so a new kGreen
// changes PLAY, the plus button and one tile of the more-games icon here, and the WATCH button of
// the Mall sheet too.
const RGB kGreen = {0.2, 0.78, 0.35};
const RGB kOrange = {1.0, 0.55, 0.1};
const RGB kPurple = {0.6, 0.32, 0.92};
const RGB kRed = {0.9, 0.22, 0.2};
const RGB kGold = {1.0, 0.8, 0.1};

// Takes over the caller's reference to `s` and drops it once the frame is added. Pass a freshly
// made surface and don't touch it afterwards.
void addPicture(const std::string& sheet, const std::string& frame, cairo_surface_t* s) {
    addFrame(sheet, frame, s);
    cairo_surface_destroy(s);
}

// A navy glass panel with a light rim, the frame of the skin and country choosers.
cairo_surface_t* glassPanel(int w, int h, double radius) {
    return withShadow(w, h, 5, [&](cairo_t* cr) {
        // The light shape is filled whole and the navy one laid over it, inset by 4 more on each
        // side, so what stays visible is a rim 4 wide. Taking 4 off the radius as well keeps the
        // corners concentric. For 270 x 340 the outer box spans 4..266 by 4..332 and the inner
        // 8..262 by 8..328.
        roundedRect(cr, 4, 4, w - 8, h - 12, radius);
        setColor(cr, hex(0xFFFFFF), 0.85);
        cairo_fill(cr);
        roundedRect(cr, 8, 8, w - 16, h - 20, radius - 4);
        // The gradient ends match the top and bottom edges of the inner box, so the whole colour
        // range shows at any panel height.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, h - 12);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.12, 0.3, 0.66, 0.92);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.14, 0.38, 0.92);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
}

// A round button in `colour` with a white chevron pointing left or right.
cairo_surface_t* arrowButton(int size, RGB colour, bool right, bool pressed) {
    return withShadow(size, size, 3, [&](cairo_t* cr) {
        // At size 76 this gives c = 38 and r = 33. A pressed button sinks by 1.5 and its disc then
        // ends at 72.5, still inside the picture.
        const double c = size / 2.0, r = size / 2.0 - 5, off = pressed ? 1.5 : 0;
        cairo_arc(cr, c, c + off, r, 0, 2 * kPi);
        fillShaded(cr, pressed ? darker(colour, 0.85) : colour, 3);
        // `d` mirrors the chevron about the centre line, so one set of points serves both
        // directions. With r = 33, s is 13.86: the right arrow has its tip at x = 48.4 and its
        // open ends at 29.7.
        const double d = right ? 1 : -1, s = r * 0.42;
        cairo_move_to(cr, c - d * s * 0.6, c + off - s);
        cairo_line_to(cr, c + d * s * 0.75, c + off);
        cairo_line_to(cr, c - d * s * 0.6, c + off + s);
        cairo_set_line_width(cr, r * 0.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, kInk, 0.8);
        // The path is kept so that the narrower white stroke runs along the same line, leaving an
        // ink edge of 0.06 r on either side, about 2 points at r = 33.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, r * 0.18);
        setColor(cr, hex(0xFFFFFF));
        cairo_stroke(cr);
    });
}

// A soft yellow glow ring that pulses behind an arrow.
cairo_surface_t* glow(int size, RGB colour) {
    cairo_surface_t* s = newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    const double c = size / 2.0;
    // A radial gradient pads beyond its end circles by default: the middle is an even 0.75 and
    // everything past the outer circle is clear. That is why painting the whole surface leaves no
    // square edge. At size 110 the glow is full up to 22 from the centre and gone at 55.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, size * 0.2, c, c, size / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    return s;
}

// A padlock, white with a navy outline, in a box of `s` points centred on (cx, cy).
void padlock(cairo_t* cr, double cx, double cy, double s) {
    // cairo_arc draws a line from any current point to its start, so a path left by earlier
    // drawing would add a stray stroke to the shackle.
    cairo_new_path(cr);
    // Since y grows downward, the arc from pi to 2 pi is the upper half of the circle. The stroke
    // below clears the path, so the same arc is built again for the white line.
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.24, kPi, 2 * kPi);
    cairo_set_line_width(cr, s * 0.2);
    setColor(cr, kInk, 0.85);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.24, kPi, 2 * kPi);
    cairo_set_line_width(cr, s * 0.1);
    setColor(cr, hex(0xFFFFFF));
    cairo_stroke(cr);
    // Drawn after the shackle to cover its open ends: the body starts at cy - 0.14 s, just above
    // the ends at cy - 0.12 s.
    roundedRect(cr, cx - s * 0.36, cy - s * 0.14, s * 0.72, s * 0.56, s * 0.1);
    whiteIcon(cr, s * 0.1);
    fillCircle(cr, cx, cy + s * 0.1, s * 0.08);
    setColor(cr, kInk);
    fillCircle(cr, cx, cy + s * 0.1, s * 0.08);
}

// A wide bevelled button with an icon at its left and room at the right for a text of the layout.
cairo_surface_t* iconButton(int w, int h, RGB colour, bool pressed,
                            const std::function<void(cairo_t*, double)>& icon) {
    return withShadow(w, h, 4, [&](cairo_t* cr) {
        const double off = pressed ? 1 : 0;
        bevelButton(cr, 4, 3 + off, w - 8, h - 10, (h - 10) * 0.42, colour, pressed);
        // The y is 3.5 above the middle of the button's box: for h = 72 it is 30.5, while the box
        // from 3 to 65 has its middle at 34. It includes `off`, so the icon sinks with the pressed
        // button.
        icon(cr, 3 + off + (h - 17) / 2.0);
    });
}

// A tab that switches the team being edited: dimmed while it can be pressed, lit with a white
// rim and a pointer while its team is the one being edited (the disabled state).
cairo_surface_t* teamTab(const std::string& label, RGB colour, int state) {  // 0 normal, 1 pressed, 2 chosen
    const int w = 150, h = 70;
    return withShadow(w, h, 3, [&](cairo_t* cr) {
        const RGB face = state == 0 ? darker(colour, 0.62) : state == 1 ? darker(colour, 0.8) : colour;
        // The white shape goes down first and the face covers all but 4 of it on each side: 2..148
        // by 2..60 under 6..144 by 6..56.
        if (state == 2) {
            roundedRect(cr, 2, 2, w - 4, h - 12, 22);
            setColor(cr, hex(0xFFFFFF));
            cairo_fill(cr);
            // The pointer starts at y = 59, one point inside the white shape's lower edge at 60,
            // so no seam shows between them. Filling closes the triangle by itself.
            cairo_move_to(cr, w / 2.0 - 10, h - 11);
            cairo_line_to(cr, w / 2.0, h - 2);
            cairo_line_to(cr, w / 2.0 + 10, h - 11);
            cairo_fill(cr);
        }
        bevelButton(cr, 6, 6, w - 12, h - 20, 18, face, state == 1);
        // The text outline is derived from the dimmed face, so it darkens along with the tab.
        bannerText(cr, label, w / 2.0, 6 + (h - 27) / 2.0, 26, hex(0xFFFFFF), darker(face, 0.45), 5);
    });
}

// The wall of more games: four coloured tiles.
void tilesIcon(cairo_t* cr, double cx, double cy, double s) {
    const RGB colours[4] = {kRed, kGreen, kYellow, kBlue};
    for (int i = 0; i < 4; ++i) {
        // i % 2 is the column and i / 2 the row, which puts red and green on top, yellow and blue
        // below. Tile 0.46 plus step 0.54 makes exactly `s`, so the block stays centred. With s =
        // 50 the tiles are 23 wide, start at 0 and 27, and leave a gap of 4.
        roundedRect(cr, cx - s / 2 + (i % 2) * s * 0.54, cy - s / 2 + (i / 2) * s * 0.54, s * 0.46, s * 0.46,
                    s * 0.1);
        fillShaded(cr, colours[i], 2);
    }
}

// A share icon: three dots joined by two lines.
void shareIcon(cairo_t* cr, double cx, double cy, double s) {
    // The left dot stands in the middle of the list so that one polyline through the three points
    // draws both lines.
    const double pts[3][2] = {
        {cx + s * 0.28, cy - s * 0.3}, {cx - s * 0.3, cy}, {cx + s * 0.28, cy + s * 0.3}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[1][0], pts[1][1]);
    cairo_line_to(cr, pts[2][0], pts[2][1]);
    cairo_set_line_width(cr, s * 0.2);
    setColor(cr, kInk, 0.85);
    cairo_stroke(cr);
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[1][0], pts[1][1]);
    cairo_line_to(cr, pts[2][0], pts[2][1]);
    cairo_set_line_width(cr, s * 0.09);
    setColor(cr, hex(0xFFFFFF));
    cairo_stroke(cr);
    for (auto& p : pts) {
        // Without a new subpath, cairo would join the end of one circle to the start of the next.
        // The three circles form one path, painted over the line ends in one go.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0], p[1], s * 0.16, 0, 2 * kPi);
    }
    whiteIcon(cr, s * 0.07);
}

// A small red tag with a white rim; the layout writes its text.
cairo_surface_t* tag(int w, int h, RGB colour) {
    return withShadow(w, h, 2, [&](cairo_t* cr) {
        // A radius of half the height makes the ends round. For 72 x 30 the white pill is 68 x 24
        // and the coloured one 64 x 20, which leaves a rim of 2.
        roundedRect(cr, 2, 2, w - 4, h - 6, (h - 6) / 2.0);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        roundedRect(cr, 4, 4, w - 8, h - 10, (h - 10) / 2.0);
        fillShaded(cr, colour, 0);
    });
}

// The sparkle of the reward-video buttons: a four-pointed white star with a golden glow.
cairo_surface_t* sparkle(int size) {
    cairo_surface_t* s = glow(size, kGold);
    // glow() has already released its own context, so a second one is opened on the same surface
    // and the star lands on top of the light.
    cairo_t* cr = cairo_create(s);
    const double c = size / 2.0;
    starPath(cr, c, c, 4, size * 0.46, size * 0.1);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

void makeShopSheet() {
    const std::string sheet = "csb/shop";
    addPicture(sheet, "shop/role_panel.png", glassPanel(270, 340, 26));
    addPicture(sheet, "shop/country_panel.png", glassPanel(760, 128, 28));
    addPicture(sheet, "shop/coin_panel.png", withShadow(230, 64, 3, [](cairo_t* cr) {
                   // The bar starts at x = 20 and the coin, drawn last, is centred at 28, so it
                   // overlaps the rounded left end and leaves the rest of the bar free.
                   roundedRect(cr, 20, 10, 204, 42, 21);
                   setColor(cr, hex(0x0A1A3C), 0.75);
                   cairo_fill_preserve(cr);
                   setColor(cr, hex(0xFFFFFF), 0.9);
                   cairo_set_line_width(cr, 3);
                   cairo_stroke(cr);
                   drawCoin(cr, 28, 30, 24);
               }));
    // The names given to addButtonPair have no ".png", unlike those given to addPicture. `right`
    // is captured by reference, so the drawing must happen within the same pass of the loop.
    for (bool right : {false, true})
        addButtonPair(sheet, right ? "shop/arrow_r" : "shop/arrow_l",
                      [&](bool p) { return arrowButton(76, kYellow, right, p); });
    addButtonPair(sheet, "shop/flag_arrow_l", [](bool p) { return arrowButton(60, kBlue, false, p); });
    addButtonPair(sheet, "shop/flag_arrow_r", [](bool p) { return arrowButton(60, kBlue, true, p); });
    addPicture(sheet, "shop/arrow_glow.png", glow(110, kYellow));
    addButtonPair(sheet, "shop/unlock", [](bool p) {
        return iconButton(210, 72, kOrange, p, [](cairo_t* cr, double cy) {
            // The padlock's body spans about 20..48 and the coin about 61..91, which keeps the
            // button clear from there to its right edge.
            padlock(cr, 34, cy, 40);
            drawCoin(cr, 76, cy, 15);
        });
    });
    addButtonPair(sheet, "shop/play", [](bool p) { return textButton(270, 100, kGreen, "PLAY", p, true); });
    addButtonPair(sheet, "shop/back", backButton);
    addButtonPair(sheet, "shop/plus", [](bool p) {
        return squareButton(56, kGreen, p, [](cairo_t* cr, double x, double y, double s) {
            const double cx = x + s / 2, cy = y + s / 2, a = s * 0.3, b = s * 0.1;
            cairo_rectangle(cr, cx - a, cy - b, 2 * a, 2 * b);
            cairo_rectangle(cr, cx - b, cy - a, 2 * b, 2 * a);
            // The two bars overlap in the middle. Under the winding rule that square stays filled;
            // under the even-odd rule it would become a hole.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            whiteIcon(cr, 4);
        });
    });
    addButtonPair(sheet, "shop/share", [](bool p) {
        return squareButton(84, kBlue, p, [](cairo_t* cr, double x, double y, double s) {
            shareIcon(cr, x + s / 2, y + s / 2, s * 0.7);
        });
    });
    // The television goes on it from the layout; the button says what it pays.
    addButtonPair(sheet, "shop/video", [](bool p) {
        return squareButton(96, kPurple, p, [](cairo_t* cr, double x, double y, double s) {
            // The amount is painted into the picture, so a change of the reward means changing
            // this text as well. It sits low to leave the upper part free for the television.
            bannerText(cr, "+100", x + s / 2, y + s * 0.82, s * 0.26, kYellow, kInk, 4);
        });
    });
    addButtonPair(sheet, "shop/moregames", [](bool p) {
        return squareButton(84, hex(0x26C6DA), p, [](cairo_t* cr, double x, double y, double s) {
            tilesIcon(cr, x + s / 2, y + s / 2, s * 0.56);
        });
    });
    const char* const tabs[2][2] = {{"shop/tab_1p", "1P"}, {"shop/tab_2p", "2P"}};
    const RGB tabColours[2] = {kBlue, kYellow};
    for (int t = 0; t < 2; ++t) {
        // A tab has three states where addButtonPair draws two, so its pictures are added one by
        // one: the plain name, "_down" and "_on" for states 0, 1 and 2.
        const std::string base = tabs[t][0];
        addPicture(sheet, base + ".png", teamTab(tabs[t][1], tabColours[t], 0));
        addPicture(sheet, base + "_down.png", teamTab(tabs[t][1], tabColours[t], 1));
        addPicture(sheet, base + "_on.png", teamTab(tabs[t][1], tabColours[t], 2));
    }
    // A flag's card, the blinking ring of the chosen one and the small badge.
    addPicture(sheet, "shop/flag_item.png", withShadow(100, 74, 2, [](cairo_t* cr) {
                   roundedRect(cr, 3, 3, 94, 64, 12);
                   setColor(cr, hex(0xFFFFFF), 0.18);
                   cairo_fill(cr);
               }));
    {
        // Same size as flag_item.png, so the ring lines up with the card when both are placed at
        // the same point. Its inside stays transparent for the flag to show through.
        cairo_surface_t* s = newSurface(100, 74);
        cairo_t* cr = cairo_create(s);
        roundedRect(cr, 3, 3, 94, 66, 12);
        // Ink 7 wide under yellow 4 wide leaves a dark edge of 1.5 on both sides of the ring.
        cairo_set_line_width(cr, 7);
        setColor(cr, kInk, 0.8);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 4);
        setColor(cr, kYellow);
        cairo_stroke(cr);
        cairo_destroy(cr);
        addPicture(sheet, "shop/flag_mark.png", s);
    }
    addPicture(sheet, "shop/badge.png", tag(72, 30, kRed));
    addPicture(sheet, "shop/share_badge.png", tag(70, 32, kRed));
    {
        cairo_surface_t* s = newSurface(52, 52);
        cairo_t* cr = cairo_create(s);
        drawCoin(cr, 26, 24, 22);
        cairo_destroy(cr);
        addPicture(sheet, "shop/coin.png", s);
    }
    // The floor the preview figures stand on: a disc of pitch with a chalk ring.
    {
        cairo_surface_t* s = newSurface(240, 60);
        cairo_t* cr = cairo_create(s);
        // The circle is flattened while its path is built, and the scale is undone before
        // stroking. The path isn't part of the saved state, so it survives the restore, and the
        // chalk line keeps an even width of 3; under the scale it would thin to 0.72 at the top
        // and bottom.
        cairo_save(cr);
        cairo_translate(cr, 120, 30);
        cairo_scale(cr, 1, 0.24);
        cairo_arc(cr, 0, 0, 112, 0, 2 * kPi);
        cairo_restore(cr);
        // The flattened radius is 112 x 0.24 = 26.9, so the disc reaches from about 3 to 57, and
        // the gradient runs over just that span.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 3, 0, 57);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.75, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.5, 0.2);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, hex(0xFFFFFF), 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_destroy(cr);
        addPicture(sheet, "shop/floor.png", s);
    }
    {
        cairo_surface_t* s = newSurface(660, 90);
        cairo_t* cr = cairo_create(s);
        bannerText(cr, "CHOOSE YOUR TEAM", 330, 45, 50, kYellow, kInk, 10, 5);
        cairo_destroy(cr);
        addPicture(sheet, "shop/title.png", s);
    }
    {
        cairo_surface_t* s = newSurface(64, 64);
        cairo_t* cr = cairo_create(s);
        drawFootball(cr, 32, 32, 28);
        cairo_destroy(cr);
        addPicture(sheet, "shop/deco_ball.png", s);
    }
    addPicture(sheet, "shop/deco_star.png", sparkle(48));
}

void makeMallSheet() {
    const std::string sheet = "csb/Mall";
    addOverlayPanel(sheet, "mall/panel.png", 600, 360, 8, 34, "COIN SHOP", 58, 50, 9);
    addButtonPair(sheet, "mall/close", [](bool p) {
        return squareButton(72, kRed, p, [](cairo_t* cr, double x, double y, double s) {
            const double cx = x + s / 2, cy = y + s / 2, a = s * 0.24;
            // Both bars are subpaths of one path, so all the ink is laid before any white. Stroked
            // one bar at a time, the ink of the second would cut across the white of the first.
            cairo_move_to(cr, cx - a, cy - a);
            cairo_line_to(cr, cx + a, cy + a);
            cairo_move_to(cr, cx + a, cy - a);
            cairo_line_to(cr, cx - a, cy + a);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, s * 0.2);
            setColor(cr, kInk, 0.85);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, s * 0.11);
            setColor(cr, hex(0xFFFFFF));
            cairo_stroke(cr);
        });
    });
    // The layout puts a television at its left end.
    addButtonPair(sheet, "mall/video", [](bool p) {
        return iconButton(256, 82, kGreen, p, [](cairo_t* cr, double cy) {
            // Centred on x = 154 rather than on the button's middle at 128, to keep clear of the
            // television.
            bannerText(cr, "WATCH", 154, cy, 30, hex(0xFFFFFF), darker(kGreen, 0.45), 5);
        });
    });
    addPicture(sheet, "mall/card.png", withShadow(440, 220, 4, [](cairo_t* cr) {
                   roundedRect(cr, 4, 4, 432, 206, 24);
                   setColor(cr, hex(0xFFFFFF), 0.95);
                   cairo_fill(cr);
                   roundedRect(cr, 10, 10, 420, 194, 20);
                   setColor(cr, hex(0xE8F1FF));
                   cairo_fill(cr);
               }));
    // A pile of coins for the offer.
    {
        cairo_surface_t* s = newSurface(150, 110);
        cairo_t* cr = cairo_create(s);
        // Drawn in list order, the bottom row of three first, then two, then one, so that each
        // higher row overlaps the one below. With a radius of 24 the pile covers 16..136 by 8..110
        // and just touches the lower edge; a larger or lower coin would be cut off.
        const double coins[][3] = {{40, 82, 24}, {78, 86, 24}, {112, 80, 24},
                                   {58, 58, 24}, {96, 56, 24}, {76, 32, 24}};
        for (const auto& c : coins) drawCoin(cr, c[0], c[1], c[2]);
        cairo_destroy(cr);
        addPicture(sheet, "mall/coins.png", s);
    }
}

}  // namespace

// All the rest has internal linkage, so this is the one way in. Neither sheet's builder uses
// anything the other produces.
void makeShop() {
    makeShopSheet();
    makeMallSheet();
}

}  // namespace gen
