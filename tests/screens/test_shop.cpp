// Team selection and the coin shop popup: browsing skins and countries with their previews, buying
// skins, the country rules of both modes, Play and Back, the share and video rewards, and the team
// chosen here taking the field.
#include <set>
#include <string>
#include <vector>

#include "ChallengeData.h"
#include "ChallengeManager.h"
#include "Role.h"
#include "TeamControll.h"
#include "View/ConfirmDialog.h"
#include "View/Mall.h"
#include "View/NotOpen.h"
#include "View/ShopLayer.h"
#include "View/TournamentTeam.h"
#include "engine/ui/Focus.h"
#include "game/PersistTestSupport.h"
#include "game/StartupTestSupport.h"

namespace {

using Tag = ShopLayer::Tag;

// Fixture for team selection. Three stores matter: ShopSys holds the teams being edited, ShopData
// the saved teams and the owned skins, UserFileData the coins. Saved data has to be written before
// open(), because the screen starts from it. Teams changed afterwards with setTeamData are not
// drawn until setButtonState, or checkLock for one position, is called.
class ShopTest : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
    }

    // Team selection for `mode` in a running scene, entered.
    ShopLayer* open(GameMode mode) {
        // getShopLayer takes no mode, so ShopSys has to know the mode before it is asked for the
        // layer.
        ShopSys::getShopSys()->setGameMode(mode);
        auto* layer = dynamic_cast<ShopLayer*>(ShopSys::getShopSys()->getShopLayer());
        EXPECT_NE(nullptr, layer);
        // A function that returns a value cannot use ASSERT, so a failure comes back as null and
        // the callers assert on the result.
        if (!layer) return nullptr;
        eng::Scene* scene = eng::Scene::create();
        // The scene keeps the layer alive. Once another scene has replaced this one, the pointer
        // returned here must not be used.
        scene->addChild(layer, 1000, 1000);
        eng::Director::getInstance()->runWithScene(scene);
        step(1);
        // The wait also has to cover the demo's own press of Play: TheDemoPressesPlay expects the
        // layer to be busy as soon as open() returns.
        run(1.2f);  // the entry frames
        return layer;
    }
    static ShopData* data() { return ShopData::getShopData(); }
    // The team as the screen has it now, which may differ from the saved one in data() until Play
    // saves it or Back restores it. Player 1 is the one who chooses; 2 is the second person or the
    // computer.
    static MyTeam team(int player) { return ShopSys::getShopSys()->getTeamData(player); }
    static void setCoins(int n) { UserFileData::GetInstance()->SetIntForKey(KEY_GOLD_NUM, n); }
    static int coins() { return UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0); }
    // isVisible() tells only a node's own flag, so the parents are walked too: a button in a
    // hidden panel is not shown. A null node falls through to true, so EXPECT_TRUE(shown(x))
    // proves nothing about x existing, while EXPECT_FALSE does fail on a missing node.
    static bool shown(eng::Node* node) {
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    // Calls the handler directly with a null sender, past hit testing and visibility, so it
    // reaches a handler even when its button is hidden or covered. BEGAN alone is sent because the
    // handlers act on the press, not on the release.
    static void press(ShopLayer* shop, void (ShopLayer::*handler)(eng::Ref*, eng::ui::TouchEventType)) {
        (shop->*handler)(nullptr, eng::ui::TouchEventType::BEGAN);
    }
    // Taps a widget of the screen through the real touch path.
    void tapNode(eng::Node* node) {
        // ASSERT leaves only this helper; the calling test runs on after the failure.
        ASSERT_NE(nullptr, node);
        tap(worldCentre(node));
        step(1);
    }
    // Finds the popup as a direct child of the running scene; null means that none is open.
    static Mall* runningMall() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<Mall*>(scene->getChildByTag(Mall::TAG)) : nullptr;
    }
    // A missing node or one that is not a Text gives a marker string, so the comparison fails with
    // a readable message instead of a crash.
    std::string text(ShopLayer* shop, std::initializer_list<int> tags) {
        auto* t = dynamic_cast<eng::ui::Text*>(shop->findByTags(tags));
        return t ? t->getString() : "<no text>";
    }
};

