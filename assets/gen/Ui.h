#pragma once
// Drawing pieces shared by every interface picture: the team colours and the outline ink, heavy
// outlined text, soft drop shadows, bevelled buttons, white icons, the little football and the
// game's logo. Each screen's art file builds its pictures from these.
#include <cairo.h>

#include <functional>
#include <string>

#include "assets/gen/Gen.h"

namespace gen {

// The team colours: the red team's art is yellow by design, the blue team's blue.
inline const RGB kYellow = {1.0, 0.74, 0.05};
inline const RGB kBlue = {0.18, 0.52, 0.95};
inline const RGB kInk = {0.09, 0.13, 0.27};  // outlines of interface art: a deep navy, not black
inline const RGB kSlate = hex(0x7A8BA6);     // the quiet grey-blue of the round utility buttons

void fillCircle(cairo_t* cr, double x, double y, double r);
// The heavy, rounded display face of every text the game draws: M+ 2 Black, from Debian's
// fonts-mplus (SIL Open Font License 1.1); the build copies it into the resources for the game's
// own texts.
inline constexpr const char* kDisplayFontFamily = "M PLUS 2 Black";
inline constexpr const char* kDisplayFontFile = "/usr/share/fonts/opentype/mplus/Mplus2-Black.otf";
void setFont(cairo_t* cr, double size);  // the display face
double textWidth(cairo_t* cr, const std::string& text, double size);
// Heavy text centred on (x, y): a drop shadow, a thick rounded outline, then the fill with a
// light top and a deeper bottom.
void bannerText(cairo_t* cr, const std::string& text, double x, double y, double size, RGB fill, RGB outline,
                double outlineWidth, double shadow = 0);
// A picture drawn by `paint` on a surface of w x h, with a soft drop shadow of what it drew
// `drop` points below it.
cairo_surface_t* withShadow(int w, int h, double drop, const std::function<void(cairo_t*)>& paint);
// A rounded button face with a bevel: a darker rim, a lit upper half and a shine.
void bevelButton(cairo_t* cr, double x, double y, double w, double h, double r, RGB base, bool pressed);
// A white icon path (already built) outlined in navy. Consumes the path.
void whiteIcon(cairo_t* cr, double outline = 5);
void ballIcon(cairo_t* cr, double cx, double cy, double r);  // the circle path only
// A small football: white with dark patches, outlined.
void drawFootball(cairo_t* cr, double cx, double cy, double r);
// The game's name in big letters on a burst, with its tag-line ribbon and a ball.
void drawLogo(cairo_t* cr, double cx, double cy, double scale);

// The normal and pressed pictures of a button as `<base>.png` and `<base>_down.png` of a sheet.
void addButtonPair(const std::string& sheet, const std::string& base,
                   const std::function<cairo_surface_t*(bool pressed)>& make);
// A white icon drawn in a box of (x, y, s).
using IconFn = std::function<void(cairo_t*, double x, double y, double s)>;
// A round button of `size` with an icon.
cairo_surface_t* roundButton(int size, RGB colour, bool pressed, const IconFn& icon);
// The back button of every screen: the slate round button with the back arrow.
cairo_surface_t* backButton(bool pressed);
// A square button with a white icon drawn by `icon` in a box of (x, y, size).
cairo_surface_t* squareButton(int size, RGB colour, bool pressed,
                              const std::function<void(cairo_t*, double, double, double)>& icon);
// A wide bevelled button with a white label (and a play triangle before it when asked).
cairo_surface_t* textButton(int w, int h, RGB colour, const std::string& label, bool pressed, bool playIcon);
// The blue overlay panel of the pause and help screens: a dark rim, a top-lit blue face and a
// yellow title. `m` is the margin the drop shadow needs.
void addOverlayPanel(const std::string& sheet, const std::string& frame, int w, int h, int m, double radius,
                     const std::string& title, double titleY, double titleSize, double titleOutline);

// White icons in a box of (x, y, s): a plus and a back arrow (pointing left). Consume no path.
void plusIcon(cairo_t* cr, double x, double y, double s);
void backIcon(cairo_t* cr, double x, double y, double s);
// A gold coin with a rim, a star and a shine, centred on (cx, cy).
void drawCoin(cairo_t* cr, double cx, double cy, double r);

}  // namespace gen
