// TrueType text and bitmap-font text.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/image/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Quads.h"
#include "engine/ui/Widgets.h"

namespace eng::ui {

// --- Text ---------------------------------------------------------------------------------------

Text* Text::create() {
    auto* t = new Text();
    t->init();
    t->autorelease();
    return t;
}

// Font and size go straight into the fields, so the picture is rendered once by setString() and
// not once per setter.
Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    Text* t = create();
    t->m_font = fontFile;
    t->m_fontSize = fontSize;
    t->setString(text);
    return t;
}

Text::~Text() {
    // Gives back the reference that rebuild() took with retain().
    if (m_texture) m_texture->release();
}

void Text::setString(const std::string& text) {
    // The same string costs nothing, unless an earlier rebuild() found no renderer; then m_dirty
    // lets the call through to try again.
    if (text == m_text && !m_dirty) return;
    m_text = text;
    rebuild();
}

void Text::setFontName(const std::string& fontFile) {
    if (fontFile == m_font) return;
    m_font = fontFile;
    rebuild();
}

void Text::setFontSize(float size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    rebuild();
}

// The colour tints the white picture when drawn; only the outline is part of the picture.
void Text::setTextColor(const Color4B& color) { m_textColor = color; }

void Text::setTextHorizontalAlignment(TextHAlignment a) {
    if (a == m_align) return;
    m_align = a;
    rebuild();
}

void Text::enableOutline(const Color4B& color, int size) {
    m_outlineColor = color;
    // A negative size counts as no outline.
    m_outline = std::max(0, size);
    rebuild();
}

// Both sides matter in rebuild(): the width is the limit handed to the renderer for the text, and
// an area with both sides above zero also becomes the content size.
void Text::setTextAreaSize(const Size& size) {
    m_area = size;
    rebuild();
}

// Renders the string into a picture now, so the content size is right before the first draw.
// Without a renderer (or a font) the text keeps no picture and retries when drawn.
void Text::rebuild() {
    // The old picture goes first, so an empty string or a failed render leaves the node with no
    // picture and not with a stale one.
    if (m_texture) {
        m_texture->release();
        m_texture = nullptr;
    }
    // Only a missing renderer sets this again below. A string the renderer refused is therefore
    // not rendered anew at every draw, but at the next change of text or style.
    m_dirty = false;
    Size size;
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!m_text.empty()) {
        if (!renderer) {
            m_dirty = true;
        } else {
            TextStyle style;
            style.fontFile = FileUtils::getInstance()->fullPathForFilename(m_font);
            // When the lookup finds no file, the renderer gets the name as it was given.
            if (style.fontFile.empty()) style.fontFile = m_font;
            // The fallback is left empty when the text already uses that font, since it would add
            // nothing.
            if (m_font != kFallbackFont)
                style.fallbackFontFile = FileUtils::getInstance()->fullPathForFilename(kFallbackFont);
            style.size = m_fontSize;
            style.outline = m_outline;
            style.outlineColor = m_outlineColor;
            style.maxWidth = m_area.width;
            style.alignment = static_cast<int>(m_align);
            Image* image = Image::create();
            if (!renderer->renderText(style, m_text, *image)) {
                logWarning("ui: cannot render text in font \"%s\"", m_font.c_str());
            } else if ((m_texture = Texture::create(*image))) {
                // Holds the picture for this node until the next rebuild() or the destructor.
                m_texture->retain();
                // draw() passes this on as the label of its quads, so a text can be told by its
                // content.
                m_texture->setPath("text:" + m_text);
                size = Size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()));
            }
        }
    }
    // A full area overrides the picture's own size, and draw() then places the picture inside it.
    // With only a width set, the content size stays that of the picture.
    if (m_area.width > 0 && m_area.height > 0) size = m_area;
    Node::setContentSize(size);
}