// Every skin of both positions and every kit shows its own pictures, and the arrows wrap around.
TEST_F(ShopTest, ArrowsBrowseEverySkinWithItsRealPictures) {
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, shop);
    // Start from a known team; setTeamData alone changes no picture or counter, setButtonState
    // brings the screen in line.
    ShopSys::getShopSys()->setTeamData(1, MyTeam(0, 0, 0));
    shop->setButtonState();

    // Indices run from 0 to 36 and the counter shows index + 1: left from 0 gives 36, shown as
    // 37/37, and right from there gives 0, shown as 1/37.
    press(shop, &ShopLayer::callBackFootLeft);
    EXPECT_EQ(36, team(1).footRole) << "left from skin 0 shows the last skin";
    EXPECT_EQ("37/37", text(shop, {Tag::TAG_FOOT_PANEL, Tag::TAG_INNER, Tag::TAG_POSITION}));
    press(shop, &ShopLayer::callBackFootRight);
    EXPECT_EQ(0, team(1).footRole) << "right from the last skin shows skin 0";
    EXPECT_EQ("1/37", text(shop, {Tag::TAG_FOOT_PANEL, Tag::TAG_INNER, Tag::TAG_POSITION}));

    eng::Node* footArea = shop->findByTags({Tag::TAG_FOOT_PANEL, Tag::TAG_INNER, Tag::TAG_PREVIEW});
    eng::Node* goalArea = shop->findByTags({Tag::TAG_GOAL_PANEL, Tag::TAG_INNER, Tag::TAG_PREVIEW});
    ASSERT_NE(nullptr, footArea);
    ASSERT_NE(nullptr, goalArea);
    // Collects the picture names of the area's direct child sprites. A multiset keeps duplicates,
    // so a part drawn twice, or left over from the previous skin, makes the comparison fail.
    auto frames = [](eng::Node* area) {
        std::multiset<std::string> names;
        for (eng::Node* n : area->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(n)) {
                EXPECT_NE(nullptr, s->getTexture()) << "empty preview sprite " << s->getSourceName();
                names.insert(s->getSourceName());
            }
        return names;
    };
    for (int skin = 0; skin < SKIN_COUNT; ++skin) {
        // Pairs the skins with the kits in one pass: with 37 skins and 16 countries, skin 15 wears
        // kit 15, skin 16 starts again at kit 0 and skin 36 wears kit 4, so each kit is seen at
        // least twice.
        const int country = skin % COUNTRY_COUNT;
        ShopSys::getShopSys()->setTeamData(1, MyTeam(skin, skin, country));
        shop->setButtonState();
        const std::string s = SKIN_NAMES[skin], c = COUNTRY_NAMES[country];
        const std::multiset<std::string> front = {
            s + "_headF.png",      s + "_lefthandF.png",  s + "_righthandF.png", s + "_bodyF.png",
            s + "_legNoMoveF.png", s + "_legMoveF.png",   c + "_lefthandF.png",  c + "_righthandF.png",
            c + "_bodyF.png",      c + "_legNoMoveF.png", c + "_legMoveF.png"};
        // Eleven sprites make a figure: six skin parts and five kit parts, as the head has no kit
        // piece.
        EXPECT_EQ(front, frames(footArea)) << s << " / " << c;
        // The keeper is drawn from the back, with the B pictures. Only its head and shirt are
        // checked by name; the total of 11 catches missing or extra parts.
        std::multiset<std::string> back = frames(goalArea);
        EXPECT_EQ(1u, back.count(s + "_headB.png"));
        EXPECT_EQ(1u, back.count(c + "_bodyB.png"));
        EXPECT_EQ(11u, back.size());
    }
    // The parts stand where the match puts them: the trunk at the area's origin, the head above it.
    ShopSys::getShopSys()->setTeamData(1, MyTeam(0, 0, 0));
    // Back to skin 0, whose pictures carry the 101white prefix looked for below; the loop above
    // ended on skin 36.
    shop->setButtonState();
    for (eng::Node* n : footArea->getChildren()) {
        auto* s = dynamic_cast<eng::Sprite*>(n);
        if (s->getSourceName() == "101white_bodyF.png") {
            EXPECT_EQ(eng::Vec2(0, 0), s->getPosition());
        } else if (s->getSourceName() == "101white_headF.png") {
            EXPECT_GT(s->getPositionY(), 30);
            EXPECT_EQ(10, s->getLocalZOrder());
        }
    }
}

