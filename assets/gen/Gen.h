#pragma once
// The resource generator's shared pieces. Each content file (figures, pitch, interface, sound,
// layouts) registers what it makes through these calls; main() runs every content file's
// `make...` function and then writes the sheets.
//
// Pictures are drawn with Cairo into ARGB32 surfaces at 1 pixel per design point.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

inline constexpr double kPi = 3.14159265358979323846;

// The generator's one source of random draws (xorshift32), so that every build makes the same
// pictures and sounds. The seed is the first state (0 stands for a fixed non-zero one); a small
// seed gives a few small draws before they spread.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }  // [lo, hi)
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }           // [0, n)
};

// Box blur (three passes, rows then columns) of a whole premultiplied surface, for soft shadows;
// outside the surface counts as transparent, so edges fade instead of smearing.
void blur(cairo_surface_t* s, int radius);

// The output folder (build/Resources) and whether to also write unscrambled previews.
struct Output {
    std::string root;
    std::string previewDir;  // empty: no previews
};
const Output& output();
void setOutput(const Output& out);  // main() only, before any content file runs

// Stops the generator with a message naming the asset (exit code 1).
[[noreturn]] void fail(const std::string& asset, const std::string& what);

// A new transparent surface (the caller destroys it with cairo_surface_destroy).
cairo_surface_t* newSurface(int width, int height);

// Writes a picture as a scrambled PNG at `relativePath` under the output root ("other/3.png").
void writePicture(const std::string& relativePath, cairo_surface_t* surface);
// Writes raw bytes (sounds, fonts, layouts, .fnt files) at `relativePath`.
void writeFile(const std::string& relativePath, const std::vector<uint8_t>& bytes);
void writeText(const std::string& relativePath, const std::string& text);

// Adds a frame to a sheet. Sheets are packed and written by writeSheets() as
// `<sheet>.plist` + `<sheet>.png` (the png scrambled), e.g. sheet "skin/foot_skin".
// The frame keeps the surface's size as its source size (the packer does not trim).
void addFrame(const std::string& sheet, const std::string& frameName, cairo_surface_t* surface);
void writeSheets();

// The 11-byte scrambling of the first 50 bytes of every picture (same operation both ways).
void scramble(std::vector<uint8_t>& bytes);

// --- drawing helpers ---------------------------------------------------------------------
struct RGB {
    double r, g, b;
};
RGB hex(uint32_t rrggbb);
RGB darker(RGB c, double f = 0.6);    // outline and shade tones
RGB lighter(RGB c, double f = 0.35);  // highlight tones
void setColor(cairo_t* cr, RGB c, double alpha = 1.0);
// Fills the current path with a top-left-lit look (fill, shade band, highlight) and strokes it
// with a darker outline of `outline` points. Consumes the path.
void fillShaded(cairo_t* cr, RGB fill, double outline = 2.5);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void capsule(cairo_t* cr, double x, double y, double w, double h);  // rounded both ends
// A regular polygon of `sides` corners, the first straight up from (x, y), turned by `rot` radians.
void polygonPath(cairo_t* cr, int sides, double x, double y, double r, double rot = 0);
// A star with its first point straight up from (x, y).
void starPath(cairo_t* cr, double x, double y, int points, double outer, double inner);

// --- the content files (each one's own .cpp) -----------------------------------------------
void makeFigures();     // figures.cpp: skin and kit frames, their shadows, flags
void makePitch();       // pitch.cpp: balls, goals, backgrounds, weather pictures
void makeInterface();   // interface.cpp: splash pictures, banners, tips, markers, buttons, fonts,
                        // the layouts and their sheets
void makeSounds();      // sounds.cpp: effects and music
void makeChallenge();   // challenge.cpp: the challenge screens' sheets
void makeTournament();  // tournament.cpp: the tournament screens' art, sheets and bracket layouts
void makeGdpr();        // gdpr.cpp: the privacy consent dialog
void makeShop();        // shop.cpp: team selection and coin shop sheets
void makeHub();         // hub.cpp: the menu, coin gift, result and settings art

// icon.cpp: the desktop icon at every size of kIconSizes, as DIR/<size>x<size>/apps/<kIconName>.png.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
inline constexpr const char* kIconName = "org.bootbrawl.BootBrawl";
void makeIcons(const std::string& dir);

}  // namespace gen
