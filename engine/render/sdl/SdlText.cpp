// The text path of the SDL renderer: fonts opened once per path, size and outline, and a line or
// block of text rendered to a picture with SDL_ttf.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace eng {

namespace {

// Copies a 32-bit surface into tightly packed RGBA bytes.
bool surfaceToRgba(SDL_Surface* surface, std::vector<uint8_t>& rgba) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return false;
    rgba.resize(size_t(converted->w) * converted->h * 4);
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y) {
        std::memcpy(&rgba[size_t(y) * converted->w * 4],
                    static_cast<const uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                    size_t(converted->w) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

// Whether `font` has a glyph for every character of the UTF-8 `text` (line breaks aside).
bool providesEveryGlyph(TTF_Font* font, const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + length > text.size()) length = 1;
        uint32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}

}  // namespace

TTF_Font* SdlRenderer::font(const std::string& path, int size, int outline) {
    auto key = std::make_tuple(path, size, outline);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    if (!m_ttfStarted) {
        if (TTF_Init() != 0) {
            logWarning("SdlRenderer: cannot start the font engine: %s", TTF_GetError());
            return nullptr;
        }
        m_ttfStarted = true;
    }
    // Each face is read once and opened from memory for every size and outline: opening it from
    // its file went through many small reads, a quarter of a millisecond each time.
    auto file = m_fontFiles.find(path);
    if (file == m_fontFiles.end())
        file = m_fontFiles.emplace(path, FileUtils::getInstance()->getDataFromFile(path)).first;
    const std::vector<uint8_t>& bytes = file->second;
    TTF_Font* f = nullptr;
    if (bytes.empty()) {
        TTF_SetError("cannot read the file");
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()))) {
        f = TTF_OpenFontRW(rw, 1, size);
    }
    if (!f) {
        logWarning("SdlRenderer: cannot open font \"%s\": %s", path.c_str(), TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(f, outline);
    }
    m_fonts[key] = f;  // a failure is remembered too, so it is logged once
    return f;
}

bool SdlRenderer::renderText(const TextStyle& style, const std::string& text, Image& out) {
    int size = std::max(1, int(std::lround(style.size)));
    TTF_Font* inner = font(style.fontFile, size, 0);
    if (!inner) return false;
    std::string fontFile = style.fontFile;
    if (!style.fallbackFontFile.empty() && !providesEveryGlyph(inner, text)) {
        if (TTF_Font* fallback = font(style.fallbackFontFile, size, 0)) {
            inner = fallback;
            fontFile = style.fallbackFontFile;
        }
    }
    int outline = std::max(0, style.outline);
    TTF_Font* outer = outline > 0 ? font(fontFile, size, outline) : nullptr;
    if (outline > 0 && !outer) return false;

    if (text.empty()) {
        // Nothing to draw, but a text still has a line's height.
        int h = TTF_FontHeight(inner) + 2 * outline;
        std::vector<uint8_t> clear(size_t(h) * 4, 0);
        return out.initWithRawData(clear.data(), 1, h);
    }

    // The wrapped renderer also honours line breaks; a wrap length of 0 breaks at them only.
    bool wrapped = style.maxWidth > 0 || text.find('\n') != std::string::npos;
    int wrapLength = style.maxWidth > 0 ? std::max(1, int(style.maxWidth)) : 0;
    int align = style.alignment == 1   ? TTF_WRAPPED_ALIGN_CENTER
                : style.alignment == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                       : TTF_WRAPPED_ALIGN_LEFT;
    auto render = [&](TTF_Font* f, SDL_Color color, int extra) -> SDL_Surface* {
        if (!wrapped) return TTF_RenderUTF8_Blended(f, text.c_str(), color);
        TTF_SetFontWrappedAlign(f, align);
        return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color,
                                              wrapLength > 0 ? Uint32(wrapLength + extra) : 0);
    };

    SDL_Surface* fill = render(inner, SDL_Color{255, 255, 255, 255}, 0);
    if (!fill) {
        logWarning("SdlRenderer: cannot render text \"%s\": %s", text.c_str(), TTF_GetError());
        return false;
    }
    std::vector<uint8_t> rgba;
    bool ok = surfaceToRgba(fill, rgba);
    int w = fill->w, h = fill->h;
    SDL_FreeSurface(fill);
    if (!ok) return false;
    if (outer) {
        const Color4B& oc = style.outlineColor;
        SDL_Surface* back = render(outer, SDL_Color{oc.r, oc.g, oc.b, 255}, 2 * outline);
        std::vector<uint8_t> under;
        if (!back || !surfaceToRgba(back, under)) {
            if (back) SDL_FreeSurface(back);
            logWarning("SdlRenderer: cannot render the outline of \"%s\": %s", text.c_str(), TTF_GetError());
            return false;
        }
        int bw = back->w, bh = back->h;
        SDL_FreeSurface(back);
        // The outline glyphs are `outline` pixels larger on every side; the fill goes over them
        // (straight-alpha "over", with the outline colour's own alpha).
        for (size_t i = 3; i < under.size(); i += 4) under[i] = uint8_t(under[i] * oc.a / 255);
        for (int y = 0; y < h && y + outline < bh; ++y) {
            for (int x = 0; x < w && x + outline < bw; ++x) {
                const uint8_t* s = &rgba[(size_t(y) * w + x) * 4];
                uint8_t* d = &under[(size_t(y + outline) * bw + x + outline) * 4];
                // Most pixels are outside the glyphs or inside them: the outline stays, or the fill
                // covers it.
                if (s[3] == 0) continue;
                if (s[3] == 255) {
                    std::memcpy(d, s, 4);
                    continue;
                }
                float sa = s[3] / 255.0f, da = d[3] / 255.0f;
                float oa = sa + da * (1 - sa);
                if (oa <= 0) continue;
                for (int c = 0; c < 3; ++c)
                    d[c] = uint8_t(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
                d[3] = uint8_t(std::lround(oa * 255));
            }
        }
        rgba.swap(under);
        w = bw;
        h = bh;
    }
    return out.initWithRawData(rgba.data(), w, h);
}

}  // namespace eng