// The preview's parts sit where a fresh figure of the match has them, with the same anchors.
TEST_F(ShopTest, ThePreviewPoseIsTheFigureAtKickOff) {
    // A real match is started so that the poses from Role::StandingPartPose are compared with the
    // sprites of live bodies, not with another table.
    GameScene* match = startMatch(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    TeamControll* red = match->FindTeam(TEAM_RED);
    ASSERT_NE(nullptr, red);
    for (Role* role : red->getRole()) {
        // A physics body carries its sprite as an integer in the user data, hence the
        // reinterpret_cast. A role without that body yields null, which the assertions below
        // report.
        auto spriteOf = [](b2Body* body) {
            return body ? reinterpret_cast<eng::Sprite*>(body->GetUserData().pointer) : nullptr;
        };
        eng::Sprite* trunk = spriteOf(role->getBodyRole());
        ASSERT_NE(nullptr, trunk);
        // The trunk is listed too: measured against itself its offset is 0, so its standing pose
        // must lie within half a point of the origin. getBodyLeg1 is the leg that stays still,
        // getBodyLeg the one that moves.
        const std::pair<int, b2Body*> parts[] = {{ROLE_PART_HEAD, role->getBodyHead()},
                                                 {ROLE_PART_BODY, role->getBodyRole()},
                                                 {ROLE_PART_LEG_NO_MOVE, role->getBodyLeg1()},
                                                 {ROLE_PART_LEG_MOVE, role->getBodyLeg()}};
        for (auto [part, body] : parts) {
            eng::Sprite* sprite = spriteOf(body);
            ASSERT_NE(nullptr, sprite) << part;
            const RolePartPose pose = Role::StandingPartPose(role->getRoleType(), part);
            // Offsets are taken from the trunk, so the figure's place on the pitch does not
            // matter. Positions may differ by half a point; anchors have to match up to float
            // rounding.
            EXPECT_NEAR(pose.x, sprite->getPositionX() - trunk->getPositionX(), 0.5f) << part;
            EXPECT_NEAR(pose.y, sprite->getPositionY() - trunk->getPositionY(), 0.5f) << part;
            EXPECT_FLOAT_EQ(pose.anchorX, sprite->getAnchorPoint().x) << part;
            EXPECT_FLOAT_EQ(pose.anchorY, sprite->getAnchorPoint().y) << part;
        }
    }
}

TEST_F(ShopTest, ALockedSkinHidesPlayUntilItIsBought) {
    // Enough for the 275 skin with 125 left, the two numbers the question and the balance are
    // checked against.
    setCoins(400);
    ShopLayer* shop = open(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, shop);
    eng::Node* play = shop->findByTags({Tag::TAG_PLAY, Tag::TAG_INNER});
    eng::Node* unlock = shop->findByTags({Tag::TAG_GOAL_PANEL, Tag::TAG_INNER, Tag::TAG_UNLOCK});
    ASSERT_NE(nullptr, play);
    EXPECT_TRUE(shown(play));
    EXPECT_FALSE(shown(unlock));

    eng::Node* sparkle = shop->findByTags({Tag::TAG_DECORATION_PLAY});
    eng::Node* why = shop->findByTags({Tag::TAG_PLAY_LOCKED});
    ASSERT_TRUE(sparkle && why);
    EXPECT_TRUE(shown(sparkle));
    EXPECT_FALSE(shown(why));

    ShopSys::getShopSys()->setTeamData(1, MyTeam(0, 3, 0));  // front owned, back "100zombies" (275)
    // Refreshes the lock state of the back position for the team just set; without it the screen
    // would still show the state it opened with.
    shop->checkLock(CHANGE_ROLE_GOAL);
    EXPECT_FALSE(shown(play));
    EXPECT_FALSE(shown(sparkle)) << "PLAY's sparkle goes with it";
    EXPECT_TRUE(shown(why)) << "and its place says why";
    EXPECT_FALSE(shown(shop->findByTags({Tag::TAG_SWITCH_P2, Tag::TAG_INNER})));
    EXPECT_TRUE(shown(unlock));
    EXPECT_EQ("275", text(shop, {Tag::TAG_GOAL_PANEL, Tag::TAG_INNER, Tag::TAG_PRICE}));

    // The button only asks. Skin and coins have to be untouched until the question is answered, so
    // both are checked between the tap and the answer.
    tapNode(unlock);
    EXPECT_FALSE(data()->checkUnlockGoalRole(3)) << "not before the question is answered";
    EXPECT_EQ(400, coins());
    ConfirmDialog* question = ConfirmDialog::current();
    ASSERT_NE(nullptr, question);
    EXPECT_EQ("PAY 275 COINS?", question->getQuestion().title);
    EXPECT_EQ("For this keeper.\nYou have 400 coins, 125 left after.", question->getQuestion().detail);
    tapNode(question->findDescendantByTag(ConfirmDialog::TAG_NO));
    EXPECT_EQ(nullptr, ConfirmDialog::current());
    EXPECT_EQ(400, coins()) << "no spends nothing";
    tapNode(unlock);
    // The first dialog went away with NO, so its pointer is stale and the new one is fetched
    // through current().
    ASSERT_NE(nullptr, ConfirmDialog::current());
    tapNode(ConfirmDialog::current()->findDescendantByTag(ConfirmDialog::TAG_YES));
    EXPECT_TRUE(data()->checkUnlockGoalRole(3));
    EXPECT_FALSE(data()->checkUnlockFootRole(3)) << "each position owns its skins";
    EXPECT_EQ(125, coins());
    EXPECT_EQ("125", shop->getGoldText()->getString());
    // Counted exactly: the refused first attempt must not have played the unlock sound either.
    EXPECT_EQ(1u, audio()->countEffect(SOUND_UNLOCK));
    EXPECT_TRUE(shown(play));
    EXPECT_TRUE(shown(sparkle));
    EXPECT_FALSE(shown(why));
    EXPECT_FALSE(shown(unlock));
    EXPECT_NE(nullptr, sdk()->findLastCall("myGameAnalyticsEvent"));
    // The event names the position and the skin: RoleKeyB is the back position, 100zombies the
    // name of skin 3. A front skin would be reported under RoleKeyF.
    EXPECT_EQ("Shop_UnlockRole:RoleKeyB:100zombies", sdk()->findLastCall("myGameAnalyticsEvent")->args[0]);
}

TEST_F(ShopTest, TooFewCoinsOpenTheCoinShopAndChangeNothing) {
    // One coin short of the price of 50, so the test sits right on the boundary and the message
    // has to say that 1 more is needed.
    setCoins(49);
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, shop);
    ShopSys::getShopSys()->setTeamData(1, MyTeam(2, 0, 0));  // "104black" costs 50
    shop->setButtonState();
    shop->checkLock(CHANGE_ROLE_FOOT);
    EXPECT_EQ("50", text(shop, {Tag::TAG_FOOT_PANEL, Tag::TAG_INNER, Tag::TAG_PRICE}));
    press(shop, &ShopLayer::callBackUnlockFoot);
    ConfirmDialog* question = ConfirmDialog::current();
    ASSERT_NE(nullptr, question) << "says how many coins are missing";
    EXPECT_EQ("NOT ENOUGH COINS", question->getQuestion().title);
    EXPECT_EQ("This striker costs 50 coins.\nYou have 49: 1 more needed.", question->getQuestion().detail);
    EXPECT_EQ("GET COINS", question->getQuestion().yes);
    // Pressing unlock opens just the question; the coin shop waits for its GET COINS answer.
    EXPECT_EQ(nullptr, runningMall());
    tapNode(question->findDescendantByTag(ConfirmDialog::TAG_YES));
    EXPECT_EQ(1u, audio()->countEffect(SOUND_NO_GOLD));
    EXPECT_EQ(0u, audio()->countEffect(SOUND_UNLOCK));
    EXPECT_EQ(49, coins());
    // Neither the press nor the answer may unlock the skin; coins and ownership have to stay
    // together.
    EXPECT_FALSE(data()->checkUnlockFootRole(2));
    Mall* mall = runningMall();
    ASSERT_NE(nullptr, mall) << "the coin shop opens";
    EXPECT_EQ(nullptr, mall->getCoinText()) << "opened without a coin text";
}