void Text::draw(Renderer* renderer, const AffineTransform& transform, float opacity, const Color3B& color) {
    // Catches up on a text that was set before there was a renderer.
    if (m_dirty) rebuild();
    if (!m_texture) return;
    float tw = static_cast<float>(m_texture->getPixelsWide()),
          th = static_cast<float>(m_texture->getPixelsHigh());
    // The picture is placed in the content area by the alignment across and always in the middle
    // vertically. A 120x30 picture in a 300x80 area, centred, lands at x = 90, y = 25; aligned
    // right it lands at x = 180. Without an area both offsets are 0.
    float x = 0;
    if (m_align == TextHAlignment::CENTER) x = (m_contentSize.width - tw) / 2;
    if (m_align == TextHAlignment::RIGHT) x = m_contentSize.width - tw;
    float y = (m_contentSize.height - th) / 2;
    Color3B own(m_textColor.r, m_textColor.g, m_textColor.b);
    // The text colour is multiplied by the colour handed down, and its alpha by the opacity handed
    // down, which is why a colour change needs no rebuild().
    Color4B c = detail::tint(own, color, detail::vertexAlpha(opacity, m_textColor.a));
    Quad q = detail::makeQuad(transform, Rect(x, y, tw, th), 0, 0, 1, 1, c);
    renderer->drawQuads(m_texture, &q, 1, BlendMode::ALPHA, m_texture->getPath());
}

Widget* Text::createCloneInstance() const { return Text::create(); }

// Runs from copyProperties() after the content size was copied. The fields are set directly and
// rendered once at the end, and rebuild() sets the content size anew from them.
void Text::copySpecialProperties(const Widget* model) {
    auto* t = dynamic_cast<const Text*>(model);
    if (!t) return;
    m_font = t->m_font;
    m_fontSize = t->m_fontSize;
    m_textColor = t->m_textColor;
    m_align = t->m_align;
    m_outline = t->m_outline;
    m_outlineColor = t->m_outlineColor;
    m_area = t->m_area;
    m_text = t->m_text;
    rebuild();
}

// --- TextBMFont ---------------------------------------------------------------------------------

namespace {

// One line of a text ".fnt" file: a keyword and key=value pairs (values may be quoted).
struct FntLine {
    std::string keyword;
    std::vector<std::pair<std::string, std::string>> pairs;

    // Returns the value of the first pair with this key, or null. The pointer is good only while
    // the line exists unchanged.
    const std::string* find(const std::string& key) const {
        for (const auto& p : pairs)
            if (p.first == key) return &p.second;
        return nullptr;
    }
};

// Takes a line such as char id=65 x=2 apart into the keyword "char" and the pairs id/65 and x/2.
// Spaces and tabs separate the pairs, a quoted value may contain them, and a key without "=" gets
// an empty value.
FntLine splitFntLine(const std::string& line) {
    FntLine out;
    size_t i = 0, n = line.size();
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    skipSpace();
    while (i < n && line[i] != ' ' && line[i] != '\t') out.keyword += line[i++];
    while (true) {
        skipSpace();
        if (i >= n) break;
        std::string key, value;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                ++i;
                while (i < n && line[i] != '"') value += line[i++];
                // Steps over the closing quote. If there is none, the value has run to the end of
                // the line.
                if (i < n) ++i;
            } else {
                while (i < n && line[i] != ' ' && line[i] != '\t') value += line[i++];
            }
        }
        out.pairs.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

// A missing optional key succeeds and leaves `out` as it was, so the caller must set the default
// beforehand. A key that is present must be a whole number from end to end: "12px" or an empty
// value fails even when the key is optional.
bool parseInt(const FntLine& l, const char* key, int& out, bool required) {
    const std::string* v = l.find(key);
    if (!v) return !required;
    const char* b = v->data();
    const char* e = b + v->size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

// Decodes UTF-8; bytes that do not form a character read as U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits of the first byte give the length of the character. 0 marks a byte that
        // cannot start one, such as a continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Also catches a character cut off by the end of the string, so the loop below never reads
        // past it.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the first byte, and each following byte adds six
        // bits. C3 A9: C3 & 1F = 3, then 3 << 6 | 29 gives E9, the letter é.
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only its first byte is skipped, so a good character that follows
        // right after it is still read.
        i += ok ? len : 1;
    }
    return out;
}

// Keeps the trailing slash, so a file name can be appended directly. A path without a slash gives
// an empty folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

TextBMFont* TextBMFont::create() {
    auto* t = new TextBMFont();
    t->init();
    t->autorelease();
    return t;
}

// The font comes first; setString() then lays the text out with its glyphs.
TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* t = create();
    t->setFntFile(fntFile);
    t->setString(text);
    return t;
}

