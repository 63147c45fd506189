// The generator's shared pieces: output, scrambling, the sheet packer and the drawing helpers.
#include "assets/gen/Gen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace gen {

namespace {

// Set through setOutput and read through output(), neither of which takes the lock, so it has to
// be in place before drawing threads start.
Output g_output;

// Content files may draw on several threads; everything that touches shared state or the disk
// goes through this lock.
std::mutex g_mutex;

constexpr char kImageKey[] = BB_IMAGE_KEY;
// 12 is the 11 key characters plus the terminating zero of the string literal; the zero is never
// used, because scramble indexes modulo 11.
static_assert(sizeof(kImageKey) == 12, "BB_IMAGE_KEY must be exactly 11 bytes");
// Has to stay equal to myResDecry::kScrambledLength: the loader XORs that many bytes back, and a
// different count here would leave part of each picture garbled.
constexpr size_t kScrambledLength = 50;

// Limits both sides of any surface from newSurface and of a sheet's page. Contact sheets create
// their surface directly and may be larger.
constexpr int kMaxPage = 2048;
// Transparent pixels kept between neighbouring frames and along the page's edges.
constexpr int kPadding = 2;

// One picture waiting for its sheet. x and y stay 0 until shelfPack gives the frame its place on
// the page, counted from the top left.
struct Frame {
    std::string name;
    cairo_surface_t* surface;  // one reference held by the sheet
    int w, h;
    int x = 0, y = 0;
};

// Sheets by name; std::map keeps the output order stable.
std::map<std::string, std::vector<Frame>> g_sheets;

// Encodes in memory, so that the same bytes can go to the preview plain and to the resource folder
// scrambled. Cairo hands the PNG over in pieces; the sink appends each to the vector passed as
// closure.
std::vector<uint8_t> pngBytes(const std::string& asset, cairo_surface_t* surface) {
    std::vector<uint8_t> bytes;
    cairo_surface_flush(surface);
    auto sink = [](void* closure, const unsigned char* data, unsigned int length) -> cairo_status_t {
        auto* out = static_cast<std::vector<uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_status_t st = cairo_surface_write_to_png_stream(surface, sink, &bytes);
    if (st != CAIRO_STATUS_SUCCESS)
        fail(asset, std::string("PNG encoding failed: ") + cairo_status_to_string(st));
    return bytes;
}

// The caller must hold g_mutex, which is not recursive: locking again in here would deadlock.
// Missing parent folders are created and an existing file is replaced. `asset` only serves to name
// the culprit in the error message.
void writeBytesUnlocked(const std::string& fullPath, const std::vector<uint8_t>& bytes,
                        const std::string& asset) {
    std::filesystem::path p(fullPath);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (ec) fail(asset, "cannot create folder " + p.parent_path().string() + ": " + ec.message());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    if (!f) fail(asset, "cannot open " + fullPath + " for writing");
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check flushes the buffer, so a disk that fills up at the last moment is
    // reported too.
    f.close();
    if (!f) fail(asset, "cannot write " + fullPath);
}

std::string underRoot(const std::string& relativePath) {
    // The empty test has to come first, since front() on an empty string is undefined. Two dots in
    // a row are refused anywhere, even inside a file name.
    if (relativePath.empty() || relativePath.front() == '/' || relativePath.find("..") != std::string::npos)
        fail(relativePath, "asset paths are relative to the resource folder");
    return g_output.root + "/" + relativePath;
}

// Flattens a path into one file name: "ui/main" becomes "ui_main".
std::string previewName(const std::string& relativePath) {
    std::string s = relativePath;
    std::replace(s.begin(), s.end(), '/', '_');
    return s;
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Shelf packing, tallest first. Returns the page size, or {0, 0} if the frames do not fit in
// `width` x kMaxPage.
std::pair<int, int> shelfPack(std::vector<Frame>& frames, int width) {
    int x = kPadding, y = kPadding, shelf = 0, usedW = 0;
    for (Frame& f : frames) {
        if (f.w + 2 * kPadding > width) return {0, 0};
        if (x + f.w + kPadding > width) {
            y += shelf + kPadding;
            x = kPadding;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.w + kPadding;
        shelf = std::max(shelf, f.h);
        usedW = std::max(usedW, x);
    }
    int h = y + shelf + kPadding;
    if (h > kMaxPage) return {0, 0};
    return {usedW, h};
}

// Contact sheets of every frame with its name below, on a checkerboard so that transparency and
// outlines show; a page holds 48 frames so that it can be looked at whole.
void writeContactPage(const std::string& path, const std::vector<Frame>& frames) {
    const double scale = 2.0;
    const int labelH = 14, cellPad = 8, columns = 8;
    // The cell fits the largest frame at double size, but is at least 150 wide to leave room for
    // the name. If the largest is 40x30, a cell is 150+8 by 60+14+8, that is 158x82.
    int cellW = 0, cellH = 0;
    for (const Frame& f : frames) {
        cellW = std::max(cellW, static_cast<int>(f.w * scale));
        cellH = std::max(cellH, static_cast<int>(f.h * scale));
    }
    cellW = std::max(cellW, 150) + cellPad;
    cellH += labelH + cellPad;
    int cols = std::min(columns, static_cast<int>(frames.size()));
    // Rounds up: 10 frames in 8 columns need (10+7)/8 = 2 rows. An empty list would divide by zero
    // here; writeContactSheet never passes one.
    int rows = (static_cast<int>(frames.size()) + cols - 1) / cols;
    // Very tall frames (backgrounds) would make a huge preview; halve until it is manageable.
    double shrink = 1.0;
    while ((cols * cellW * shrink > 4096 || rows * cellH * shrink > 8192) && shrink > 0.1) shrink /= 2;
    int W = static_cast<int>(cols * cellW * shrink), H = static_cast<int>(rows * cellH * shrink);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, shrink, shrink);
    // The context is scaled by `shrink`, so the loop bounds are divided by it to cover the whole
    // surface in unscaled units.
    for (int yy = 0; yy * 16 < H / shrink; ++yy)
        for (int xx = 0; xx * 16 < W / shrink; ++xx) {
            double g = ((xx + yy) % 2) ? 0.55 : 0.62;
            cairo_set_source_rgb(cr, g, g + 0.05, g);
            cairo_rectangle(cr, xx * 16, yy * 16, 16, 16);
            cairo_fill(cr);
        }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        double cx = (i % cols) * cellW + cellPad / 2.0, cy = (i / cols) * cellH + cellPad / 2.0;
        // The doubling applies to the frame alone; without the restore the name below would be
        // drawn at double size and in the wrong place. The nearest filter keeps the enlarged
        // pixels sharp.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, f.surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        // cy already includes half the cell padding, so the text's baseline lands 3 units above
        // the bottom of the cell.
        cairo_move_to(cr, cx, cy + cellH - cellPad / 2.0 - 3);
        cairo_show_text(cr, f.name.c_str());
    }
    cairo_destroy(cr);
    writeBytesUnlocked(path, pngBytes(path, s), path);
    cairo_surface_destroy(s);
}

void writeContactSheet(const std::string& sheet, const std::vector<Frame>& frames) {
    const size_t perPage = 48;
    // 100 frames give pages 0, 1 and 2 with 48, 48 and 4 frames. The copied Frame entries borrow
    // their surfaces without taking references, so this must run before writeSheets releases them.
    for (size_t first = 0, page = 0; first < frames.size(); first += perPage, ++page) {
        std::vector<Frame> part(frames.begin() + first,
                                frames.begin() + std::min(frames.size(), first + perPage));
        writeContactPage(
            g_output.previewDir + "/sheets/" + previewName(sheet) + "_" + std::to_string(page) + ".png",
            part);
    }
}

}  // namespace

const Output& output() { return g_output; }
void setOutput(const Output& out) { g_output = out; }

// Does not return, so callers carry on without checking a result. _Exit skips destructors and exit
// handlers, which lets it end the program from a drawing thread, even with g_mutex held; stderr is
// therefore flushed by hand. Files written earlier stay on disk.
void fail(const std::string& asset, const std::string& what) {
    std::fprintf(stderr, "bootbrawl-assets: %s: %s\n", asset.c_str(), what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// The surface starts fully transparent and belongs to the caller, who must destroy it. Sides from
// 1 to 2048 are accepted.
cairo_surface_t* newSurface(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxPage || height > kMaxPage)
        fail("surface", "bad size " + std::to_string(width) + "x" + std::to_string(height));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) fail("surface", "cannot create");
    return s;
}

// Works in place and is its own inverse, so calling it twice restores the bytes. Key position i %
// 11 means bytes 0, 11, 22, 33 and 44 share the first key character; shorter data is scrambled up
// to its end.
void scramble(std::vector<uint8_t>& bytes) {
    size_t n = std::min(bytes.size(), kScrambledLength);
    for (size_t i = 0; i < n; ++i) bytes[i] ^= static_cast<uint8_t>(kImageKey[i % 11]);
}

void writePicture(const std::string& relativePath, cairo_surface_t* surface) {
    // Encoding touches no shared state, so it stays outside the lock and threads can do it side by
    // side.
    std::vector<uint8_t> bytes = pngBytes(relativePath, surface);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_output.previewDir.empty())
        writeBytesUnlocked(g_output.previewDir + "/files/" + relativePath, bytes, relativePath);
    // The preview has to be written before this, because the buffer is changed in place and the
    // preview should open in an ordinary viewer.
    scramble(bytes);
    writeBytesUnlocked(underRoot(relativePath), bytes, relativePath);
}

