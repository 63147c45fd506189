#pragma once
// The interface art's shared pieces, for every screen's pictures: team colours, heavy outlined
// text, soft drop shadows, bevelled buttons with their pressed twins, white outlined icons.
#include <cairo.h>

#include <functional>
#include <string>

#include "assets/gen/Gen.h"

namespace gen::ui {

// The team colours: the red team's art is yellow by design, the blue team's blue.
inline const RGB kYellow = {1.0, 0.74, 0.05};
inline const RGB kBlue = {0.18, 0.52, 0.95};
inline const RGB kInk = {0.09, 0.13, 0.27};  // outlines of interface art: a deep navy, not black

void fillCircle(cairo_t* cr, double x, double y, double r);
void setFont(cairo_t* cr, double size);  // the heavy interface face
double textWidth(cairo_t* cr, const std::string& text, double size);
// Heavy text centred on (x, y): a drop shadow, a thick rounded outline, then the fill with a
// light top and a deeper bottom.
void bannerText(cairo_t* cr, const std::string& text, double x, double y, double size, RGB fill, RGB outline,
                double outlineWidth, double shadow = 0);
// A picture drawn by `paint` on a surface of w x h, with a soft drop shadow `drop` points below.
cairo_surface_t* withShadow(int w, int h, double drop, const std::function<void(cairo_t*)>& paint);
// A rounded button face with a bevel: a darker rim, a lit upper half and a shine.
void bevelButton(cairo_t* cr, double x, double y, double w, double h, double r, RGB base, bool pressed);
// Fills the current path white with a navy outline.
void whiteIcon(cairo_t* cr, double outline = 5);
void ballIcon(cairo_t* cr, double cx, double cy, double r);      // a circle path
void drawFootball(cairo_t* cr, double cx, double cy, double r);  // white with dark patches
// Frames `base`.png and `base`_down.png of `sheet`, drawn by `make(pressed)`.
void addButtonPair(const std::string& sheet, const std::string& base,
                   const std::function<cairo_surface_t*(bool pressed)>& make);
// A square button with a white icon drawn by `icon` in a box of (x, y, size).
cairo_surface_t* squareButton(int size, RGB colour, bool pressed,
                              const std::function<void(cairo_t*, double, double, double)>& icon);
// A wide bevelled button with a label (and a play triangle before it).
cairo_surface_t* textButton(int w, int h, RGB colour, const std::string& label, bool pressed, bool playIcon);
// The blue overlay panel of the pop-up screens: a dark rim, a top-lit blue face and a yellow title.
// `m` is the margin the drop shadow needs.
void addOverlayPanel(const std::string& sheet, const std::string& frame, int w, int h, int m, double radius,
                     const std::string& title, double titleY, double titleSize, double titleOutline);

}  // namespace gen::ui
