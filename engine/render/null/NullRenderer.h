#pragma once
// The renderer of headless runs and tests: draws nothing, keeps the draw list of the last frame.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

struct DrawRecord {
    const Texture* texture = nullptr;  // null for solid quads
    std::string label;                 // frame name or texture path
    Quad quad;
    BlendMode blend = BlendMode::ALPHA;
    Vec2 center() const;  // the quad's centre in design points
};

class NullRenderer : public Renderer {
  public:
    void* createTexture(const Image& image) override;
    bool needsPixels() const override { return false; }
    void destroyTexture(void* handle) override;
    void beginFrame(const Color4B& clear) override;
    void drawQuads(const Texture* texture, const Quad* quads, size_t count, BlendMode blend,
                   std::string_view label) override;
    void drawSolidQuad(const Quad& quad) override;
    void pushClip(const Rect& designRect) override {}
    void popClip() override {}
    void endFrame() override;
    bool readPixels(Image& out) override;
    bool beginOffscreen(int width, int height, const Rect& area) override;
    bool endOffscreen(Image& out) override;
    bool renderText(const TextStyle& style, const std::string& text, Image& out) override;
    void setViewport(const Rect& pixelViewport, float scaleX, float scaleY, const Size& targetSize) override;

    // A headless run nobody inspects (the program's own --headless) keeps no draw list: every
    // node still draws, only the bookkeeping copy of its quads is left out. Kept by default.
    void setKeepsDrawList(bool keep) { m_keepsDrawList = keep; }
    // The draw list of the last completed frame, in drawing order.
    const std::vector<DrawRecord>& getLastFrame() const { return m_last; }
    // Records whose label equals `label`.
    std::vector<DrawRecord> findByLabel(const std::string& label) const;
    // What the last completed off-screen pass drew (kept apart from the frame's list).
    const std::vector<DrawRecord>& getLastOffscreen() const { return m_lastOffscreen; }
    size_t getLiveTextureCount() const { return m_live.size(); }
    uint64_t getFrameCount() const { return m_frames; }
    Size getTargetSize() const { return m_target; }

  private:
    DrawRecord& nextRecord();  // in the frame's list, or the off-screen pass's
    std::vector<DrawRecord> m_current, m_last, m_offscreenList, m_lastOffscreen;
    size_t m_currentCount = 0;   // records of the frame under way (m_current may hold more, to reuse)
    std::set<uintptr_t> m_live;  // handles handed out and not yet destroyed
    uintptr_t m_nextHandle = 1;
    uint64_t m_frames = 0;
    Size m_target{1136, 640};
    bool m_offscreen = false;
    bool m_keepsDrawList = true;
    int m_offscreenW = 0, m_offscreenH = 0;
};

}  // namespace eng