// Writes the bytes as they are, unscrambled, and without a preview copy.
void writeFile(const std::string& relativePath, const std::vector<uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(g_mutex);
    writeBytesUnlocked(underRoot(relativePath), bytes, relativePath);
}

void writeText(const std::string& relativePath, const std::string& text) {
    writeFile(relativePath, std::vector<uint8_t>(text.begin(), text.end()));
}

// Only a reference is taken, not a copy of the pixels: they are read in writeSheets, so drawing on
// the surface after this call would change the frame. Names must be unique within a sheet, which
// also gives the sort there a definite order.
void addFrame(const std::string& sheet, const std::string& frameName, cairo_surface_t* surface) {
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0) fail(sheet + ":" + frameName, "empty frame");
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<Frame>& frames = g_sheets[sheet];
    for (const Frame& f : frames)
        if (f.name == frameName) fail(sheet + ":" + frameName, "frame added twice");
    // The sheet keeps its own reference, so callers destroy their surface as usual.
    frames.push_back({frameName, cairo_surface_reference(surface), w, h});
}

// Call it once all frames are added. It holds the lock throughout and leaves g_sheets empty, so a
// later call writes only sheets added since.
void writeSheets() {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto& [sheet, frames] : g_sheets) {
        // Sort for a packing that does not depend on the order threads added frames in.
        std::sort(frames.begin(), frames.end(),
                  [](const Frame& a, const Frame& b) { return a.h != b.h ? a.h > b.h : a.name < b.name; });
        // Each frame counts with one padding per side length, and 15% is added for space lost on
        // the shelves: an area of 10000 gives a first width of ceil(sqrt(11500)) = 108, or more if
        // the widest frame needs it.
        long area = 0;
        int widest = 0;
        for (const Frame& f : frames) {
            area += static_cast<long>(f.w + kPadding) * (f.h + kPadding);
            widest = std::max(widest, f.w + 2 * kPadding);
        }
        // Start near a square and widen until the shelves fit on one page.
        int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.15))));
        std::pair<int, int> size{0, 0};
        // Widths grow by an eighth, at least 16: 108, 124, 140, 157 and so on.
        for (; width <= kMaxPage; width += std::max(16, width / 8)) {
            size = shelfPack(frames, width);
            if (size.first) break;
        }
        // The steps can jump past 2048 without trying it, so the full width gets a last attempt
        // before giving up.
        if (!size.first) {
            size = shelfPack(frames, kMaxPage);
            if (!size.first)
                fail(sheet, "frames do not fit on one " + std::to_string(kMaxPage) + "x" +
                                std::to_string(kMaxPage) + " page");
        }
        const int W = size.first, H = size.second;
        cairo_surface_t* page = newSurface(W, H);
        cairo_t* cr = cairo_create(page);
        // SOURCE copies colour and alpha unchanged instead of blending; whole-number positions
        // keep each pixel exact.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        for (const Frame& f : frames) {
            cairo_set_source_surface(cr, f.surface, f.x, f.y);
            cairo_rectangle(cr, f.x, f.y, f.w, f.h);
            cairo_fill(cr);
        }
        cairo_destroy(cr);

        // Drops the folder, as the picture lies beside its plist: "ui/main" gives "main.png".
        // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
        std::string texture = sheet.substr(sheet.find_last_of('/') + 1) + ".png";
        std::string plist =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
        for (const Frame& f : frames) {
            std::string wh = std::to_string(f.w) + "," + std::to_string(f.h);
            plist += "<key>" + xmlEscape(f.name) + "</key>\n<dict>\n";
            plist += "<key>frame</key><string>{{" + std::to_string(f.x) + "," + std::to_string(f.y) + "},{" +
                     wh + "}}</string>\n";
            // Frames are packed untrimmed and unrotated, hence the zero offset and a source
            // rectangle that covers the full size.
            plist += "<key>offset</key><string>{0,0}</string>\n";
            plist += "<key>rotated</key><false/>\n";
            plist += "<key>sourceColorRect</key><string>{{0,0},{" + wh + "}}</string>\n";
            plist += "<key>sourceSize</key><string>{" + wh + "}</string>\n";
            plist += "</dict>\n";
        }
        plist += "</dict>\n<key>metadata</key>\n<dict>\n";
        plist += "<key>format</key><integer>2</integer>\n";
        plist += "<key>realTextureFileName</key><string>" + xmlEscape(texture) + "</string>\n";
        plist += "<key>size</key><string>{" + std::to_string(W) + "," + std::to_string(H) + "}</string>\n";
        plist += "<key>textureFileName</key><string>" + xmlEscape(texture) + "</string>\n";
        plist += "</dict>\n</dict>\n</plist>\n";

        std::vector<uint8_t> png = pngBytes(sheet, page);
        if (!g_output.previewDir.empty()) {
            writeBytesUnlocked(g_output.previewDir + "/files/" + sheet + ".png", png, sheet);
            writeContactSheet(sheet, frames);
        }
        scramble(png);
        writeBytesUnlocked(underRoot(sheet + ".png"), png, sheet);
        writeBytesUnlocked(underRoot(sheet + ".plist"), std::vector<uint8_t>(plist.begin(), plist.end()),
                           sheet);
        cairo_surface_destroy(page);
        // Gives back the references taken in addFrame, now that the page and the contact sheets
        // have been drawn from them.
        for (Frame& f : frames) cairo_surface_destroy(f.surface);
        frames.clear();
    }
    g_sheets.clear();
}