TEST_F(ShopTest, CountryArrowsStepOverTheOtherTeamWithTwoPeople) {
    struct Case {
        GameMode mode;
        int mine, other;
        ChangeDirection direction;
        int expected;
    };
    // With two people, right from 2 would land on the other team's 3 and goes on to 4. Stepping
    // over works across the wrap as well: right from 15 gives 0, which is taken, so 1. Challenges
    // follow the same rule. Against the computer the arrow stops on 3, and left from 0 simply
    // wraps to 15.
    const Case cases[] = {
        {GAME_MODE_TWO_PLAYER, 2, 3, CHANGE_DIRECTION_RIGHT, 4},
        {GAME_MODE_TWO_PLAYER, 4, 3, CHANGE_DIRECTION_LEFT, 2},
        {GAME_MODE_TWO_PLAYER, 15, 0, CHANGE_DIRECTION_RIGHT, 1},
        {GAME_MODE_CHALLENGE, 2, 3, CHANGE_DIRECTION_RIGHT, 4},
        {GAME_MODE_ONE_PLAYER, 2, 3, CHANGE_DIRECTION_RIGHT, 3},
        {GAME_MODE_ONE_PLAYER, 0, 5, CHANGE_DIRECTION_LEFT, 15},
    };
    ShopLayer* shop = open(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, shop);
    for (const Case& c : cases) {
        // The layer stays open while the mode changes: changeNationalFlag goes by the mode ShopSys
        // has at the time of the call, so one screen serves all the cases.
        ShopSys::getShopSys()->setGameMode(c.mode);
        ShopSys::getShopSys()->setTeamData(1, MyTeam(0, 0, c.mine));
        ShopSys::getShopSys()->setTeamData(2, MyTeam(1, 1, c.other));
        shop->changeNationalFlag(c.direction);
        EXPECT_EQ(c.expected, team(1).countryId) << "mode " << c.mode << " from " << c.mine;
    }
    // The bare step, without regard to the other team: an index below the table wraps to 15, right
    // from 15 gives 0, and a direction that is neither left nor right returns the country as it
    // came.
    EXPECT_EQ(15, ShopLayer::changeNationalFlagID(CHANGE_DIRECTION_LEFT, -1));
    EXPECT_EQ(0, ShopLayer::changeNationalFlagID(CHANGE_DIRECTION_RIGHT, 15));
    EXPECT_EQ(7, ShopLayer::changeNationalFlagID(ChangeDirection(5), 7));
}

// Whether the flag name's middle stands within the flag of `country` (left to right).
bool standsOver(ShopLayer* shop, int country) {
    // Name and flags have different parents and the strip scrolls, so positions are compared in
    // world coordinates. A missing name, list or flag counts as not standing over it.
    eng::Node* name = shop->findByTags({Tag::TAG_COUNTRY_PANEL, Tag::TAG_INNER, Tag::TAG_FLAG_NAME});
    auto* list = dynamic_cast<eng::ui::ListView*>(
        shop->findByTags({Tag::TAG_COUNTRY_PANEL, Tag::TAG_INNER, Tag::TAG_FLAG_LIST}));
    if (!name || !list) return false;
    const float middle = name->convertToWorldSpace({name->getContentSize().width / 2, 0}).x;
    for (eng::ui::Widget* item : list->getItems())
        if (item->getTag() == Tag::TAG_FLAG_ITEM_BASE + country)
            return middle >= item->convertToWorldSpace({0, 0}).x &&
                   middle <= item->convertToWorldSpace({item->getContentSize().width, 0}).x;
    return false;
}

// Whatever country is chosen, the strip shows it among whole flags only, and names it over it; a
// flag framed by the keys is named while framed.
TEST_F(ShopTest, TheFlagStripShowsWholeFlagsAndNamesTheChosenOrFramedOne) {
    data()->saveP1Data(MyTeam(0, 0, 12));  // from the saved team's country on
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, shop);
    auto* list = dynamic_cast<eng::ui::ListView*>(
        shop->findByTags({Tag::TAG_COUNTRY_PANEL, Tag::TAG_INNER, Tag::TAG_FLAG_LIST}));
    ASSERT_NE(nullptr, list);
    const float view = list->getContentSize().width;
    // Seventeen rounds for 16 countries: the walk starts at 12, wraps past 15 and checks 12 once
    // more after the full circle. The press at the end of the last round leaves 13 chosen, so the
    // flag framed below, one further, is 14 and still within the list.
    for (int step = 0; step <= COUNTRY_COUNT; ++step) {
        const int chosen = team(1).countryId;
        int whole = 0;
        for (eng::ui::Widget* item : list->getItems()) {
            // The flag's edges are brought into the list's own coordinates, where the visible part
            // runs from 0 to its width.
            const float left = list->convertToNodeSpace(item->convertToWorldSpace({0, 0})).x;
            const float right = left + item->getContentSize().width;
            // A flag has to be entirely inside or entirely outside the view; one that is neither
            // is cut by an edge. Half a point is allowed for rounding.
            const bool in = left >= -0.5f && right <= view + 0.5f, out = right <= 0.5f || left >= view - 0.5f;
            EXPECT_TRUE(in || out) << "flag " << item->getTag() - Tag::TAG_FLAG_ITEM_BASE << " cut, "
                                   << chosen << " chosen";
            whole += in;
            if (item->getTag() == Tag::TAG_FLAG_ITEM_BASE + chosen) {
                EXPECT_TRUE(in) << chosen << " is in view";
            }
        }
        // Exactly six whole flags, so the strip neither leaves a gap at its ends nor stops between
        // two flags.
        EXPECT_EQ(6, whole) << chosen << " chosen";
        EXPECT_EQ(COUNTRY_TITLES[chosen],
                  text(shop, {Tag::TAG_COUNTRY_PANEL, Tag::TAG_INNER, Tag::TAG_FLAG_NAME}));
        EXPECT_TRUE(standsOver(shop, chosen)) << "the name of " << chosen << " over another flag";
        press(shop, &ShopLayer::callBackChangeNationalFlagRight);
        // Lets the strip finish scrolling to the new country before the next round measures it.
        run(0.6f);
    }

    // The framed flag is named when the keys frame it, so the last input is set to the keyboard
    // before the focus moves.
    eng::ui::setLastInputKind(eng::ui::InputKind::KEYBOARD);
    auto* framed = dynamic_cast<eng::ui::Widget*>(list->getItems()[team(1).countryId + 1]);
    ASSERT_NE(nullptr, framed);
    eng::ui::setFocusedWidget(framed);
    step(1);
    EXPECT_EQ(COUNTRY_TITLES[team(1).countryId + 1],
              text(shop, {Tag::TAG_COUNTRY_PANEL, Tag::TAG_INNER, Tag::TAG_FLAG_NAME}));
    EXPECT_TRUE(standsOver(shop, team(1).countryId + 1));
    // With the focus gone the name has to return to the chosen country: framing a flag does not
    // choose it.
    eng::ui::setFocusedWidget(nullptr);
    step(1);
    EXPECT_EQ(COUNTRY_TITLES[team(1).countryId],
              text(shop, {Tag::TAG_COUNTRY_PANEL, Tag::TAG_INNER, Tag::TAG_FLAG_NAME}));
}

