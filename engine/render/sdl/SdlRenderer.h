#pragma once
// The desktop renderer on SDL2's 2D renderer: quads become indexed triangles sent in batches (one
// batch per run of quads that share a texture and a blend mode), text is rasterised by SDL2_ttf.
// Works with a window's renderer and with the software renderer drawing into a surface.
#include <SDL.h>

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/AffineBlit.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlRenderer : public Renderer {
  public:
    // `renderer` is not owned and must outlive this object (the host destroys it after the
    // director that owns this renderer). `surface`, if given, is the ARGB8888 surface a software
    // renderer was made for (SDL_CreateSoftwareRenderer); some pictures are drawn straight into it.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;

    void* createTexture(const Image& image) override;
    PixelOrder getTexturePixelOrder() const override;
    void destroyTexture(void* handle) override;
    void beginFrame(const Color4B& clear) override;
    void drawQuads(const Texture* texture, const Quad* quads, size_t count, BlendMode blend,
                   std::string_view label) override;
    void drawSolidQuad(const Quad& quad) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;
    bool readPixels(Image& out) override;
    bool beginOffscreen(int width, int height, const Rect& area) override;
    bool endOffscreen(Image& out) override;
    bool beginFlatLayer(const Rect& area) override;
    void endFlatLayer(const Rect& onto) override;
    bool renderText(const TextStyle& style, const std::string& text, Image& out) override;
    void setViewport(const Rect& pixelViewport, float scaleX, float scaleY, const Size& targetSize) override;

    // A window's back buffer is undefined after present, but the director reads captures back
    // after endFrame. With deferred present, endFrame only finishes drawing and the host calls
    // present() once the frame is over. Surface targets keep their pixels either way.
    void setDeferredPresent(bool deferred) { m_deferPresent = deferred; }
    void present();

    SDL_Renderer* getSdlRenderer() const { return m_renderer; }
    // Whether a texture of ours was made from a picture without a single translucent pixel.
    bool isOpaque(const void* handle) const {
        return m_opaque.count(static_cast<const SDL_Texture*>(handle)) != 0;
    }
    uint64_t getBatchCount() const { return m_batches; }  // SDL_RenderGeometry calls so far

  private:
    // Design point to target pixel: px = ox + x * sx, py = oy - y * sy (pixels have y down).
    struct Mapping {
        float ox = 0, oy = 0, sx = 1, sy = 1;
    };
    struct ClipState {
        SDL_Rect rect;
        bool empty;
    };
    struct OffscreenState {
        SDL_Texture* target;    // owned while drawing into it
        SDL_Texture* previous;  // the target before (null: the default one)
        Mapping mapping;
        std::vector<ClipState> clips;
        int width, height;
        bool flat;               // a flat layer: the target is m_flatTarget, kept for the next one
        bool inSurface = false;  // a flat layer drawn into the corner of m_surface instead
    };

    void queue(SDL_Texture* texture, const Quad* quads, size_t count, BlendMode blend, bool solid);
    void flush();        // everything queued
    void flushBatch();   // the SDL batch
    void flushAffine();  // the pictures drawAffine queued
    bool drawAffine(SDL_Texture* texture, const SDL_Vertex* corners, BlendMode blend);
    bool affineScratch(int w, int h);
    void resolveClear();  // the frame's clear, if it still waits
    bool coversTarget(SDL_Texture* texture, const SDL_Vertex* corners, BlendMode blend, bool solid, float x0,
                      float y0, float x1, float y1) const;
    void copyFromSurface(int w, int h, std::vector<uint32_t>& out) const;
    void copyToSurface(int w, int h, const std::vector<uint32_t>& in);
    void stretchIntoSurface(const std::vector<uint32_t>& picture, int w, int h, const SDL_Rect& onto);
    ArgbPicture frameOf(SDL_Texture* texture, const ArgbPicture& sheet, AffineCorners& corners);
    static bool oneColour(const SDL_Vertex* corners);
    static bool drawnOpaque(const SDL_Vertex* corners);
    bool pushTarget(SDL_Texture* target, int width, int height, const Rect& area, bool flat);
    OffscreenState popTarget();
    void applyClip();
    void updateVisible();  // the target's pixels inside the clip
    Mapping mainMapping() const;
    bool readTarget(int width, int height, std::vector<uint8_t>& rgba);
    TTF_Font* font(const std::string& path, int size, int outline);

    SDL_Renderer* m_renderer;          // not owned
    SDL_Surface* m_surface = nullptr;  // not owned: what the software renderer draws into, when known
    Mapping m_mapping;
    Rect m_viewport;
    float m_scaleX = 1, m_scaleY = 1;
    bool m_hasViewport = false;
    std::vector<ClipState> m_clips;
    SDL_Rect m_visible{0, 0, 0, 0};  // pixels a quad must reach to be drawn
    std::vector<OffscreenState> m_offscreens;
    SDL_Texture* m_flatTarget = nullptr;  // the flat layers' picture, as large as the target
    int m_flatWidth = 0, m_flatHeight = 0;
    Rect m_flatRequested, m_flatArea;    // the layer asked for, and grown to whole pixels
    std::vector<uint32_t> m_flatSaved;   // the surface's corner under a layer drawn into it
    std::vector<uint32_t> m_flatPixels;  // that layer, to be stretched
    std::vector<int> m_stretchColumns;   // the layer's column for each column it is stretched over
    Color4B m_clearColour;
    bool m_clearPending = false;  // beginFrame's clear, not done yet

    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_Texture* m_batchTexture = nullptr;
    BlendMode m_batchBlend = BlendMode::ALPHA;
    bool m_batchSolid = false;
    bool m_batchOpaque = false;  // opaque pictures drawn opaque: copied without blending
    uint64_t m_batches = 0;

    bool m_inFrame = false;
    bool m_software = false;
    bool m_surfaceTarget = false;  // software renderer without a window: pixels survive present
    bool m_deferPresent = false;
    bool m_presentPending = false;  // drawn, not yet presented: the target still holds the frame

    std::unordered_set<const SDL_Texture*> m_opaque;                 // textures of opaque pictures
    std::unordered_map<const SDL_Texture*, ArgbPicture> m_pictures;  // software textures' own pixels
    struct QueuedAffine {
        ArgbPicture picture;
        AffineCorners corners;
        BlitTint tint;
        SDL_Rect area;  // target pixels it may touch
    };
    // Frames of sheets drawn by drawAffine, packed into pictures of their own: by texture, then by
    // rectangle (x, y, w, h) in texels and the packed size.
    std::unordered_map<const SDL_Texture*, std::map<std::array<int, 6>, std::vector<uint32_t>>> m_frames;
    size_t m_frameBytes = 0;
    std::vector<QueuedAffine> m_affineQueue;  // drawn together on one read-back of m_affineArea
    SDL_Rect m_affineArea{0, 0, 0, 0};
    long m_affinePixelsQueued = 0;           // the queued pictures' own areas, added up
    std::vector<uint32_t> m_affinePixels;    // the target's pixels under a picture drawn by drawAffine
    SDL_Texture* m_affineScratch = nullptr;  // owned; puts those pixels back
    int m_affineScratchW = 0, m_affineScratchH = 0;

    bool m_ttfStarted = false;
    std::map<std::string, std::vector<uint8_t>> m_fontFiles;         // every face's file, read once
    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_fonts;  // owned; null for fonts that failed
};

}  // namespace eng