// --- drawing helpers ---------------------------------------------------------------------------

RGB hex(uint32_t rrggbb) {
    return {((rrggbb >> 16) & 0xFF) / 255.0, ((rrggbb >> 8) & 0xFF) / 255.0, (rrggbb & 0xFF) / 255.0};
}

// Scales toward black: 1 leaves the colour alone and 0 gives black.
RGB darker(RGB c, double f) { return {c.r * f, c.g * f, c.b * f}; }

// Moves each channel the fraction f of its way to white: 0.4 with f = 0.55 becomes 0.4 + 0.6 *
// 0.55 = 0.73.
RGB lighter(RGB c, double f) { return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f}; }

void setColor(cairo_t* cr, RGB c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Fills the context's current path and uses it up. The path is copied first because it is needed
// up to four times, while clipping, filling and stroking each clear it.
void fillShaded(cairo_t* cr, RGB fill, double outline) {
    cairo_path_t* path = cairo_copy_path(cr);
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    const double w = x2 - x1, h = y2 - y1;

    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    // Shade tone everywhere, then the fill again shifted toward the light: what stays visible is
    // a band along the lower right edge that follows the shape.
    setColor(cr, darker(fill, 0.78));
    cairo_paint(cr);
    // The band grows with the shorter side, between 1 and 7 units: a 20x10 shape gives 1.8 and
    // shifts the fill by (-0.99, -1.8), while 100x40 would give 7.2 and is held at 7.
    const double s = std::clamp(0.18 * std::min(w, h), 1.0, 7.0);
    cairo_save(cr);
    cairo_translate(cr, -0.55 * s, -s);
    cairo_append_path(cr, path);
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    // One soft highlight near the top left.
    cairo_save(cr);
    // The unit circle is stretched into an ellipse by the scale. Cairo's save and restore do not
    // cover the path, so the ellipse outlives the restore and is filled afterwards, still inside
    // the clip.
    cairo_translate(cr, x1 + 0.32 * w, y1 + 0.2 * h);
    cairo_scale(cr, std::max(0.5, 0.2 * w), std::max(0.5, 0.1 * h));
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, lighter(fill, 0.55), 0.7);
    cairo_fill(cr);
    cairo_restore(cr);

    // Stroked after the clip is lifted, so half of the line's width lies outside the shape;
    // drawings need that margin on their surface.
    if (outline > 0) {
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, darker(fill, 0.5));
        cairo_stroke(cr);
    }
    cairo_path_destroy(path);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so that opposite corners cannot overlap: 40x20
    // with r = 15 uses 10. A negative radius counts as 0, giving square corners.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // arcs are joined by straight sides in the same way, which is why only corners are listed.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

