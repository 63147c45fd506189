/*
 * Reads PNG bytes into packed 32-bit pixels, or only into a size, and writes such pixels back as a
 * PNG. initWithHeader and decode both pass checkedPngHeader first, so the SDL decoder sees only
 * bytes whose chunk layout has been walked to the end. The methods that set a picture also set
 * size, pixel order, pixels and the remembered opacity together, since savePNG and isOpaque rely
 * on these agreeing.
 */
#include "engine/image/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Widened before shifting, because a byte of 128 or more shifted left by 24 would not fit a signed
// int. Bytes 0, 0, 1, 2 give 258.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A PNG is a signature, then chunks (length, type, data, check sum) from "IHDR", which holds the
// size, up to "IEND". Everything that can be refused without decoding is refused here, before the
// decoder allocates anything: other formats (the image library would guess at them and some of
// its readers trust absurd sizes), sizes over kMaxPictureSide, and chunks that run past the end
// (its PNG reader takes a short read for a full one and goes on with stale bytes, which can keep
// it reading the same chunk header for ever, or inflating a gigabyte of nothing).
bool readPngHeader(const uint8_t* data, size_t size, int& width, int& height, std::string& why) {
    if (size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) {
        why = "it is not a PNG picture";
        return false;
    }
    // Signature, then the first chunk's length and type, its 13 data bytes and its check sum: 8 +
    // 8 + 13 + 4 = 33 bytes.
    const size_t ihdrEnd = sizeof kPngSignature + 8 + 13 + 4;
    if (size < ihdrEnd || bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        why = "it has no PNG header";
        return false;
    }
    const uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    // Compared while still unsigned: a huge value turned into an int first could come out negative
    // and slip under the limit.
    if (w == 0 || h == 0 || w > uint32_t(kMaxPictureSide) || h > uint32_t(kMaxPictureSide)) {
        why = "its header says " + std::to_string(w) + "x" + std::to_string(h) + " pixels (at most " +
              std::to_string(kMaxPictureSide) + " a side)";
        return false;
    }
    // pos never passes size, so the subtraction cannot wrap. The 12 is what a chunk takes without
    // its data: length, type and check sum. The first step goes from 8 to 8 + 12 + 13 = 33.
    for (size_t pos = sizeof kPngSignature; size - pos >= 12;) {
        const uint32_t length = bigEndian32(data + pos);
        const std::string type(reinterpret_cast<const char*>(data + pos + 4), 4);
        // Compared with what is left rather than added to pos, so a length near the top of 32 bits
        // cannot overflow. With 100 bytes left, at most 88 can be data.
        if (length > size - pos - 12) {
            why = "chunk \"" + type + "\" at byte " + std::to_string(pos) + " claims " +
                  std::to_string(length) + " bytes, past the end";
            return false;
        }
        // Success needs this chunk, and only here are width and height written. Bytes after it are
        // not looked at.
        if (type == "IEND") {
            width = int(w);
            height = int(h);
            return true;
        }
        pos += 12 + size_t(length);
    }
    why = "it ends before its last chunk";
    return false;
}

bool checkedPngHeader(const uint8_t* data, size_t size, int& width, int& height, std::string& why) {
    if (!data || size == 0) {
        why = "no bytes to decode";
        return false;
    }
    // SDL_RWFromConstMem takes its size as an int, so a larger count would not survive the cast in
    // decode.
    if (size > static_cast<size_t>(INT32_MAX)) {
        why = std::to_string(size) + " bytes is too large to decode";
        return false;
    }
    if (!readPngHeader(data, size, width, height, why)) {
        why = std::to_string(size) + " bytes refused: " + why;
        return false;
    }
    return true;
}

}  // namespace

Image* Image::create() {
    Image* image = new Image();
    image->autorelease();
    return image;
}

// A refusal leaves the picture as it was. On success old pixels are dropped, so hasPixels() and
// isOpaque() are false while the size is known.
bool Image::initWithHeader(const uint8_t* data, size_t size) {
    int w = 0, h = 0;
    std::string why;
    if (!checkedPngHeader(data, size, w, h, why)) {
        logWarning("Image: %s", why.c_str());
        return false;
    }
    m_width = w;
    m_height = h;
    m_data.clear();
    m_order = PixelOrder::RGBA;
    m_opaque = UNKNOWN;
    return true;
}

