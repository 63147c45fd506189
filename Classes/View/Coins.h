#pragma once
// The coin reward layer ("csb/coins.csb"): after a one- or two-player match a gift box that the
// player opens for the match's coins before the result layer comes; at start-up and from the menu
// the free gift of 200 coins (it then goes back to the menu); after tournament and challenge games
// it only passes through to the result layer.
#include "Constants.h"
#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace eng {
class Timeline;
namespace ui {
class Text;
}
}  // namespace eng

class Coins : public ScreenLayer<Coins> {
  public:
    // Layout tags.
    static constexpr int TAG_FLY = 1001, TAG_FLY_COIN = 2001, TAG_FLY_TEXT = 2002;
    static constexpr int TAG_GIFT = 1002, TAG_GIFT_BUTTON = 2001;
    static constexpr int TAG_BALANCE = 1003, TAG_BALANCE_TEXT = 2002, TAG_SHOP_BUTTON = 2003;
    static constexpr int TAG_BACK = 1004, TAG_BACK_BUTTON = 2001;
    static constexpr int TAG_FREE_GIFT = 1005, TAG_MATCH_RIBBON = 1006;
    // Timeline frames.
    static constexpr int FRAME_IN_END = 30, FRAME_WAIT_END = 60, FRAME_OPEN_END = 132, FRAME_PASS_END = 135,
                         FRAME_COIN_END = 122;
    static constexpr int FREE_GIFT_COINS = 200;
    static void preloadLayout();  // reads its layout file ahead

    // Coins::create(mode, winner): null on failure.
    void onEnter() override;
    void onExit() override;

    // The coins a gift gives: 40..60 for a won one-player match, 10..30 for a lost one, 30..50
    // otherwise, 200 for the free gift (GAME_MODE_NONE). Draws with ShopSys::getRand.
    static int RewardFor(GameMode mode, TEAM_TYPE winner);
    // A match's gift left unopened (the game quit first) is credited at the next start, with a
    // line in the log.
    static void creditPendingReward();

    void callBack_OpenGift(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBack_ToShop(eng::Ref* sender, eng::ui::TouchEventType type);
    void toMainMenu(eng::Ref* sender, eng::ui::TouchEventType type);
    void frameEventIn();
    void openGift();  // the credit and what it was given for, in one saving write
    void playGetCoinAnimation();
    void frameEventGetCoin();
    void toMainMenuF();
    void checkBuy(float dt);

    // For a start scene of its own: the layer enters as it stands after its gift was opened (no
    // coins credited) and goes straight on.
    void showOpened() { m_bShowOpened = true; }

    // The live layer's coin balance text, or null (the result screen counts coins into it).
    static eng::ui::Text* getCoinText();

    int getReward() const { return m_nReward; }
    int getBalanceShown() const { return m_nBalanceShown; }

  private:
    friend ScreenLayer;
    Coins() = default;
    using eng::Layer::init;  // kept visible beside the one below (clang warns otherwise)
    bool init(GameMode mode, TEAM_TYPE winner);
    bool isFreeGift() const { return m_eGameMode == GAME_MODE_NONE; }

    int m_nBalanceShown = 0;
    int m_nReward = 0;
    GameMode m_eGameMode = GAME_MODE_NONE;
    TEAM_TYPE m_eWinner = TEAM_NONE;
    bool m_bGiftLocked = true;     // the gift cannot be opened (yet, or any more)
    bool m_bShowOpened = false;    // a scene change has begun: the back button is done
    bool m_bRewardEarned = false;  // the match's coins are saved as pending
};