namespace {
// Corners at equal angles from straight up, alternating between the two radii.
void radialPath(cairo_t* cr, double x, double y, int corners, double evenR, double oddR, double rot) {
    for (int i = 0; i < corners; ++i) {
        // The quarter turn is subtracted because y grows downward: corner 0 with rot 0 lies at (x,
        // y - evenR).
        const double a = rot - kPi / 2 + i * 2 * kPi / corners, r = (i % 2) ? oddR : evenR;
        if (i == 0)
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        else
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}
}  // namespace

void polygonPath(cairo_t* cr, int sides, double x, double y, double r, double rot) {
    radialPath(cr, x, y, sides, r, r, rot);
}

void starPath(cairo_t* cr, double x, double y, int points, double outer, double inner) {
    // Two corners per point, tip and notch: 5 points make 10 corners, 36 degrees apart, starting
    // with a tip at the top.
    radialPath(cr, x, y, 2 * points, outer, inner, 0);
}

void capsule(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, std::min(w, h) / 2);
}

// Three box blurs along the rows alternate with three along the columns, which comes close to a
// Gaussian. Works in place on surfaces with 4 bytes per pixel, such as newSurface makes; a radius
// of 0 or less changes nothing.
void blur(cairo_surface_t* s, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<int> line(static_cast<size_t>(std::max(w, h)) * 4);
    const int n = 2 * radius + 1;
    for (int pass = 0; pass < 6; ++pass) {
        const bool rows = pass % 2 == 0;
        const int count = rows ? h : w, length = rows ? w : h;
        for (int i = 0; i < count; ++i) {
            // Pixel j of the current line, which is row i or column i depending on the pass. Rows
            // are stepped by the stride, which may exceed w * 4.
            auto px = [&](int j) { return rows ? data + i * stride + j * 4 : data + j * stride + i * 4; };
            // The sums need the values from before this pass, while px(j) is overwritten as the
            // loop advances.
            for (int j = 0; j < length; ++j)
                for (int c = 0; c < 4; ++c) line[static_cast<size_t>(j) * 4 + c] = px(j)[c];
            for (int j = 0; j < length; ++j) {
                int sum[4] = {0, 0, 0, 0};
                for (int k = std::max(0, j - radius); k <= std::min(length - 1, j + radius); ++k)
                    for (int c = 0; c < 4; ++c) sum[c] += line[static_cast<size_t>(k) * 4 + c];
                // Dividing by the full n even at the border treats pixels outside as transparent:
                // with radius 2, an edge pixel in an area of 200 becomes 600 / 5 = 120. All four
                // channels are averaged alike, so premultiplied colours never exceed their alpha.
                for (int c = 0; c < 4; ++c) px(j)[c] = static_cast<unsigned char>(sum[c] / n);
            }
        }
    }
    // Cairo must be told that the pixels were changed behind its back, just as the flush above
    // made it finish its own drawing first.
    cairo_surface_mark_dirty(s);
}

}  // namespace gen
