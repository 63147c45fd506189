/*
 * Turns sprite sheet dictionaries into frames, rectangles of a shared texture, and keeps them in
 * one cache by name. The file loaders first check whether the sheet is already known, then read
 * the dictionary, obtain the texture and hand both to a common step, which parses all frames
 * before it stores the first. Two maps must stay in step: one from name to frame, holding a
 * reference per name, and one from sheet to the names that sheet added, which lets a single sheet
 * be unloaded later. Nothing here locks, so calls have to come from one thread at a time.
 */
#include "engine/scene/SpriteFrame.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace eng {

// --- SpriteFrame -----------------------------------------------------------------------------

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->m_texture = texture;
    // The frame holds its own reference, dropped in the destructor, so the texture outlives every
    // frame cut from it. A null texture is accepted here.
    if (texture) texture->retain();
    f->m_rect = rect;
    f->m_rotated = rotated;
    f->m_offset = offset;
    // Untrimmed size defaults to the picture's own (unrotated) size.
    if (originalSize.width > 0 && originalSize.height > 0) {
        f->m_originalSize = originalSize;
    } else {
        // The stored rectangle of a rotated frame has its sides swapped, so they are swapped back:
        // 30x50 in the texture gives an original size of 50x30.
        f->m_originalSize = rotated ? Size(rect.size.height, rect.size.width) : rect.size;
    }
    // The caller gets a frame it doesn't own and must retain it to keep it beyond the autorelease
    // pool's next drain.
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (m_texture) m_texture->release();
}

// --- parsing of the sheet's "{x,y}" and "{{x,y},{w,h}}" strings -------------------------------

namespace {

// Reads the numbers of a brace expression whose shape (braces and commas, spaces ignored) must
// match `shape`, where '#' stands for one number. False on any other text.
bool parseShape(const std::string& text, const char* shape, std::vector<float>& out) {
    // On failure this may hold the numbers read so far, so callers use it only after a true
    // result, when it has exactly one entry per '#'.
    out.clear();
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    for (const char* s = shape; *s; ++s) {
        skipSpaces();
        if (*s == '#') {
            if (i >= text.size()) return false;
            const char* begin = text.c_str() + i;
            char* end = nullptr;
            const float v = std::strtof(begin, &end);
            // strtof leaves end at begin when it finds no number, and it also accepts words such
            // as "inf" and "nan", which would slip through later range checks, hence the finite
            // test.
            if (end == begin || !std::isfinite(v)) return false;
            out.push_back(v);
            // Moves on by what strtof consumed, sign, fraction and exponent included, so the next
            // shape character is matched right behind the number.
            i += static_cast<size_t>(end - begin);
        } else {
            if (i >= text.size() || text[i] != *s) return false;
            ++i;
        }
    }
    // Only trailing spaces may remain: "{1,2} " matches "{#,#}", while "{1,2}3" is refused.
    skipSpaces();
    return i == text.size();
}

bool parseRect(const Value& v, Rect& out) {
    std::vector<float> n;
    if (v.getType() != Value::Type::STRING || !parseShape(v.asString(), "{{#,#},{#,#}}", n)) return false;
    // An origin of 0 is fine, but an empty or negative size is refused. The output is written only
    // after this check, so a failure leaves it as it was.
    if (n[0] < 0 || n[1] < 0 || n[2] <= 0 || n[3] <= 0) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Sets no range, because offsets may well be negative; the caller checks sizes itself.
bool parsePair(const Value& v, float& a, float& b) {
    std::vector<float> n;
    if (v.getType() != Value::Type::STRING || !parseShape(v.asString(), "{#,#}", n)) return false;
    a = n[0];
    b = n[1];
    return true;
}

// The first key wins whenever it is present, even if its value later proves malformed; the second
// is not tried then. The result points into the map and is valid only as long as that map is.
const Value* findKey(const ValueMap& m, const char* first, const char* second) {
    auto it = m.find(first);
    if (it != m.end()) return &it->second;
    it = m.find(second);
    return it != m.end() ? &it->second : nullptr;
}

// A frame checked but not yet created, so that a sheet refused halfway has touched neither the
// cache nor any reference count.
struct ParsedFrame {
    std::string name;
    Rect stored;  // the rectangle the frame occupies in the texture
    bool rotated = false;
    Vec2 offset;
    Size original;
    std::vector<std::string> aliases;
};

// One entry of "frames". Format 2 keys first, then their format 3 names. The sheet gives the
// frame's size unrotated; a rotated frame occupies that size turned a quarter in the texture.
bool parseFrame(const std::string& name, const ValueMap& d, int texW, int texH, ParsedFrame& out,
                std::string& error) {
    out.name = name;
    const Value* rect = findKey(d, "frame", "textureRect");
    Rect logical;
    if (!rect || !parseRect(*rect, logical)) {
        error = "frame \"" + name + "\" has no valid \"frame\" rectangle";
        return false;
    }
    if (const Value* r = findKey(d, "rotated", "textureRotated")) out.rotated = r->asBool();
    // A 50x30 frame at (10,20) marked as rotated is stored as 30x50 at the same origin, covering x
    // 10 to 40 and y 20 to 70.
    out.stored = out.rotated
                     ? Rect(logical.origin.x, logical.origin.y, logical.size.height, logical.size.width)
                     : logical;
    // Checked on the stored rectangle, since its turned shape is what must fit. Touching the edge
    // is allowed; the lower bounds were settled when the rectangle was parsed.
    if (out.stored.getMaxX() > texW || out.stored.getMaxY() > texH) {
        error = "frame \"" + name + "\" lies outside the " + std::to_string(texW) + "x" +
                std::to_string(texH) + " texture";
        return false;
    }
    if (const Value* o = findKey(d, "offset", "spriteOffset")) {
        if (!parsePair(*o, out.offset.x, out.offset.y)) {
            error = "frame \"" + name + "\" has a malformed offset";
            return false;
        }
    }
    // Without a source size the frame counts as untrimmed, and its unrotated size is used. A
    // source size that is present but malformed refuses the frame instead of falling back to this.
    out.original = logical.size;
    if (const Value* s = findKey(d, "sourceSize", "spriteSourceSize")) {
        float w = 0, h = 0;
        if (!parsePair(*s, w, h) || w <= 0 || h <= 0) {
            error = "frame \"" + name + "\" has a malformed source size";
            return false;
        }
        out.original = Size(w, h);
    }
    auto al = d.find("aliases");
    if (al != d.end())
        for (const Value& a : al->second.asValueVector())
            if (a.getType() == Value::Type::STRING) out.aliases.push_back(a.asString());
    return true;
}

SpriteFrameCache* s_frameCache = nullptr;

}  // namespace

// --- SpriteFrameCache ------------------------------------------------------------------------

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_frameCache) s_frameCache = new SpriteFrameCache();
    return s_frameCache;
}

