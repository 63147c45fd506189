#pragma once
// Where F11 puts the window. Full screen is done by hand, a borderless window as large as its
// display, instead of asking a window manager for it: where none runs (a bare X server, a kiosk)
// that request changes what SDL reports but not the window, and the game drew for a size the
// window did not have.
namespace eng::desktop {

// A window's place on the desktop, in the desktop's pixels, and whether it has its borders.
struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;
    bool bordered = true;
    bool operator==(const WindowPlace& o) const {
        return x == o.x && y == o.y && w == o.w && h == o.h && bordered == o.bordered;
    }
};

class FullScreenToggle {
  public:
    // The place after F11 for a window now at `now` on the display whose bounds are `display`:
    // the whole display without borders, or, when already full screen, the place it had before.
    WindowPlace toggle(const WindowPlace& now, const WindowPlace& display);
    bool isFullScreen() const { return m_fullScreen; }

  private:
    bool m_fullScreen = false;
    WindowPlace m_windowed;  // where the window was before it went full screen
};

}  // namespace eng::desktop
