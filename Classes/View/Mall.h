#pragma once
// The coin shop popup: over any screen, it offers a reward video for 100 coins when one is ready.
// MallManager keeps at most one popup in the running scene and carries the coins-changed flag
// through which the screens below learn that their balance text must be refreshed.
#include "View/ScreenKit.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace eng {
class Timeline;
namespace ui {
class Text;
}
}  // namespace eng

class Mall : public ScreenLayer<Mall> {
  public:
    // Tag and z-order of the popup in its scene.
    static constexpr int TAG = 6012;

    // Mall::create(coinText): null when it cannot be built.
    void onEnter() override;
    void onExit() override;

    void callBackExit(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackRewordVedio(eng::Ref* sender, eng::ui::TouchEventType type);

    // A reward video finished: 100 coins and the "100" message while a popup is open; nothing
    // otherwise.
    static void getVidioAward();

    // Closing shows the banner ad again when set (the coin reward layer hides it while it is open).
    bool getisShowBanner() const { return m_bShowBanner; }
    void setisShowBanner(bool show) { m_bShowBanner = show; }
    eng::ui::Text* getCoinText() const { return m_pCoinText.get(); }

  private:
    friend ScreenLayer;
    using eng::Layer::init;  // kept visible beside the one below (clang warns otherwise)
    bool init(eng::ui::Text* coinText);

    bool m_bShowBanner = false;
    eng::RefPtr<eng::ui::Text> m_pCoinText;  // the balance text of the screen that opened it
};

class MallManager {
  public:
    static MallManager* getMallManager();  // made on first use, in the singleton registry
    static void destroyMallManager();      // the application object's clean-up

    // The running scene's popup (tag 6012), made and added (z-order 6012) when it has none.
    Mall* createMallToScene(eng::ui::Text* coinText);

    // The main menu asks for the shop's goods when it opens. The shop sells nothing but the reward
    // video, whose readiness the ad policy knows, so there is nothing to fetch: it is only logged.
    void getGoodsDataFormServer();

    bool getIsBuyGold() const { return m_bIsBuyGold; }
    void setIsBuyGold(bool changed) { m_bIsBuyGold = changed; }

  private:
    MallManager() = default;
    bool m_bIsBuyGold = false;
};
