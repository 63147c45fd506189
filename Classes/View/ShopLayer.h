#pragma once
// Team selection, shown before every match: the skins of the front and back player and the
// country of the team being edited, with live previews of both figures; locked skins are bought
// with coins. In a two-player match both teams are edited here, otherwise only the first
// player's. Play starts the match of the current game mode. Coins come from a once-a-day share
// reward, a reward video and the coin shop.
#include <memory>
#include <set>

#include "Constants.h"
#include "MyTeam.h"
#include "RoleSkin.h"
#include "View/ScreenKit.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace eng {
class Timeline;
namespace ui {
class ListView;
class Text;
}  // namespace ui
}  // namespace eng

class ShopLayer : public ScreenLayer<ShopLayer> {
  public:
    // Tags of the layout ("csb/shop.csb"): groups of the root, and children under them.
    enum Tag {
        TAG_DECORATION_1 = 1001,
        TAG_DECORATION_2 = 1002,
        TAG_DECORATION_3 = 1003,
        TAG_PLAY = 1004,
        TAG_BACK = 1005,
        TAG_SWITCH_P1 = 1006,
        TAG_SWITCH_P2 = 1007,
        TAG_FOOT_PANEL = 1008,
        TAG_GOAL_PANEL = 1009,
        TAG_COUNTRY_PANEL = 1010,
        TAG_COIN_PANEL = 1011,
        TAG_FLAG_ITEM = 1012,
        TAG_FLAG_MARKER = 1013,
        TAG_BADGE = 1014,
        TAG_SHARE = 1015,
        TAG_SHARE_BADGE = 1016,
        TAG_SHARE_COINS = 1017,
        TAG_VIDEO_PLACE = 1018,
        TAG_DECORATION_PLAY = 1019,
        TAG_VIDEO = 1020,
        TAG_PLAY_LOCKED = 1022,  // in PLAY's place while a shown skin is locked
        TAG_MORE_GAMES = 77,
        TAG_MORE_GAMES_BUTTON = 78,
        TAG_INNER = 2001,  // the button or panel of a group
        // in a skin panel
        TAG_ARROW_LEFT = 3001,
        TAG_ARROW_RIGHT = 3002,
        TAG_PREVIEW = 3003,
        TAG_UNLOCK = 3004,
        TAG_PRICE = 3005,
        TAG_POSITION = 3006,
        TAG_ARROW_LEFT_GLOW = 3101,
        TAG_ARROW_RIGHT_GLOW = 3102,
        // in the country panel
        TAG_FLAG_LIST = 3001,
        TAG_FLAG_LEFT = 3002,
        TAG_FLAG_RIGHT = 3003,
        TAG_FLAG_NAME = 3004,
        // in the coin panel
        TAG_COIN_TEXT = 3001,
        TAG_COIN_SHOP = 3002,
        // in the reward-video group's 2001
        TAG_VIDEO_BUTTON = 3001,
        TAG_VIDEO_PANEL = 3002,
        TAG_VIDEO_TELEVISION = 137,
        TAG_COIN_IMAGE = 61,
        // on a flag item (item tags are 1000 + country)
        TAG_FLAG_ITEM_BASE = 1000,
        TAG_LOCKED_BADGE = 3,
        TAG_OTHER_TEAM_BADGE = 4,
    };

    ~ShopLayer() override;
    void onEnter() override;
    void onExit() override;

    // --- button handlers (each ignores touches while busy) ---------------------------------------
    void callBackPlay(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackToMainMenu(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackP1(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackP2(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackFootLeft(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackFootRight(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackGoalLeft(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackGoalRight(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackUnlockFoot(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackUnlockGoal(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackChangeNationalFlagLeft(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackChangeNationalFlagRight(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackChangeNationalFlag(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackToShop(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackShare(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackRewordVedio(eng::Ref* sender, eng::ui::TouchEventType type);
    void callBackFreeGame(eng::Ref* sender, eng::ui::TouchEventType type);

    // --- the choices ---------------------------------------------------------------------------
    void changeRole(ChangeRole role, ChangeDirection direction);
    void checkLock(ChangeRole role);
    void refreshPrice(ChangeRole role, int skin);
    void unLockRole(ChangeRole role);   // pays and unlocks the shown skin
    void askToUnlock(ChangeRole role);  // the unlock buttons: the price and the balance first
    // The locked-country notice: which challenge wins `country`.
    static std::string lockedCountryText(int country);
    void setRoleId(ChangeRole role);
    void setButtonState();
    void setRole_Foot();
    void setRole_Goal();
    void loadRole(const skin_add_role& names, RoleImage* image, eng::Node* panel, Role_Type type);
    void initNationalFlag();
    void setChooseNationalFlag();
    void setAnotherTeamUsingNationalFlag();
    void changeNationalFlag(ChangeDirection direction);
    static int changeNationalFlagID(ChangeDirection direction, int id);
    void scrollNationalFlagList();
    float flagStripPercent() const;  // where the list shows the chosen flag among whole ones
    // The name over the flags: the framed flag's while keys move the frame over them, else the
    // chosen one's.
    void showFlagName(float dt);
    MyTeam getChangeTeamData() const;   // the team being edited
    MyTeam getAnotherTeamData() const;  // the other one

    // --- coins ---------------------------------------------------------------------------------
    void refreshGoalNum(float dt);
    void checkBuy(float dt);
    void updateRewardButton(float dt);
    static bool isShareReward();
    void getShareReward();
    // A reward video finished (whichever screen started it): 100 coins while this screen lives.
    static void getVidioAward();

    // --- leaving -------------------------------------------------------------------------------
    void callBackPlayFrame();
    void callBackTournamentPlayFrame();
    void callBackChallengePlayFrame();
    void callBackExitFrame();

    // The layout's node at a path of tags from its root (direct children), or null.
    eng::Node* findByTags(std::initializer_list<int> tags) const { return screen::find(m_pLayout, tags); }
    eng::ui::Text* getGoldText() const { return m_pGoldText; }

  private:
    friend ScreenLayer;
    ShopLayer();  // defined beside the members' types
    bool init() override;
    void bindButtons();
    void bind(std::initializer_list<int> tags,
              void (ShopLayer::*handler)(eng::Ref*, eng::ui::TouchEventType));
    void setTeamBeingEdited(const MyTeam& team);
    void editTeam(int team);  // 1 or 0, as m_nChangeTeam
    bool isCountryOpen(int country) const { return m_setNotOpenCountry.count(country) == 0; }
    eng::ui::ListView* flagList() const;
    eng::Node* flagItem(int country) const;
    void removeFlagMarks();
    void startLeaving(int endFrame, void (ShopLayer::*atEnd)());
    void pressPlayForTheDemo();

    std::unique_ptr<RoleSkin> m_pRoleSkin;
    std::unique_ptr<RoleImage> m_pFootImage;
    std::unique_ptr<RoleImage> m_pGoalImage;
    int m_nChangeTeam = 1;                   // 1: team 1 (first player), 0: team 2
    eng::RefPtr<eng::Node> m_pChooseFlag;    // the blinking marker, moved into the chosen flag's item
    eng::RefPtr<eng::Node> m_pBadge;         // "locked" badges are its clones; itself marks the other team
    eng::RefPtr<eng::ui::Text> m_pGoldText;  // in the layout
    std::set<int> m_setNotOpenCountry;
};
