/*
 * Alternates between a borderless window filling the display and the windowed place saved on the
 * way in.
 */
#include "engine/desktop/FullScreen.h"

namespace eng::desktop {

WindowPlace FullScreenToggle::toggle(const WindowPlace& now, const WindowPlace& display) {
    m_fullScreen = !m_fullScreen;
    if (!m_fullScreen) return m_windowed;
    m_windowed = now;
    WindowPlace full = display;
    full.bordered = false;
    return full;
}

}  // namespace eng::desktop
