#pragma once
// The splash shown at launch for one second; then the main menu, or the result screen's free
// gift when one is due.
#include <string>

#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"

class LogoScene : public ScreenLayer<LogoScene> {
  public:
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void tickofeachFrame(float dt);
    void EnterMainScene();
    // Scheduled on the new menu scene, so it must not touch the logo layer, which is gone by then.
    static void sendFirstLogin(float dt);

    // The splash picture for a window `width` points wide.
    static const char* PictureForWidth(float width);

  private:
    friend ScreenLayer;
    LogoScene() = default;
    bool m_bEntered = false;  // EnterMainScene ran
};