void SpriteFrameCache::destroyInstance() {
    SpriteFrameCache* c = s_frameCache;
    // Cleared before the frames are released, so a getInstance call made meanwhile would start a
    // new cache rather than reach the one being torn down.
    s_frameCache = nullptr;
    if (c) {
        // The map holds plain pointers, so deleting the cache alone would leave its references
        // unreleased.
        c->removeSpriteFrames();
        delete c;
    }
}

namespace {
// Sheets are remembered by full path, so "a.plist" and its full path are one sheet.
std::string sheetKey(const std::string& plist) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    // A name that can't be resolved stands for itself, so sheets added from a dictionary under an
    // invented name can still be found and removed.
    return full.empty() ? plist : full;
}
}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // A known sheet succeeds at once, and the texture argument is then ignored, even if it differs
    // from the one used the first time.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    const ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (dict.empty()) {
        logWarning("SpriteFrameCache: cannot read the sheet %s", plist.c_str());
        return false;
    }
    // Opened only after the sheet has been read, so a missing or empty sheet costs no texture
    // load.
    Texture* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
    if (!texture) {
        logWarning("SpriteFrameCache: cannot open the texture %s of %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dict, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    if (!texture) {
        logWarning("SpriteFrameCache: no texture for %s", plist.c_str());
        return false;
    }
    const ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (dict.empty()) {
        logWarning("SpriteFrameCache: cannot read the sheet %s", plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dict, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    const ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (dict.empty()) {
        logWarning("SpriteFrameCache: cannot read the sheet %s", plist.c_str());
        return false;
    }
    // The texture named by the metadata lives beside the sheet; without one, the sheet's own
    // name with ".png".
    std::string textureFile;
    auto meta = dict.find("metadata");
    if (meta != dict.end()) {
        const ValueMap& m = meta->second.asValueMap();
        const Value* name = findKey(m, "textureFileName", "realTextureFileName");
        if (name && name->getType() == Value::Type::STRING && !name->asString().empty()) {
            const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
            const size_t slash = full.find_last_of('/');
            // A sheet resolved to "res/ui/menu.plist" that names "menu.png" gives
            // "res/ui/menu.png". With no slash in the path the name is used alone.
            textureFile = (slash == std::string::npos ? "" : full.substr(0, slash + 1)) + name->asString();
        }
    }
    if (textureFile.empty()) {
        const size_t dot = plist.find_last_of('.');
        const size_t slash = plist.find_last_of('/');
        // A dot before the last slash belongs to a folder, not to an extension: "ui.v2/menu"
        // becomes "ui.v2/menu.png", while "ui/menu.plist" becomes "ui/menu.png".
        textureFile = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                          ? plist + ".png"
                          : plist.substr(0, dot) + ".png";
    }
    Texture* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
    if (!texture) {
        logWarning("SpriteFrameCache: cannot open the texture %s of %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dict, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture* texture,
                                                     const std::string& plist) {
    if (!texture) {
        logWarning("SpriteFrameCache: no texture for %s", plist.c_str());
        return false;
    }
    auto framesIt = dict.find("frames");
    if (framesIt == dict.end() || framesIt->second.getType() != Value::Type::MAP) {
        logWarning("SpriteFrameCache: %s has no \"frames\" dictionary", plist.c_str());
        return false;
    }
    // Every frame is checked before any is added: a malformed sheet adds nothing.
    std::vector<ParsedFrame> parsed;
    for (const auto& entry : framesIt->second.asValueMap()) {
        if (entry.second.getType() != Value::Type::MAP) {
            logWarning("SpriteFrameCache: %s: frame \"%s\" is not a dictionary", plist.c_str(),
                       entry.first.c_str());
            return false;
        }
        ParsedFrame f;
        std::string error;
        if (!parseFrame(entry.first, entry.second.asValueMap(), texture->getPixelsWide(),
                        texture->getPixelsHigh(), f, error)) {
            logWarning("SpriteFrameCache: %s: %s", plist.c_str(), error.c_str());
            return false;
        }
        parsed.push_back(std::move(f));
    }
    // This lookup creates the entry that marks the sheet as loaded, even if it adds no names. It
    // comes after every failure return, so a refused sheet can be tried again.
    std::set<std::string>& names = m_framesOfFile[sheetKey(plist)];
    for (const ParsedFrame& f : parsed) {
        SpriteFrame* frame = SpriteFrame::create(texture, f.stored, f.rotated, f.offset, f.original);
        frame->setName(f.name);
        std::vector<std::string> keys{f.name};
        keys.insert(keys.end(), f.aliases.begin(), f.aliases.end());
        for (const std::string& key : keys) {
            if (m_frames.count(key)) continue;  // the first definition stays
            // One reference per name: a frame "a" with aliases "b" and "c", where "b" is taken, is
            // retained twice and recorded under "a" and "c". If every name is taken, nothing is
            // retained and the autorelease pool disposes of the frame.
            frame->retain();
            m_frames[key] = frame;
            // Only names added by this sheet are recorded, so unloading it leaves alone those that
            // another sheet defined first.
            names.insert(key);
        }
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_framesOfFile.count(sheetKey(plist)) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old frame is released, because both may be the same object and the
    // release could otherwise destroy it. Unlike loading a sheet, this replaces an existing
    // definition.
    frame->retain();
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        m_frames[name] = frame;
    }
    if (frame->getName().empty()) frame->setName(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        logWarning("SpriteFrameCache: unknown frame %s", name.c_str());
        return nullptr;
    }
    // The cache keeps its reference; a caller that needs the frame after its removal must retain
    // it.
    return it->second;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return m_frames.count(name) != 0; }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = m_framesOfFile.find(sheetKey(plist));
    if (it == m_framesOfFile.end()) return;
    std::set<std::string> names;
    names.swap(it->second);
    // Forgetting the sheet lets a later load read it again instead of returning early as already
    // loaded.
    m_framesOfFile.erase(it);
    for (const std::string& name : names) {
        auto f = m_frames.find(name);
        if (f == m_frames.end()) continue;
        SpriteFrame* frame = f->second;
        // The entry goes before the release, so the map never holds a pointer to a destroyed
        // frame. A frame with aliases survives until its last name is released, or longer if
        // others retain it.
        m_frames.erase(f);
        frame->release();
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> frames;
    // Both maps are emptied before the first release, so the cache is already consistent while
    // frames and their textures are destroyed. Frames added by hand go too.
    frames.swap(m_frames);
    m_framesOfFile.clear();
    for (auto& entry : frames) entry.second->release();
}

}  // namespace eng
