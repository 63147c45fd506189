#pragma once
// The view: the window's frame size in pixels, the design resolution the game is laid out in,
// and how one is fitted into the other.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

enum class ResolutionPolicy {
    EXACT_FIT,     // stretch both axes (never used by the game; kept for completeness of tests)
    SHOW_ALL,      // the whole design area, letterboxed
    FIXED_WIDTH,   // the design width fills the frame; the visible height follows the frame's shape
    FIXED_HEIGHT,  // the design height fills the frame; the visible width follows
    // The whole design area whatever the frame's shape: it is extended along the frame's longer
    // side to fill it, as far as the shapes of phones and tablets go (4:3 to 19.5:9), and a frame
    // of a shape beyond that shows bars on either side (getViewportRect is then smaller). The
    // extension is chosen when the policy is set (screens are laid out for it); a frame resized
    // later shows the same area whole, between bars where the shapes differ.
    FIT_AND_EXTEND,
};

// How far FIT_AND_EXTEND extends the design area: the aspect ratios (width / height) it fills.
constexpr float kExtendMinAspect = 4.0f / 3, kExtendMaxAspect = 19.5f / 9;

class View : public Ref {
  public:
    static View* create(const std::string& title, float frameWidth = 1136, float frameHeight = 640);

    const std::string& getTitle() const { return m_title; }
    void setTitle(const std::string& t) { m_title = t; }

    // Frame size: the window's drawable size in pixels.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return m_frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // After FIXED_WIDTH or FIXED_HEIGHT the design size is adjusted to the frame's aspect ratio,
    // as the visible size is.
    Size getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }

    // Frame pixels per design point, and conversions; pixels have y down, design points y up.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Where the design area lands, in pixels from the frame's top-left corner.
    Rect getViewportRect() const { return m_viewport; }
    Vec2 convertToDesign(float pixelX, float pixelY) const;
    Vec2 convertToPixels(const Vec2& design) const;

  private:
    void update();
    void chooseExtension();
    std::string m_title;
    Size m_frameSize;
    Size m_requestedDesign{1136, 640};
    Size m_designSize{1136, 640};
    Size m_extended;  // FIT_AND_EXTEND's design area (empty until a frame size is known)
    ResolutionPolicy m_policy = ResolutionPolicy::SHOW_ALL;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewport;
};

}  // namespace eng