// Tapping the other team's flag picks it against the computer, never against a second person.
TEST_F(ShopTest, TheOtherTeamsFlagByMode) {
    for (GameMode mode : {GAME_MODE_TWO_PLAYER, GAME_MODE_ONE_PLAYER}) {
        // Written anew for each mode, since a round may leave other teams behind: the first team
        // has country 2, the second country 3.
        data()->saveP1P2Data(MyTeam(0, 0, 2), MyTeam(1, 1, 3));
        ShopLayer* shop = open(mode);
        ASSERT_NE(nullptr, shop);
        eng::ui::ListView* list = dynamic_cast<eng::ui::ListView*>(
            shop->findByTags({Tag::TAG_COUNTRY_PANEL, Tag::TAG_INNER, Tag::TAG_FLAG_LIST}));
        ASSERT_NE(nullptr, list);
        ASSERT_EQ(size_t(COUNTRY_COUNT), list->getItems().size());
        // The list is ordered by country, so item 3 is country 3; its tag is the flag base, 1000,
        // plus the country.
        eng::Node* flag3 = list->getItems()[3];
        EXPECT_EQ(1003, flag3->getTag());
        if (mode == GAME_MODE_TWO_PLAYER) {
            eng::Node* badge = flag3->getChildByTag(Tag::TAG_OTHER_TEAM_BADGE);
            ASSERT_NE(nullptr, badge) << "the second team's country is marked";
            auto* label = dynamic_cast<eng::ui::Text*>(badge->getChildByTag(Tag::TAG_INNER));
            ASSERT_NE(nullptr, label);
            EXPECT_EQ("2P", label->getString());
        }
        tapNode(flag3);
        // The same tap is refused with two people, leaving 2, and accepted against the computer,
        // giving 3.
        EXPECT_EQ(mode == GAME_MODE_TWO_PLAYER ? 2 : 3, team(1).countryId) << "mode " << mode;
        eng::Node* chosen = list->getItems()[size_t(team(1).countryId)];
        bool marked = false;
        for (eng::Node* n : chosen->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(n))
                marked = marked || s->getSourceName() == "shop/flag_mark.png";
        EXPECT_TRUE(marked) << "the marker sits on the chosen flag";
        // An empty scene takes the old screen down before the next round opens its own; shop and
        // list are not to be used after this.
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        step(2);
    }
}

TEST_F(ShopTest, LockedCountriesAreMarkedAndBlockPlay) {
    data()->saveP1Data(MyTeam(0, 0, 12));
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, shop);
    auto* list = dynamic_cast<eng::ui::ListView*>(
        shop->findByTags({Tag::TAG_COUNTRY_PANEL, Tag::TAG_INNER, Tag::TAG_FLAG_LIST}));
    ASSERT_NE(nullptr, list);
    // In a fresh game countries 0 to 10 are free and 11 to 15 carry the lock badge, so the saved
    // country 12 is a locked one.
    for (int c = 0; c < COUNTRY_COUNT; ++c)
        EXPECT_EQ(c >= 11, list->getItems()[size_t(c)]->getChildByTag(Tag::TAG_LOCKED_BADGE) != nullptr) << c;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    press(shop, &ShopLayer::callBackPlay);
    // Not busy means that Play was refused before it started to leave, so the screen still takes
    // input.
    EXPECT_FALSE(shop->getisBusy());
    auto* notice = dynamic_cast<NotOpen*>(scene->getChildByTag(NotOpen::TAG));
    ASSERT_NE(nullptr, notice) << "the not-open notice";
    auto* words = dynamic_cast<eng::ui::Text*>(notice->findDescendantByTag(156));
    ASSERT_NE(nullptr, words);
    EXPECT_EQ("Win the challenge \"BE CAREFUL\" to play with it", words->getString())
        << "names the challenge that wins the country as its card does";
    // Longer than the 2.5 seconds other tests give Play to reach the next scene, so a change of
    // scene that was merely delayed would be noticed.
    run(3.0f);
    EXPECT_EQ(scene, eng::Director::getInstance()->getRunningScene());
    EXPECT_EQ(12, team(1).countryId);
}

TEST_F(ShopTest, ShareRewardsOncePerDayOfTheMonth) {
    // The clock is fixed so that the first two shares fall on the same day whenever the test runs.
    clock().set({1700000000, 0});
    setCoins(10);
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, shop);
    eng::Node* badge = shop->findByTags({Tag::TAG_SHARE_BADGE});
    EXPECT_TRUE(shown(badge));
    press(shop, &ShopLayer::callBackShare);
    EXPECT_FALSE(shown(badge));
    EXPECT_EQ(110, coins());
    press(shop, &ShopLayer::callBackShare);
    EXPECT_EQ(110, coins()) << "a second share the same day earns nothing";
    // A day later the reward is open again: 10 coins became 110 with the first share, stayed there
    // on the second and become 210 now.
    clock().set({1700000000 + 86400, 0});
    EXPECT_TRUE(ShopLayer::isShareReward());
    press(shop, &ShopLayer::callBackShare);
    EXPECT_EQ(210, coins());
}

TEST_F(ShopTest, TheVideoRewardPaysOnlyWhileTheScreenLives) {
    setCoins(5);
    // The reward is a static call that finds its screen through getLive(); with none alive it has
    // to leave the balance alone.
    ShopLayer::getVidioAward();
    EXPECT_EQ(5, coins()) << "no screen, no reward";
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(shop, ShopLayer::getLive());
    EXPECT_FALSE(shown(shop->findByTags({Tag::TAG_VIDEO})))
        << "no reward video is ready without the Java part";
    ShopLayer::getVidioAward();
    EXPECT_EQ(105, coins());
    // The gold text is read after two frames, while the balance itself changes within the call.
    step(2);
    EXPECT_EQ("105", shop->getGoldText()->getString());
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    step(2);
    EXPECT_EQ(nullptr, ShopLayer::getLive());
}