bool Image::initWithBytes(const uint8_t* data, size_t size) {
    std::string why;
    if (decode(data, size, why)) return true;
    logWarning("Image: %s", why.c_str());
    return false;
}

// Fills `why` instead of logging, which lets TextureCache run it on its worker and report later.
// The fields are written only after the last check, so a failure leaves the earlier picture whole.
bool Image::decode(const uint8_t* data, size_t size, std::string& why, PixelOrder order) {
    int headerW = 0, headerH = 0;
    if (!checkedPngHeader(data, size, headerW, headerH, why)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        why = std::string("cannot read the bytes: ") + SDL_GetError();
        return false;
    }
    // The PNG loader is called by name, so SDL_image does not guess the format. It leaves the
    // stream open, hence the close on the next line.
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) {
        why = "cannot decode " + std::to_string(size) + " bytes: " + IMG_GetError();
        return false;
    }
    // Converted once, into the order asked for: a backend that keeps BGRA then copies the rows.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(
        decoded, order == PixelOrder::BGRA ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        why = std::string("cannot convert the picture to 32-bit pixels: ") + SDL_GetError();
        return false;
    }
    // TextureCache may already have handed out a texture with the header's size, so pixels of
    // another size must not arrive for it.
    if (rgba->w != headerW || rgba->h != headerH) {
        why = "the picture is " + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) +
              ", its header said " + std::to_string(headerW) + "x" + std::to_string(headerH);
        SDL_FreeSurface(rgba);
        return false;
    }
    m_width = rgba->w;
    m_height = rgba->h;
    m_order = order;
    m_opaque = UNKNOWN;
    // Copied row by row because a surface's pitch may be wider than its pixels. m_data has no
    // padding, which savePNG counts on when it passes m_width * 4 as the pitch.
    const size_t row = static_cast<size_t>(m_width) * 4;
    m_data.resize(row * static_cast<size_t>(m_height));
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(m_data.data() + row * static_cast<size_t>(y), src + static_cast<size_t>(rgba->pitch) * y,
                    row);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::isOpaque() const {
    if (m_opaque == UNKNOWN) {
        bool opaque = !m_data.empty();
        // Alpha is the fourth byte in RGBA and BGRA alike, so the order does not matter. The scan
        // stops at the first pixel that is not 255.
        for (size_t i = 3; opaque && i < m_data.size(); i += 4) opaque = m_data[i] == 255;
        m_opaque = opaque ? OPAQUE : TRANSLUCENT;
    }
    return m_opaque == OPAQUE;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (!rgba) {
        logWarning("Image: raw picture of %dx%d without pixels refused", width, height);
        return false;
    }
    // Refuses sizes of zero or less before they are multiplied as size_t below, and sets the order
    // to RGBA, which the caller's bytes must have.
    if (!initWithSize(width, height)) return false;
    m_data.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return true;
}

bool Image::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logWarning("Image: picture of %dx%d refused", width, height);
        return false;
    }
    m_width = width;
    m_height = height;
    m_order = PixelOrder::RGBA;
    m_opaque = UNKNOWN;
    m_data.clear();
    return true;
}

bool Image::savePNG(const std::string& path) const {
    // Turns away pictures that hold only a size: 2x2 needs 16 bytes and has 0.
    if (m_width <= 0 || m_height <= 0 || m_data.size() < static_cast<size_t>(m_width) * m_height * 4) {
        logWarning("Image: nothing to save to %s", path.c_str());
        return false;
    }
    // The surface borrows m_data without copying it, so freeing it below leaves the pixels alone.
    // The cast is there because SDL takes a non-const pointer, though saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(m_data.data()), m_width, m_height, 32, m_width * 4,
        m_order == PixelOrder::BGRA ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logWarning("Image: cannot wrap the picture for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) logWarning("Image: cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}
}  // namespace eng
