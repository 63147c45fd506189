#pragma once
// Sprite frames (a rectangle of a texture) and the cache of frames loaded from plist sheets.
#include <map>
#include <set>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace eng {

class Texture;

class SpriteFrame : public Ref {
  public:
    // `rect` in texture pixels (for a rotated frame, the rectangle as stored: width and height
    // swapped); `offset` of the trimmed centre from the untrimmed centre; `originalSize` untrimmed.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = {}, const Size& originalSize = {});
    ~SpriteFrame() override;
    Texture* getTexture() const { return m_texture; }  // retained
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& n) { m_name = n; }

  private:
    SpriteFrame() = default;
    Texture* m_texture = nullptr;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
    std::string m_name;
};

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Loads a sheet (plist format 2 or 3: frame, offset, rotated, sourceSize). The texture is
    // opened through the texture cache's loading path. False (logged) when the plist or the
    // texture is missing or malformed; frames already known keep their first definition.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
    // Derives the texture name from the plist's metadata or its own name (".plist" -> ".png").
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithDictionary(const ValueMap& dict, Texture* texture, const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;  // null (logged) if unknown
    bool hasSpriteFrame(const std::string& name) const;
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return m_frames.size(); }

  private:
    bool finishLoadingSheets() const;              // false when no picture was on its way
    std::map<std::string, SpriteFrame*> m_frames;  // retained
    std::map<std::string, std::set<std::string>> m_framesOfFile;
};

}  // namespace eng
