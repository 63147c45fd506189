// The challenge screens' art: the list's cards, badge, arrows and coin bar (csb/challenge_1), the
// detail screen's panels, bullet, stamp and buttons (csb/challenge_2), the banner laid over a
// finished challenge match (csb/challenge_3) and the result panel with its verdicts
// (csb/ChallengeOver).
#include <cmath>
#include <string>

#include "assets/gen/Gen.h"
#include "assets/gen/Ui.h"

namespace gen {
namespace {

// hex() fills these in during start-up, from top to bottom, so a constant built from one of them
// has to stand below it.
const RGB kCardBlue = hex(0x2F6FE0);
const RGB kGold = hex(0xFFC23A);
const RGB kGreen = hex(0x34C759);
const RGB kRed = hex(0xE8413C);
const RGB kPanelFace = hex(0xF4F7FF);

// Adds a frame and lets go of the surface (the sheet keeps its own reference).
void put(const std::string& sheet, const std::string& name, cairo_surface_t* s) {
    // The frame goes in first because the destroy gives up the caller's reference. After put() the
    // caller must not touch the surface again.
    addFrame(sheet, name, s);
    cairo_surface_destroy(s);
}

// A big card face: a coloured frame with a lit band at the top and a pale field below it.
cairo_surface_t* cardFace(int w, int h, RGB colour, bool pale) {
    // The margin leaves room for the outline and the shadow, so the frame is 16 pixels larger each
    // way than the card: 270 x 380 becomes 286 x 396. Positions drawn on top later must add these
    // 8 points.
    const int m = 8;
    return withShadow(w + 2 * m, h + 2 * m, 6, [&](cairo_t* cr) {
        roundedRect(cr, m, m, w, h, 26);
        fillShaded(cr, colour, 4);
        // The pale field holding the award and the fee.
        roundedRect(cr, m + 14, m + h * 0.52, w - 28, h * 0.48 - 16, 16);
        // The field starts 52% down and stops 16 points above the card's lower edge. With h at 380
        // it runs from 205.6 to 372, and the card ends at 388. Without `pale` it is a lighter tone
        // of the card's own colour.
        setColor(cr, pale ? kPanelFace : lighter(colour, 0.25));
        cairo_fill_preserve(cr);
        setColor(cr, darker(colour, 0.7), 1);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // A soft diagonal shine across the top.
        cairo_save(cr);
        // The clip keeps the shine within the card's rounded upper half. A clip can only shrink
        // until the state is restored, hence the save and restore around it.
        roundedRect(cr, m, m, w, h * 0.5, 26);
        cairo_clip(cr);
        cairo_move_to(cr, m, m + h * 0.2);
        cairo_line_to(cr, m + w * 0.55, m);
        cairo_line_to(cr, m + w * 0.8, m);
        cairo_line_to(cr, m, m + h * 0.36);
        cairo_close_path(cr);
        setColor(cr, hex(0xFFFFFF), 0.14);
        cairo_fill(cr);
        cairo_restore(cr);
    });
}

cairo_surface_t* coin(int size) {
    cairo_surface_t* s = newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    // Two pixels stay clear all round for the rim: a size of 40 gives a radius of 18 about (20,
    // 20).
    drawCoin(cr, size / 2.0, size / 2.0, size / 2.0 - 2);
    cairo_destroy(cr);
    return s;
}

// A ribbon with folded ends, for titles and badges (their texts are the layouts').
cairo_surface_t* ribbon(int w, int h, RGB colour) {
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    // The measures follow the height. At h = 92 the tail is 41.4 and the body runs from 12.9 to
    // 79.1. The ends reach 66.2 points inward while the body starts at 37.3, so about 29 points of
    // each end lie hidden under it.
    const double tail = h * 0.45, y0 = h * 0.14, y1 = h * 0.86;
    for (int side = 0; side < 2; ++side) {  // the folded ends behind, the right one mirrored
        cairo_save(cr);
        // Moving to the right edge and flipping x maps x to w - x, so the same points draw the
        // other end.
        if (side) {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 0, y0 + h * 0.1);
        cairo_line_to(cr, tail * 1.6, y0 + h * 0.1);
        cairo_line_to(cr, tail * 1.6, y1 + h * 0.08);
        cairo_line_to(cr, 0, y1 + h * 0.08);
        cairo_line_to(cr, tail * 0.55, (y0 + y1) / 2 + h * 0.09);
        cairo_close_path(cr);
        fillShaded(cr, darker(colour, 0.75), 2.5);
        cairo_restore(cr);
    }
    roundedRect(cr, tail * 0.9, y0, w - tail * 1.8, y1 - y0, h * 0.16);
    fillShaded(cr, colour, 3);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* chevron(int size, bool right, bool pressed) {
    return squareButton(size, hex(0xFF9F1C), pressed, [right](cairo_t* cr, double x, double y, double s) {
        // `d` flips the x offsets about the box's centre, so the left arrow is the exact mirror of
        // the right one. In a box of 100 the tip lies 20 points ahead of the centre, the inner
        // notch 2 behind and the tails 26 behind.
        const double d = right ? 1 : -1, cx = x + s / 2, cy = y + s / 2;
        cairo_move_to(cr, cx - d * s * 0.14, cy - s * 0.28);
        cairo_line_to(cr, cx + d * s * 0.2, cy);
        cairo_line_to(cr, cx - d * s * 0.14, cy + s * 0.28);
        cairo_line_to(cr, cx - d * s * 0.26, cy + s * 0.18);
        cairo_line_to(cr, cx - d * s * 0.02, cy);
        cairo_line_to(cr, cx - d * s * 0.26, cy - s * 0.18);
        cairo_close_path(cr);
        whiteIcon(cr, 4);
    });
}

void makeListArt() {
    const std::string sheet = "csb/challenge_1";
    put(sheet, "images_res/c_bg.png", cardFace(270, 380, kCardBlue, true));
    // The coming-soon card: a muted face with a big question mark.
    {
        cairo_surface_t* s = cardFace(270, 380, hex(0x7A7F9A), false);
        cairo_t* cr = cairo_create(s);
        // 143 is the middle of the 286 pixel frame, and 108 is about the middle of the coloured
        // area above the lower field (8 to 205.6). Both depend on cardFace()'s margin and its 52%
        // split.
        bannerText(cr, "?", 143, 108, 120, hex(0xFFFFFF), hex(0x3B3F57), 12, 6);
        cairo_destroy(cr);
        put(sheet, "images_res/C_ef.png", s);
    }
    put(sheet, "images_res/c_badge.png", ribbon(150, 44, hex(0xFF6B35)));
    put(sheet, "images_res/c_title.png", ribbon(480, 92, hex(0xFF9F1C)));
    put(sheet, "images_res/c_coin.png", coin(40));
    {
        // The balance bar: a dark capsule with the coin on its left end.
        cairo_surface_t* s = newSurface(230, 60);
        cairo_t* cr = cairo_create(s);
        // The capsule spans y 10 to 52, so its middle is 31, where the coin is centred too. With a
        // radius of 26 the coin reaches x = 5, standing 9 points out from the bar's left end.
        capsule(cr, 14, 10, 210, 42);
        setColor(cr, hex(0x142048), 0.85);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xFFFFFF), 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        drawCoin(cr, 31, 31, 26);
        cairo_destroy(cr);
        put(sheet, "images_res/c_coinbar.png", s);
    }
    addButtonPair(sheet, "images_res/c_plus", [](bool p) {
        return squareButton(52, kGreen, p, [](cairo_t* cr, double x, double y, double s) {
            // Both bars go into one path before whiteIcon() consumes it. Each runs from 20% to 80%
            // of the box and is 16% thick, so they cross at its centre.
            roundedRect(cr, x + s * 0.42, y + s * 0.2, s * 0.16, s * 0.6, 3);
            roundedRect(cr, x + s * 0.2, y + s * 0.42, s * 0.6, s * 0.16, 3);
            whiteIcon(cr, 3);
        });
    });
    addButtonPair(sheet, "images_res/c_back", backButton);
    addButtonPair(sheet, "images_res/c_arrow_l", [](bool p) { return chevron(84, false, p); });
    addButtonPair(sheet, "images_res/c_arrow_r", [](bool p) { return chevron(84, true, p); });
    addButtonPair(sheet, "images_res/c_go",
                  [](bool p) { return textButton(190, 68, kGreen, "ENTER", p, true); });
}

void makeDetailArt() {
    const std::string sheet = "csb/challenge_2";
    {
        // The bullet: a small football at the left end, the picture's centre just right of it.
        cairo_surface_t* s = newSurface(56, 30);
        cairo_t* cr = cairo_create(s);
        // The ball covers x 2 to 24 of the 56 pixel frame, which puts the frame's centre, 28, four
        // points right of it. Changing the width or the ball's place breaks that relation.
        drawFootball(cr, 13, 15, 11);
        cairo_destroy(cr);
        put(sheet, "images_res/C_1.png", s);
    }
    // Draws a panel whose pale face leaves the rim colour showing: 58 points at the top, 12 at the
    // sides and 14 at the bottom. For h = 400 the face runs from y 66 to 394 inside a panel from 8
    // to 408.
    auto panel = [](int w, int h, RGB rim) {
        const int m = 8;
        return withShadow(w + 2 * m, h + 2 * m, 6, [&](cairo_t* cr) {
            roundedRect(cr, m, m, w, h, 28);
            fillShaded(cr, rim, 4);
            roundedRect(cr, m + 12, m + 58, w - 24, h - 72, 18);
            setColor(cr, kPanelFace);
            cairo_fill_preserve(cr);
            setColor(cr, darker(rim, 0.7));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        });
    };
    put(sheet, "images_res/cd_req.png", panel(540, 400, kCardBlue));
    put(sheet, "images_res/cd_award.png", panel(380, 400, hex(0x8E5CF7)));
    {
        // The opponents' pedestal: a green turf disc.
        cairo_surface_t* s = newSurface(300, 60);
        cairo_t* cr = cairo_create(s);
        cairo_save(cr);
        cairo_translate(cr, 150, 30);
        cairo_scale(cr, 1, 0.22);
        cairo_arc(cr, 0, 0, 140, 0, 2 * kPi);
        // The path keeps its flattened shape after the restore, because Cairo stores points
        // already transformed. Outlining after it gives a line of even width instead of one
        // squashed with the disc.
        cairo_restore(cr);
        fillShaded(cr, hex(0x47B04B), 3);
        cairo_destroy(cr);
        put(sheet, "images_res/cd_stage.png", s);
    }
    {
        // "CLAIMED": a tilted red rubber stamp.
        cairo_surface_t* s = newSurface(250, 130);
        cairo_t* cr = cairo_create(s);
        // With the origin at the centre the stamp turns about its own middle. The negative angle
        // tilts it counter-clockwise, as y points down.
        cairo_translate(cr, 125, 65);
        cairo_rotate(cr, -0.2);
        roundedRect(cr, -108, -40, 216, 80, 14);
        setColor(cr, kRed, 0.92);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        // The inner frame sits 10 points inside the outer one. It needs no colour call, since the
        // source set for the first stroke is still in force.
        roundedRect(cr, -98, -30, 196, 60, 9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        bannerText(cr, "CLAIMED", 0, 2, 40, kRed, hex(0xFFFFFF), 5);
        cairo_destroy(cr);
        put(sheet, "images_res/cd_stamp.png", s);
    }
    addButtonPair(sheet, "images_res/cd_play",
                  [](bool p) { return textButton(250, 84, kGreen, "PLAY", p, true); });
    addButtonPair(sheet, "images_res/cd_claim",
                  [](bool p) { return textButton(250, 84, hex(0xFF9F1C), "CLAIM", p, false); });
}

void makeEndArt() {
    const std::string sheet = "csb/challenge_3";
    {
        cairo_surface_t* s = newSurface(680, 190);
        cairo_t* cr = cairo_create(s);
        cairo_translate(cr, 340, 95);
        // The tilt makes the banner need more height: 62 * cos 0.05 + 300 * sin 0.05 is about 77
        // points from the centre, within the 95 available. A wider banner or a steeper tilt needs
        // a taller surface.
        cairo_rotate(cr, -0.05);
        roundedRect(cr, -300, -62, 600, 124, 30);
        fillShaded(cr, hex(0x1E2A5A), 5);
        bannerText(cr, "FULL TIME!", 0, 2, 76, kGold, hex(0x3A2400), 12, 6);
        cairo_destroy(cr);
        put(sheet, "images_res/ce_banner.png", s);
    }
    {
        // A referee's whistle on its cord.
        cairo_surface_t* s = newSurface(150, 120);
        cairo_t* cr = cairo_create(s);
        cairo_arc(cr, 60, 70, 34, 0, 2 * kPi);
        // Without a new sub-path Cairo could join the end of the circle to the start of the
        // mouthpiece with a line. Both pieces start at y = 36, so the whistle's top is flush.
        cairo_new_sub_path(cr);
        roundedRect(cr, 60, 36, 78, 30, 10);
        fillShaded(cr, hex(0xC9D2E3), 4);
        fillCircle(cr, 60, 70, 12);
        setColor(cr, hex(0x2B3450));
        cairo_fill(cr);
        cairo_move_to(cr, 30, 50);
        cairo_curve_to(cr, 10, 20, 40, 4, 70, 16);
        setColor(cr, kRed);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_destroy(cr);
        put(sheet, "images_res/ce_whistle.png", s);
    }
}

// Draws a tilted plate with the text centred on it. The plate's corners reach about 135 points
// sideways and 54 up or down, inside the half sizes of 150 and 60. The text size is fixed, so a
// longer verdict needs checking against the plate's 264 points.
cairo_surface_t* verdict(const std::string& text, RGB colour) {
    cairo_surface_t* s = newSurface(300, 120);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, 150, 60);
    cairo_rotate(cr, -0.08);
    roundedRect(cr, -132, -44, 264, 88, 22);
    fillShaded(cr, colour, 5);
    bannerText(cr, text, 0, 2, 50, hex(0xFFFFFF), darker(colour, 0.4), 9);
    cairo_destroy(cr);
    return s;
}

void makeOverArt() {
    const std::string sheet = "csb/ChallengeOver";
    addOverlayPanel(sheet, "images_res/co_panel.png", 640, 500, 8, 34, "CHALLENGE", 56, 50, 9);
    {
        cairo_surface_t* s = newSurface(540, 54);
        cairo_t* cr = cairo_create(s);
        // The inset of 2 keeps the 2-point border, half of which lies outside the path, within the
        // surface.
        roundedRect(cr, 2, 2, 536, 50, 14);
        setColor(cr, hex(0xFFFFFF), 0.92);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x1E3F8F), 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        drawFootball(cr, 28, 27, 14);
        cairo_destroy(cr);
        put(sheet, "images_res/co_row.png", s);
    }
    put(sheet, "images_res/success.png", verdict("SUCCESS!", kGreen));
    put(sheet, "images_res/co_failed.png", verdict("FAILED", kRed));
    addButtonPair(sheet, "images_res/co_ok",
                  [](bool p) { return textButton(220, 80, kGreen, "OK", p, false); });
}

}  // namespace

// The four parts fill separate sheets and pass nothing to each other, so their order is free. They
// only register frames; the sheets are written later by writeSheets().
void makeChallenge() {
    makeListArt();
    makeDetailArt();
    makeEndArt();
    makeOverArt();
}

}  // namespace gen