// The one-player opponent wears owned skins only, in another country; the chosen team is saved.
TEST_F(ShopTest, PlayStartsTheMatchWithTheChosenTeamsOnTheField) {
    // Owned before the screen opens, without paying, so that Play is not hidden by a lock.
    data()->unlockFootRole(30);
    data()->unlockGoalRole(33);
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, shop);
    ShopSys::getShopSys()->setTeamData(1, MyTeam(30, 33, 7));
    shop->setButtonState();
    tapNode(shop->findByTags({Tag::TAG_PLAY, Tag::TAG_INNER}));
    EXPECT_TRUE(shop->getisBusy());
    run(2.0f);
    GameScene* match = runningMatch();
    ASSERT_NE(nullptr, match);
    EXPECT_EQ(GAME_MODE_ONE_PLAYER, match->getGameMode());
    EXPECT_EQ(MyTeam(30, 33, 7), data()->getP1Data()) << "saved for the next start";
    // The computer's team is checked by its rules rather than by fixed numbers: another country
    // than 7, and skins the player owns.
    const MyTeam opponent = team(2);
    EXPECT_NE(7, opponent.countryId);
    EXPECT_TRUE(data()->checkUnlockFootRole(opponent.footRole));
    EXPECT_TRUE(data()->checkUnlockGoalRole(opponent.goalRole));

    auto spriteOf = [](b2Body* body) {
        return body ? reinterpret_cast<eng::Sprite*>(body->GetUserData().pointer) : nullptr;
    };
    TeamControll* blue = match->FindTeam(TEAM_BLUE);
    ASSERT_NE(nullptr, blue);
    // Player 1 plays blue. Its first role is the front player, with F pictures, and its second the
    // keeper, with B pictures.
    std::vector<Role*> roles = blue->getRole();
    ASSERT_EQ(2u, roles.size());
    eng::Sprite* frontHead = spriteOf(roles[0]->getBodyHead());
    eng::Sprite* backHead = spriteOf(roles[1]->getBodyHead());
    eng::Sprite* frontBody = spriteOf(roles[0]->getBodyRole());
    ASSERT_NE(nullptr, frontHead);
    ASSERT_NE(nullptr, backHead);
    ASSERT_NE(nullptr, frontBody);
    EXPECT_EQ("dog_headF.png", frontHead->getSourceName());
    EXPECT_EQ("mummy_headB.png", backHead->getSourceName());
    EXPECT_EQ("dog_bodyF.png", frontBody->getSourceName());
    // The shirt is a child of the trunk sprite under tag 1, so it moves with the body.
    auto* cloth = dynamic_cast<eng::Sprite*>(frontBody->getChildByTag(1));
    ASSERT_NE(nullptr, cloth);
    EXPECT_EQ("Costa_rica_bodyF.png", cloth->getSourceName());
    TeamControll* red = match->FindTeam(TEAM_RED);
    ASSERT_NE(nullptr, red);
    eng::Sprite* redHead = spriteOf(red->getRole()[0]->getBodyHead());
    ASSERT_NE(nullptr, redHead);
    EXPECT_EQ(std::string(SKIN_NAMES[opponent.footRole]) + "_headF.png", redHead->getSourceName());

    // A new launch loads the same team.
    ShopSys::destroyShopSys();
    // With both singletons gone the team can come only from what Play saved; getShopLayer is
    // called next because it loads the saved teams into the new ShopSys.
    ShopData::destroyShopData();
    ShopSys::getShopSys()->getShopLayer();
    EXPECT_EQ(MyTeam(30, 33, 7), team(1));
}

// What Play records and which match follows, by mode.
TEST_F(ShopTest, PlayByMode) {
    for (GameMode mode : {GAME_MODE_TWO_PLAYER, GAME_MODE_TOURNAMENT, GAME_MODE_CHALLENGE}) {
        // Saved again for each mode: front skin 1, back skin 0 and country 6 are the 103yellow,
        // 101white and Colombia expected in the events below.
        data()->saveP1P2Data(MyTeam(1, 0, 6), MyTeam(0, 1, 9));
        ShopLayer* shop = open(mode);
        ASSERT_NE(nullptr, shop);
        EXPECT_EQ(mode == GAME_MODE_TWO_PLAYER, shown(shop->findByTags({Tag::TAG_SWITCH_P2, Tag::TAG_INNER})))
            << "only two people edit both teams; mode " << mode;
        // Drops what opening the screen reported, so that only the calls made by Play and what
        // follows are compared.
        sdk()->clearCalls();
        press(shop, &ShopLayer::callBackPlay);
        run(2.5f);
        UserFileData* user = UserFileData::GetInstance();
        if (mode == GAME_MODE_TOURNAMENT) {
            EXPECT_EQ(6, user->GetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, -1));
        } else if (mode == GAME_MODE_CHALLENGE) {
            EXPECT_TRUE(user->GetBoolForKey(KEY_CHALLENGE_IS_START_GAME, false));
            EXPECT_EQ(ChallengeManager::getChallengeManager()->getChallengeIndex(),
                      user->GetIntForKey(KEY_CHALLENGE_NOW_GAME, -1));
        } else {
            std::vector<std::string> events;
            for (const auto& args : callsOf("myGameAnalyticsEvent"))
                if (args[0] != "OnceGameStart") events.push_back(args[0]);  // the match scene's own
            // Compared as a list, so the order of the events counts as well as their content.
            const std::vector<std::string> expected = {
                "MainMenu_EndlessOffStart", "UsingRole:RoleKeyF:103yellow", "UsingRole:RoleKeyB:101white",
                "UsingCountries:CountriesKey:Colombia", "MainMenu_TwoPlayer"};
            EXPECT_EQ(expected, events);
        }
        EXPECT_EQ(MyTeam(1, 0, 6), data()->getP1Data());
        eng::Scene* next = eng::Director::getInstance()->getRunningScene();
        if (mode == GAME_MODE_TOURNAMENT) {  // the bracket comes first
            ASSERT_NE(nullptr, next);
            EXPECT_NE(nullptr, dynamic_cast<TournamentTeam*>(next->getChildByTag(1000)));
            // A tournament shows its bracket first, so there is no match to look for in this
            // round.
            continue;
        }
        GameScene* match = runningMatch();
        ASSERT_NE(nullptr, match) << "mode " << mode;
        EXPECT_EQ(mode, match->getGameMode());
    }
}

