#pragma once
// The application object. The game derives from it and overrides the lifecycle hooks; the host
// (desktop program or test fixture) constructs it, then calls the hooks at the right moments.

namespace eng {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

class Application {
  public:
    Application();
    virtual ~Application();
    static Application* getInstance();  // the one constructed, or null

    // Called before the window is created; the host honours what it can.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace eng