TextBMFont::~TextBMFont() {
    if (m_page) m_page->release();
}

// Reads the font in one pass over the lines, sorts the glyphs for lookup, loads the page picture
// and lays the current string out again. Everything of the previous font is dropped at the start,
// so a font that fails to load leaves an empty text and not the old look.
void TextBMFont::setFntFile(const std::string& fntFile) {
    m_fnt = fntFile;
    if (m_page) {
        m_page->release();
        m_page = nullptr;
    }
    m_glyphs.clear();
    m_lineHeight = m_base = 0;

    auto fail = [&](int lineNo, const std::string& why) {
        if (lineNo > 0)
            logWarning("ui: bitmap font \"%s\" line %d: %s", fntFile.c_str(), lineNo, why.c_str());
        else
            logWarning("ui: bitmap font \"%s\": %s", fntFile.c_str(), why.c_str());
        m_glyphs.clear();
        m_lineHeight = m_base = 0;
        layoutGlyphs();
    };

    const std::string text = FileUtils::getInstance()->getStringFromFile(fntFile);
    if (text.empty()) return fail(0, "missing or empty");
    std::string pageFile;
    bool haveCommon = false;
    int lineNo = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // For a last line without a newline this lands past the end, which stops the loop.
        pos = end + 1;
        ++lineNo;
        // Files with CRLF line ends would otherwise carry the "\r" into the last value and make
        // parseInt() reject it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        FntLine l = splitFntLine(line);
        if (l.keyword == "common") {
            // The defaults stand for keys the line leaves out: base 0 and one page.
            int lh = 0, base = 0, pages = 1;
            if (!parseInt(l, "lineHeight", lh, true) || !parseInt(l, "base", base, false) ||
                !parseInt(l, "pages", pages, false) || lh <= 0)
                return fail(lineNo, "bad \"common\" line");
            if (pages != 1) return fail(lineNo, "only fonts with one page are supported");
            m_lineHeight = static_cast<float>(lh);
            m_base = static_cast<float>(base);
            haveCommon = true;
        } else if (l.keyword == "page") {
            int id = 0;
            const std::string* file = l.find("file");
            if (!parseInt(l, "id", id, true) || id != 0 || !file || file->empty())
                return fail(lineNo, "bad \"page\" line");
            pageFile = *file;
        } else if (l.keyword == "char") {
            // The five without a default are required keys. The test below stops at the first
            // failed parse, so they are compared only once all of them have been read.
            int id, x, y, w, h, xo = 0, yo = 0, adv = 0, page = 0;
            if (!parseInt(l, "id", id, true) || !parseInt(l, "x", x, true) || !parseInt(l, "y", y, true) ||
                !parseInt(l, "width", w, true) || !parseInt(l, "height", h, true) ||
                !parseInt(l, "xoffset", xo, false) || !parseInt(l, "yoffset", yo, false) ||
                !parseInt(l, "xadvance", adv, false) || !parseInt(l, "page", page, false) || id < 0 ||
                x < 0 || y < 0 || w < 0 || h < 0 || page != 0)
                return fail(lineNo, "bad \"char\" line");
            Glyph g{Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                         static_cast<float>(h)),
                    Vec2(static_cast<float>(xo), static_cast<float>(yo)), static_cast<float>(adv)};
            // Added in file order; the lookup by code point works only after the sort below.
            m_glyphs.emplace_back(static_cast<uint32_t>(id), g);
        }
        // "info", "chars", "kerning(s)" and anything else carry nothing this renderer uses.
    }
    if (!haveCommon) return fail(0, "no \"common\" line");
    if (pageFile.empty()) return fail(0, "no \"page\" line");
    // layoutGlyphs() searches by halving, which needs ascending ids. The sort is stable, so when
    // an id occurs twice the one that comes first in the file is used.
    std::stable_sort(m_glyphs.begin(), m_glyphs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // The page picture sits beside the font file.
    std::string pagePath = folderOf(fntFile) + pageFile;
    // A missing picture is not a failed font: the glyph measures stay, the text keeps its proper
    // size, and draw() shows nothing.
    m_page = Director::getInstance()->getTextureCache()->addImage(pagePath);
    if (m_page)
        m_page->retain();
    else
        logWarning("ui: missing picture \"%s\"", pagePath.c_str());
    layoutGlyphs();
}