// The demo presses Play about a second after the screen appears, with a country it may play.
TEST_F(ShopTest, TheDemoPressesPlay) {
    // Launch options are global to the process, so they are kept and put back; otherwise later
    // tests would run as the demo.
    const eng::LaunchOptions saved = eng::getLaunchOptions();
    eng::LaunchOptions demo = saved;
    demo.autoplay = true;
    eng::setLaunchOptions(demo);
    data()->saveP1Data(MyTeam(0, 0, 13));  // a country still to be won in a challenge
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    // EXPECT instead of ASSERT, so that a failure here still reaches the line that restores the
    // options. They are restored before the assertion on the match for the same reason.
    EXPECT_TRUE(shop && shop->getisBusy()) << "pressed within the entry's second";
    run(2.5f);
    eng::setLaunchOptions(saved);
    GameScene* match = runningMatch();
    ASSERT_NE(nullptr, match);
    // The saved country 13 is locked, and Play would refuse it; the demo switches to country 0
    // instead.
    EXPECT_EQ(0, team(1).countryId);
}

TEST_F(ShopTest, PlayAndBackInQuickSuccessionChangeSceneOnce) {
    ShopLayer* shop = open(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, shop);
    tapNode(shop->findByTags({Tag::TAG_PLAY, Tag::TAG_INNER}));
    tapNode(shop->findByTags({Tag::TAG_BACK, Tag::TAG_INNER}));
    // The handler is also called directly, past any blocking of touches, so the refusal has to
    // come from the handler itself. One click sound in total shows that only Play acted.
    press(shop, &ShopLayer::callBackToMainMenu);
    EXPECT_EQ(1u, audio()->countEffect(SOUND_CLICK));
    run(2.5f);
    GameScene* match = runningMatch();
    ASSERT_NE(nullptr, match) << "Play acted, Back did not";
    EXPECT_EQ(GAME_MODE_TWO_PLAYER, match->getGameMode());
    EXPECT_EQ(data()->getP2Data(), team(2)) << "both teams are saved in a two-player match";
}

TEST_F(ShopTest, BackLeavesForTheMainMenu) {
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, shop);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    EXPECT_EQ(shop->findByTags({Tag::TAG_BACK, Tag::TAG_INNER}), eng::ui::findBackButton())
        << "Escape presses it";
    tapNode(shop->findByTags({Tag::TAG_BACK, Tag::TAG_INNER}));
    EXPECT_TRUE(shop->getisBusy());
    run(2.5f);
    EXPECT_NE(scene, eng::Director::getInstance()->getRunningScene());
    // The scene has changed, but not to a match.
    EXPECT_EQ(nullptr, runningMatch());
}

// Skins only looked at never reach a match: Back restores the saved teams, and a tournament
// resumed afterwards plays the saved team in its country.
TEST_F(ShopTest, BackForgetsBrowsedSkinsAndAResumedCupPlaysTheSavedTeam) {
    setCoins(0);
    // The rest relies on the front skin saved in a fresh game being 0: two steps right then show
    // skin 2, which is not owned.
    const MyTeam saved = data()->getP1Data();
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, shop);
    press(shop, &ShopLayer::callBackFootRight);
    press(shop, &ShopLayer::callBackFootRight);
    ASSERT_EQ(2, team(1).footRole);
    ASSERT_FALSE(data()->checkUnlockFootRole(2));
    press(shop, &ShopLayer::callBackToMainMenu);
    run(2.5f);
    // Leaving is what restores the team; after it the current team equals the saved one again.
    EXPECT_EQ(saved, team(1));
    EXPECT_EQ(0, coins());
    // Takes the skins from the saved team and only the country from the argument.
    ShopSys::getShopSys()->setTournamentPlayer(9);
    EXPECT_EQ(MyTeam(saved.footRole, saved.goalRole, 9), team(1));
    // A saved team that names a skin not owned (a hand-edited file) plays the free skin instead.
    data()->saveP1Data(MyTeam(2, 1, 4));
    // Of the saved 2, 1, 4 the front skin 2 is not owned and becomes 0, the back skin 1 is kept,
    // and country 4 gives way to 9.
    ShopSys::getShopSys()->setTournamentPlayer(9);
    EXPECT_EQ(MyTeam(0, 1, 9), team(1));
}

