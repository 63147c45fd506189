#pragma once
// The main menu ("csb/shouye.csb"): the hub every screen's back button leads to. From here the
// player starts a one- or two-player match, opens the tournaments, the challenges, the settings,
// the help card or the coin shop, watches a reward video for coins or shares the game. It also
// owns the rule that says when the free gift is due.
#include <ctime>

#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"

namespace eng {
class Timeline;
}

class GameStartLayer : public ScreenLayer<GameStartLayer> {
  public:
    // Tags of the layout (children of its root, which has tag 1 in the layer).
    static constexpr int TAG_LAYOUT = 1;
    static constexpr int TAG_TIP_COVER = 3001, TAG_TIP_SPIN = 3002, TAG_TIP_PULSE = 3003, TAG_TIP_CARD = 3004;
    static constexpr int TAG_REWARD_BUTTON = 12335, TAG_REWARD_IMAGES = 72, TAG_REWARD_HINT = 12336;
    static constexpr int TAG_LOGO = 1101, TAG_DECO_BALL = 1102, TAG_DECO_STAR = 1103;
    static constexpr int TAG_SIDE_LEFT = 1701, TAG_SIDE_RIGHT = 1702, TAG_SIDE_INNER = 2001;
    // The buttons (for the demo, the key focus and the tests; the menu itself wires them by name).
    static constexpr int TAG_ONE_PLAYER = 1201, TAG_TWO_PLAYER = 1202, TAG_SETTINGS = 1203, TAG_HELP = 1204,
                         TAG_TOURNAMENT = 1205, TAG_CHALLENGE = 1206, TAG_SHOP = 1207, TAG_COIN_TEXT = 1212;
    // Frame ranges of the layout's timeline.
    static constexpr int FRAME_ENTRY_END = 58, FRAME_EXIT_END = 85;
    static constexpr int REWARD_VIDEO_COINS = 100;

    static eng::Scene* CreateScene();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Whether the free gift is due now (the rule below, on the saved time of the last gift).
    static bool isGift();
    // The rule itself: `hour`, `day` and `seconds` of the last gift (hour -1: never), `now` the
    // local calendar time and `nowSeconds` the local time in seconds.
    static bool isGiftAt(int hour, int day, int seconds, const std::tm& now, long long nowSeconds);
    // A reward video watched to the end: 100 coins while the menu is live.
    static void getVidioAward();

    void hideRewardButton();
    void notOpenTips();
    void removeTips();
    void updateRewardButton(float dt);
    void addGDPR(float dt);
    void refreshGoldNum();

    // Each plays the exit and changes scene on its last frame (without a timeline the menu stays
    // as it is).
    void removeStartLayerAndAddSetting();
    void removeStartLayerAndAddShopShop();
    void removeStartLayerAndAddTournament();
    void removeStartLayerAndAddChallenge();
    void frameEvent();
    void frameEventShop();
    void frameEventTournament();
    void frameEventChallenge();

  private:
    friend ScreenLayer;
    GameStartLayer() = default;
    void playExit(void (GameStartLayer::*step)());
};

// The menu layout's root: maps the buttons' callback names to the handlers below. While the
// menu is busy (a scene change has begun) every handler ignores every touch.
class CustomStartNode : public CustomLayoutRoot<CustomStartNode> {
  public:
    // Whether the live menu has begun a scene change (its busy flag).
    static bool is_lock_button() { return Menu() && Menu()->getisBusy(); }
    static const std::vector<Entry>& handlerTable();

    void OnOneTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnTwoTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnSettingTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnHelpTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnLeagueTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnChallenge(eng::Ref* sender, eng::ui::TouchEventType type);
    void ToShop(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackVedio(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackPVP(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnRemoveLeagueTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnShareTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnFacebookTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnTwitterTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnFreeAppTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnReplayTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnQuitTouch(eng::Ref* sender, eng::ui::TouchEventType type);  // asks, then quits the game

  private:
    // Clicks on touch began; true when the touch ended and the menu is not locked.
    static bool Acts(eng::ui::TouchEventType type);
    static GameStartLayer* Menu();  // the live menu (not owned)
};
using CustomStartNodeReader = CustomNodeReader<CustomStartNode>;
