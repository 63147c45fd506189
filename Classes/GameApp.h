#pragma once
// The application object: the engine calls it when the app starts, goes to the background,
// comes back and ends.
#include "engine/platform/Application.h"

class GameApp : public eng::Application {
  public:
    GameApp();
    ~GameApp() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The resource folders of the launch, in their order of precedence.
    static void AddSearchPaths();
};