TEST_F(ShopTest, NumbersOutsideTheTablesFallBackToTheDefaultTeams) {
    // A team file whose first team names a country, a skin and a back skin beyond the tables.
    persist::writeFile(writablePath() + "TeamData.dat", persist::sealed("##40,99,-1,||3,2,1,**"));
    // Each team in the file is country, front skin, back skin. 40, 99 and -1 all lie outside their
    // tables and become 0. The second team's 3, 2, 1 is read as front 2, back 1, country 3 and
    // kept, although skin 2 is not owned: loading checks ranges, not ownership.
    ShopLayer* shop = open(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(MyTeam(0, 0, 0), team(1));
    EXPECT_EQ(MyTeam(2, 1, 3), team(2));
    // A skin number beyond the table shows no price and cannot be bought.
    setCoins(5000);
    // Skin 40 lies past the last index, 36. With 5000 coins at hand, a refusal cannot be due to
    // the balance.
    ShopSys::getShopSys()->setTeamData(1, MyTeam(40, 0, 0));
    shop->checkLock(CHANGE_ROLE_FOOT);
    EXPECT_EQ("0", text(shop, {Tag::TAG_FOOT_PANEL, Tag::TAG_INNER, Tag::TAG_PRICE}));
    shop->unLockRole(CHANGE_ROLE_FOOT);
    EXPECT_FALSE(data()->checkUnlockFootRole(40));
    EXPECT_EQ(5000, coins());
}

// --- the coin shop popup ---------------------------------------------------------------------------

TEST_F(ShopTest, OneCoinShopPerSceneWithoutAVideoOffer) {
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, shop);
    tapNode(shop->findByTags({Tag::TAG_COIN_PANEL, Tag::TAG_INNER, Tag::TAG_COIN_SHOP}));
    Mall* mall = runningMall();
    ASSERT_NE(nullptr, mall);
    // Opened from this screen, the popup is given the screen's gold text, which is how a reward
    // paid in the popup shows up below it.
    EXPECT_EQ(shop->getGoldText(), mall->getCoinText());
    // A second request while one is open returns the open popup, so two can never be stacked in
    // the scene.
    EXPECT_EQ(mall, MallManager::getMallManager()->createMallToScene(nullptr)) << "the same popup";
    EXPECT_EQ(6012, mall->getLocalZOrder());
    run(1.0f);
    eng::Node* offer = mall->findDescendantByTag(1003);
    ASSERT_NE(nullptr, offer);
    EXPECT_FALSE(offer->isVisible()) << "no reward video is loaded";
    EXPECT_EQ("gga_video_should", callsOf("TGAEvent").back()[0]);

    // A finished video while it is open: 100 coins and the message; once closed, nothing.
    setCoins(20);
    // The popup has its own static reward call, which pays only while the popup is open: 20
    // becomes 120 here, and the same call after closing adds nothing, even though team selection
    // is still alive.
    Mall::getVidioAward();
    step(2);
    EXPECT_EQ(120, coins());
    EXPECT_EQ("120", shop->getGoldText()->getString()) << "the screen below shows the new balance";
    eng::Node* close = mall->findDescendantByTag(9001);
    ASSERT_NE(nullptr, close);
    EXPECT_EQ(close, eng::ui::findBackButton()) << "Escape closes the popup first";
    // Closing removes the popup from the scene, so mall is not used after this tap.
    tapNode(close);
    EXPECT_EQ(nullptr, runningMall());
    EXPECT_EQ(nullptr, Mall::getLive());
    EXPECT_EQ(nullptr, sdk()->findLastCall("showBanner")) << "opened by team selection: no banner";
    Mall::getVidioAward();
    EXPECT_EQ(120, coins());
}

// The offer and the note that there is none share the white card, one at a time; the offer's WATCH
// stays on the card, and the focus frame around it (8 points out) leaves its caption readable.
TEST_F(ShopTest, TheCoinShopsOfferFitsItsCardAndItsFocusFrameClearsTheCaption) {
    ASSERT_NE(nullptr, open(GAME_MODE_ONE_PLAYER));
    Mall* mall = MallManager::getMallManager()->createMallToScene(nullptr);
    ASSERT_NE(nullptr, mall);
    run(1.0f);
    // The box of a node in world coordinates, from two opposite corners. Taking the minimum and
    // the absolute difference keeps the box valid even if a parent is mirrored.
    auto world = [](const eng::Node* node) {
        const eng::Vec2 a = node->convertToWorldSpace({0, 0});
        const eng::Vec2 b =
            node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
        return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    };
    // Touching edges still count as inside.
    auto inside = [](const eng::Rect& inner, const eng::Rect& outer) {
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    };
    eng::Node* card = mall->findDescendantByTag(1005);
    eng::Node* offer = mall->findDescendantByTag(1003);
    eng::Node* note = mall->findDescendantByTag(1004);
    ASSERT_TRUE(card && offer && note);
    EXPECT_FALSE(offer->isVisible()) << "no reward video is loaded";
    EXPECT_TRUE(note->isVisible()) << "so the note says so";

    eng::Node* watch = offer->findDescendantByTag(3001);
    ASSERT_NE(nullptr, watch);
    // The caption has no tag to go by; it is the Text that shares WATCH's parent. The offer is
    // hidden at this point, but its layout can be measured all the same.
    eng::Node* caption = nullptr;
    for (eng::Node* child : watch->getParent()->getChildren())
        if (dynamic_cast<eng::ui::Text*>(child)) caption = child;
    ASSERT_NE(nullptr, caption);
    const eng::Rect cardBox = world(card), watchBox = world(watch), captionBox = world(caption);
    const float frameOut = 8;  // the focus frame's margin and thickness
    // The button's box grown by 8 on each side, hence 16 more in width and in height.
    const eng::Rect frame(watchBox.getMinX() - frameOut, watchBox.getMinY() - frameOut,
                          watchBox.size.width + 2 * frameOut, watchBox.size.height + 2 * frameOut);
    EXPECT_TRUE(inside(watchBox, cardBox)) << "WATCH on its card";
    EXPECT_TRUE(inside(captionBox, cardBox)) << "its caption too";
    EXPECT_FALSE(frame.intersectsRect(captionBox)) << "the frame leaves the caption readable";
    for (eng::Node* line : note->getChildren())
        EXPECT_TRUE(inside(world(line), cardBox)) << "the note on the card";
}

TEST_F(ShopTest, ClosingACoinShopMarkedForTheBannerShowsIt) {
    ShopLayer* shop = open(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, shop);
    Mall* mall = MallManager::getMallManager()->createMallToScene(nullptr);
    ASSERT_NE(nullptr, mall);
    // This mark makes the difference: the popup closed in the test of one coin shop per scene was
    // not marked and showed no banner.
    mall->setisShowBanner(true);
    step(1);
    tapNode(mall->findDescendantByTag(9001));
    EXPECT_NE(nullptr, sdk()->findLastCall("showBanner"));
}

}  // namespace
