/*
 * Fits a design area, measured in points, into a window frame measured in pixels, and converts
 * positions between the two. Both setters store their input and end in update(), which derives the
 * scales, the viewport and the adjusted design size together, so the conversions work from one
 * consistent set. The extended area is kept apart from these: it is chosen again when the design
 * or policy is set, but survives later frame resizes.
 */
#include "engine/platform/View.h"

#include <algorithm>

namespace eng {

View* View::create(const std::string& title, float frameWidth, float frameHeight) {
    View* view = new View();
    view->m_title = title;
    view->setFrameSize(frameWidth, frameHeight);
    view->autorelease();
    return view;
}

void View::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    if (m_extended.width <= 0) chooseExtension();  // the first real size decides
    update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    m_requestedDesign = Size(width, height);
    m_policy = policy;
    chooseExtension();
    update();
}

void View::chooseExtension() {
    const float fw = m_frameSize.width, fh = m_frameSize.height;
    const float dw = m_requestedDesign.width, dh = m_requestedDesign.height;
    // Emptied first, so that with an unusable size the width stays 0, which makes the next
    // setFrameSize() choose again.
    m_extended = Size();
    if (fw <= 0 || fh <= 0 || dw <= 0 || dh <= 0) return;
    float aspect = fw / fh, designAspect = dw / dh;
    // The inner max and min keep a design already beyond the limits from being cut. For a 1136x640
    // design, a 2400x1000 frame (2.4) is held to 19.5:9, giving about 1387x640.
    if (aspect >= designAspect)
        m_extended = Size(dh * std::min(aspect, std::max(kExtendMaxAspect, designAspect)), dh);
    else
        m_extended = Size(dw, dw / std::max(aspect, std::min(kExtendMinAspect, designAspect)));
}

void View::update() {
    const float fw = m_frameSize.width, fh = m_frameSize.height;
    const float dw = m_requestedDesign.width, dh = m_requestedDesign.height;
    m_designSize = m_requestedDesign;
    // Scales of 1 also keep convertToDesign() from dividing by zero.
    if (fw <= 0 || fh <= 0 || dw <= 0 || dh <= 0) {
        // Nothing sensible to fit (a minimised window): one point a pixel until sizes return.
        m_scaleX = m_scaleY = 1;
        m_viewport = Rect(0, 0, std::max(fw, 0.0f), std::max(fh, 0.0f));
        return;
    }
    float sx = fw / dw, sy = fh / dh;
    switch (m_policy) {
        case ResolutionPolicy::EXACT_FIT:
            m_scaleX = sx;
            m_scaleY = sy;
            m_viewport = Rect(0, 0, fw, fh);
            break;
        case ResolutionPolicy::SHOW_ALL: {
            // The smaller scale lets both axes fit; the other axis gets equal bars.
            float s = std::min(sx, sy);
            m_scaleX = m_scaleY = s;
            float vw = dw * s, vh = dh * s;
            m_viewport = Rect((fw - vw) / 2, (fh - vh) / 2, vw, vh);
            break;
        }
        case ResolutionPolicy::FIXED_WIDTH:
            m_scaleX = m_scaleY = sx;
            // A 1136-point width in a 2272x1536 frame gives scale 2 and a height of 768.
            m_designSize = Size(dw, fh / sx);
            m_viewport = Rect(0, 0, fw, fh);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            m_scaleX = m_scaleY = sy;
            m_designSize = Size(fw / sy, dh);
            m_viewport = Rect(0, 0, fw, fh);
            break;
        case ResolutionPolicy::FIT_AND_EXTEND: {
            if (m_extended.width <= 0) chooseExtension();
            m_designSize = m_extended;
            float s = std::min(fw / m_designSize.width, fh / m_designSize.height);
            m_scaleX = m_scaleY = s;
            float vw = m_designSize.width * s, vh = m_designSize.height * s;
            m_viewport = Rect((fw - vw) / 2, (fh - vh) / 2, vw, vh);
            break;
        }
    }
}

// Every policy shows the whole (adjusted) design area, so the visible part is all of it.
Size View::getVisibleSize() const { return m_designSize; }
Vec2 View::getVisibleOrigin() const { return Vec2(0, 0); }

// Pixels in the bars are not clamped: they give points outside the design area.
Vec2 View::convertToDesign(float pixelX, float pixelY) const {
    const float bottom = m_viewport.origin.y + m_viewport.size.height;  // in pixels, y down
    return Vec2((pixelX - m_viewport.origin.x) / m_scaleX, (bottom - pixelY) / m_scaleY);
}

Vec2 View::convertToPixels(const Vec2& design) const {
    const float bottom = m_viewport.origin.y + m_viewport.size.height;
    return Vec2(m_viewport.origin.x + design.x * m_scaleX, bottom - design.y * m_scaleY);
}

}  // namespace eng