void TextBMFont::setString(const std::string& text) {
    m_text = text;
    layoutGlyphs();
}

// Places the glyphs in node space, y upwards, from the top line down, and sets the content size to
// the widest line by the number of lines. It must run after each change of string or font, since
// draw() uses only the stored placements.
void TextBMFont::layoutGlyphs() {
    m_label = "text:" + m_text;
    m_placed.clear();
    std::vector<uint32_t> chars = decodeUtf8(m_text);
    // No usable font yet, or one that failed to load: nothing is placed and the size is empty.
    if (m_lineHeight <= 0) {
        Node::setContentSize(Size());
        return;
    }
    // Each newline adds a line, also one at the very end, so "a\n" is two lines high.
    int lines = 1 + static_cast<int>(std::count(chars.begin(), chars.end(), uint32_t('\n')));
    float height = lines * m_lineHeight;
    float pen = 0, width = 0, lineWidth = 0, top = height;
    uint32_t missing = 0;
    for (uint32_t cp : chars) {
        if (cp == '\n') {
            width = std::max(width, lineWidth);
            pen = lineWidth = 0;
            top -= m_lineHeight;
            continue;
        }
        // lower_bound gives the first glyph whose id is not below the wanted one, so the id still
        // has to be compared.
        auto it = std::lower_bound(m_glyphs.begin(), m_glyphs.end(), cp,
                                   [](const auto& g, uint32_t id) { return g.first < id; });
        if (it == m_glyphs.end() || it->first != cp) {
            // Only the first missing character is remembered, for one warning per layout. Missing
            // ones take up no width.
            if (!missing) missing = cp;
            continue;
        }
        const Glyph& g = it->second;
        // The font's y offset runs down from the top of the line, while `pos` is the glyph's lower
        // left corner. With two lines of 30 the first has its top at 60; a glyph 20 high with
        // offset 5 gets y = 60 - 5 - 20 = 35.
        Vec2 pos(pen + g.offset.x, top - g.offset.y - g.rect.size.height);
        // A glyph without area, as a space often is, needs no quad but still moves the pen.
        if (g.rect.size.width > 0 && g.rect.size.height > 0) m_placed.push_back({g.rect, pos});
        // The line ends at the advance or at the picture's right edge, whichever is further, so a
        // last glyph wider than its advance still counts in full.
        lineWidth = std::max({lineWidth, pen + g.advance, pos.x + g.rect.size.width});
        pen += g.advance;
    }
    width = std::max(width, lineWidth);
    if (missing) logWarning("ui: bitmap font \"%s\" has no glyph U+%04X", m_fnt.c_str(), missing);
    Node::setContentSize(Size(width, height));
}

void TextBMFont::draw(Renderer* renderer, const AffineTransform& transform, float opacity,
                      const Color3B& color) {
    if (!m_page || m_placed.empty()) return;
    float pw = static_cast<float>(m_page->getPixelsWide()), ph = static_cast<float>(m_page->getPixelsHigh());
    // The sizes are divisors below.
    if (pw <= 0 || ph <= 0) return;
    // `color` and `opacity` already hold this node's own values multiplied down the tree.
    Color4B c(color, detail::vertexAlpha(opacity));
    // Clearing keeps the memory, so drawing the same text again does not allocate.
    m_quads.clear();
    for (const Placed& p : m_placed) {
        const Rect& r = p.rect;
        // Page pixels become texture shares: on a page 256 wide, a glyph at x = 64 with width 32
        // covers u from 0.25 to 0.375.
        m_quads.push_back(detail::makeQuad(transform, Rect(p.pos, r.size), r.getMinX() / pw, r.getMinY() / ph,
                                           r.getMaxX() / pw, r.getMaxY() / ph, c));
    }
    renderer->drawQuads(m_page, m_quads.data(), m_quads.size(), BlendMode::ALPHA, m_label);
}

Widget* TextBMFont::createCloneInstance() const { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(const Widget* model) {
    auto* t = dynamic_cast<const TextBMFont*>(model);
    if (!t) return;
    // The string is set first because setFntFile() ends in a layout, which then covers both.
    m_text = t->m_text;
    setFntFile(t->m_fnt);
}

}  // namespace eng::ui
