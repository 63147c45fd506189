// The privacy consent dialog: its card (a white face under a blue header with a shield), the
// green accept button and the two pill-shaped link buttons, all in the sheet "csb/GDPR".
#include <cmath>
#include <string>

#include "assets/gen/Gen.h"
#include "assets/gen/Ui.h"

namespace gen {
namespace {

// Paints five pictures with cairo and passes each to addFrame: makeGdpr runs makeCard for the
// panel, then makeButtons, which draws two buttons through button, both in a normal and a pressed
// state. Each picture gets its own surface and context, is painted from back to front, and has its
// surface released once the frame is added. Nothing is kept between calls; the colours and card
// sizes defined here are the only shared input.
const RGB kInk = {0.09, 0.13, 0.27};  // the navy outline of all interface art
const RGB kHeader = {0.18, 0.52, 0.95};
const RGB kAccept = {0.20, 0.78, 0.35};
const RGB kLink = {0.88, 0.93, 1.0};

constexpr int kCardW = 720, kCardH = 450, kHeaderH = 96;

// Centres the ink box of the text, not its advance width, which is why both bearings are
// subtracted. The outline is stroked before the fill, so the fill covers its inner half: a width
// of 7 shows as 3.5. An outline of zero or less skips the stroke.
void centredText(cairo_t* cr, const std::string& text, double x, double y, double size, RGB fill,
                 double outline) {
    setFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (outline > 0) {
        setColor(cr, kInk);
        cairo_set_line_width(cr, outline);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

// A shield with a tick, centred on (x, y), `s` points high.
void shield(cairo_t* cr, double x, double y, double s) {
    const double w = s * 0.8, top = y - s / 2;
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + w * 0.3, top + s * 0.1, x + w * 0.5, top + s * 0.1, x + w / 2, top + s * 0.12);
    cairo_curve_to(cr, x + w / 2, top + s * 0.6, x + w * 0.25, top + s * 0.85, x, top + s);
    cairo_curve_to(cr, x - w * 0.25, top + s * 0.85, x - w / 2, top + s * 0.6, x - w / 2, top + s * 0.12);
    cairo_curve_to(cr, x - w * 0.5, top + s * 0.1, x - w * 0.3, top + s * 0.1, x, top);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xFFD23F), 3);
    cairo_move_to(cr, x - s * 0.18, y);
    cairo_line_to(cr, x - s * 0.04, y + s * 0.15);
    cairo_line_to(cr, x + s * 0.2, y - s * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
}

void makeCard() {
    cairo_surface_t* s = newSurface(kCardW, kCardH);
    cairo_t* cr = cairo_create(s);
    // The shadow and the rim are both 432 high, but the shadow starts 6 lower, so it shows along
    // the bottom, from 438 to 444. The face is inset by 5 on each side and runs from 11 to 433.
    const double m = 6;
    // Drop shadow, navy rim, white face.
    roundedRect(cr, m, m + 6, kCardW - 2 * m, kCardH - 2 * m - 6, 30);
    setColor(cr, hex(0x000000), 0.25);
    cairo_fill(cr);
    roundedRect(cr, m, m, kCardW - 2 * m, kCardH - 2 * m - 6, 30);
    setColor(cr, kInk);
    cairo_fill(cr);
    roundedRect(cr, m + 5, m + 5, kCardW - 2 * m - 10, kCardH - 2 * m - 16, 26);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 0, kCardH);
    cairo_pattern_add_color_stop_rgb(face, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.9, 0.93, 0.98);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // The blue header band, clipped to the face's rounded top.
    cairo_save(cr);
    // The path is built again because the fill above consumed it. The band's rectangle ends at 6 +
    // 5 + 96 = 107 and the clip hides what lies above 11, which leaves 96 visible.
    roundedRect(cr, m + 5, m + 5, kCardW - 2 * m - 10, kCardH - 2 * m - 16, 26);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kCardW, m + 5 + kHeaderH);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, kHeaderH);
    const RGB top = lighter(kHeader, 0.3), bottom = darker(kHeader, 0.85);
    cairo_pattern_add_color_stop_rgb(band, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(band, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    // Lifts the clip, so that the shield and the title are not cut by it.
    cairo_restore(cr);
    shield(cr, 92, m + 5 + kHeaderH / 2.0, 64);
    centredText(cr, "YOUR PRIVACY", kCardW / 2.0 + 24, m + 5 + kHeaderH / 2.0, 44, hex(0xFFFFFF), 7);
    cairo_destroy(cr);
    addFrame("csb/GDPR", "images_res/gdpr_card.png", s);
    cairo_surface_destroy(s);
}

// A rounded button of w x h: a navy rim, a top-lit face, and a label when given.
cairo_surface_t* button(int w, int h, RGB colour, bool pressed, const std::string& label) {
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    // Pressing moves the rim, face, gloss and label down by 2 while the shadow stays. For h = 92
    // the rim ends at 86, or 88 when pressed, against a shadow ending at 90. The caller owns the
    // returned surface.
    const double off = pressed ? 2 : 0, r = h * 0.32;
    roundedRect(cr, 2, 4, w - 4, h - 6, r);
    setColor(cr, hex(0x000000), 0.25);
    cairo_fill(cr);
    const RGB face = pressed ? darker(colour, 0.85) : colour;
    roundedRect(cr, 2, 2 + off, w - 4, h - 8, r);
    setColor(cr, darker(face, 0.5));
    cairo_fill(cr);
    roundedRect(cr, 5, 5 + off, w - 10, h - 14, r - 3);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 5 + off, 0, h - 9 + off);
    const RGB top = lighter(face, 0.35), bottom = darker(face, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The gloss radius is kept at 2 or more, which matters once h is below 31.25.
    roundedRect(cr, 12, 8 + off, w - 24, (h - 14) * 0.36, std::max(2.0, r - 8));
    setColor(cr, hex(0xFFFFFF), pressed ? 0.1 : 0.3);
    cairo_fill(cr);
    if (!label.empty()) centredText(cr, label, w / 2.0, (h - 8) / 2.0 + off + 1, h * 0.4, hex(0xFFFFFF), 6);
    cairo_destroy(cr);
    return s;
}

void makeButtons() {
    for (bool pressed : {false, true}) {
        const std::string suffix = pressed ? "_down.png" : ".png";
        cairo_surface_t* accept = button(280, 92, kAccept, pressed, "ACCEPT");
        addFrame("csb/GDPR", "images_res/gdpr_accept" + suffix, accept);
        cairo_surface_destroy(accept);
        cairo_surface_t* link = button(250, 60, kLink, pressed, "");
        addFrame("csb/GDPR", "images_res/gdpr_link" + suffix, link);
        cairo_surface_destroy(link);
    }
}

}  // namespace

void makeGdpr() {
    makeCard();
    makeButtons();
}

}  // namespace gen
