#pragma once
// The result screen ("csb/gameover.csb") over the coin reward layer: who won, and what next: play
// again, go home, go on with the tournament or the challenges, or earn coins by watching a reward
// video, sharing the game or following its page. The scene is made with the coin layer alone
// (tag 3); the coin layer adds this layer (tag 1) when its gift is done. The same scene with
// GAME_MODE_NONE is the free gift, which goes back to the menu instead.
#include "Constants.h"
#include "View/ScreenKit.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace eng {
class Timeline;
}

class GameEndScene : public ScreenLayer<GameEndScene> {
  public:
    // Layout tags (children of the layout root).
    static constexpr int TAG_BANNER = 16, TAG_BANNER_IMAGE = 78, TAG_HEADLINE = 79, TAG_SCORE = 80;
    static constexpr int TAG_FOLLOW = 32, TAG_FOLLOW_BADGE = 33, TAG_FOLLOW_TEXT = 112,
                         TAG_FOLLOW_BUTTON = 35;
    static constexpr int TAG_SHARE = 76, TAG_SHARE_BUTTON = 2001, TAG_SHARE_COIN = 3001,
                         TAG_SHARE_TEXT = 3002;
    static constexpr int TAG_BUTTONS = 71, TAG_RESTART = 72, TAG_TOURNAMENT = 44, TAG_CHALLENGE = 115,
                         TAG_HOME = 45;
    static constexpr int TAG_REPLAYS = 1500;  // the replay panel, a child of this layer
    static constexpr int TAG_FOLLOW_FLIGHT = 1015, TAG_SHARE_FLIGHT = 1016, TAG_FLIGHT_COIN = 2001;
    static constexpr int TAG_VIDEO = 1401, TAG_VIDEO_BUTTON = 28, TAG_VIDEO_FLIGHT = 1402,
                         TAG_VIDEO_BADGE = 1403, TAG_VIDEO_BADGE_INNER = 2001, TAG_VIDEO_BADGE_TEXT = 3001;
    static constexpr int TAG_APP_WALL = 110, TAG_RATE = 1301;
    static constexpr int TAG_COINS_LAYER = 3, TAG_RESULT_LAYER = 1, TAG_AD_BREAK = 51514;
    static constexpr int FOLLOW_COINS = 200, SHARE_COINS = 50, VIDEO_COINS = 100;

    // A coin flight as an award made it: start and end in percent of the visible area.
    struct CoinFlight {
        eng::Vec2 start, end;
        int amount = 0;
    };

    static eng::Scene* CreateScene(GameMode mode, TEAM_TYPE winner);
    // Adds the result layer to the running scene (z 5, tag 1).
    static void addEndLayer(GameMode mode, TEAM_TYPE winner);
    // Reads the layouts of the coin gift and the result layer ahead: a match does so when it is
    // built, so that its end comes in without a hitch.
    static void preloadLayouts();
    bool init() override;
    void onEnter() override;

    GameMode getGameMode() const { return m_eGameMode; }
    void setGameMode(GameMode mode) { m_eGameMode = mode; }
    TEAM_TYPE getWinTeamType() const { return m_eWinTeamType; }
    void setWinTeamType(TEAM_TYPE team) { m_eWinTeamType = team; }
    bool getIsShareAward() const { return m_bIsShareAward; }
    void setIsShareAward(bool award) { m_bIsShareAward = award; }

    // The awards; each acts only while a result layer is live.
    static void getVidioAward();
    static void getShareAward();
    static void getDianZanAward();

    // The banner's picture, and over it who won in the person's terms, in the winner's colour,
    // with the final score (MatchResult::Last).
    void RunWinAction(TEAM_TYPE winner);
    // After a challenge: the banner shows the challenge's verdict once its own result has closed.
    void showChallengeVerdict(bool passed);
    void addButtonAnimation();
    void buttontAnimation() { addButtonAnimation(); }
    void updateRewardButton(float dt);
    void addBigAds(float dt);
    void addGDPR(float dt);
    // Flies the coin of the layout group `tag` (its image the child 2001) to the coin counter and
    // credits the flight's amount.
    void move(int tag, const CoinFlight& flight);

    // A scene change has begun: every button of the screen is done.

    static int getShareCounter() { return m_nShareCounter; }
    static void setShareCounter(int n) { m_nShareCounter = n; }

  private:
    friend ScreenLayer;
    GameEndScene() = default;
    void writeBanner(const std::string& headline, TEAM_TYPE colourOf);
    GameMode m_eGameMode = GAME_MODE_NONE;
    TEAM_TYPE m_eWinTeamType = TEAM_NONE;
    bool m_bIsShareAward = false;
    eng::RefPtr<eng::Node> m_pAdBreak;  // the interstitial cover, built when first needed
    static int m_nShareCounter;
};

// The result layout's root: the buttons' callback names mapped to their handlers. Every handler
// clicks on touch began and acts on touch ended, and none acts once a scene change has begun.
class CustomEndNode : public CustomLayoutRoot<CustomEndNode> {
  public:
    static const std::vector<Entry>& handlerTable();
    void OnBackHomeTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnRestartTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnDianzanTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnPingfenTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnShareTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnVidioTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnTournamentTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnChallengeTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void OnFreeAppTouch(eng::Ref* sender, eng::ui::TouchEventType type);

  private:
    // The live result layer when the touch ended and no scene change has begun, else null.
    static GameEndScene* Acting(eng::ui::TouchEventType type);
};
using CustomEndNodeReader = CustomNodeReader<CustomEndNode>;
