// The match's interface wears the colours of the kits on its two sides: the thumb buttons' discs,
// the score digits and stripes, the ready labels and the goal banner.
#include <string>

#include "TeamColours.h"
#include "game/RulesTestSupport.h"

namespace {

// Unpacks a 0xRRGGBB number. Each cast keeps the lowest eight bits after the shift, so 0x12A0FF
// gives 18, 160 and 255, and anything above 24 bits is dropped.
eng::Color3B colour3B(uint32_t rgb) {
    return eng::Color3B(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
}

bool same(const eng::Color3B& a, const eng::Color3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class TeamColoursInMatch : public rules::MatchTest {
  protected:
    // The colour is on a child of the button, not on the button itself. If either is missing, the
    // failure is recorded with the button's tag and black is returned, so the remaining buttons
    // are still checked.
    static eng::Color3B plateOf(GameScene* match, int tag) {
        eng::Node* button = match->FindLayoutWidget(tag);
        eng::Node* plate = button ? button->getChildByTag(GameScene::TAG_BTN_PLATE) : nullptr;
        EXPECT_NE(nullptr, plate) << "button " << tag;
        return plate ? plate->getColor() : eng::Color3B(0, 0, 0);
    }
};

TEST_F(TeamColoursInMatch, EachSideWearsItsKitsColourOnEveryPieceOfItsInterface) {
    constexpr int kBelgium = 3, kFrance = 5;
    struct Case {
        GameMode mode;
        bool twoButton;
    };
    for (Case c : {Case{GAME_MODE_ONE_PLAYER, false}, Case{GAME_MODE_TWO_PLAYER, false},
                   Case{GAME_MODE_TWO_PLAYER, true}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.twoButton ? ", two buttons" : ", one button"));
        // Stored before the match is entered, and written in every case so that the previous one's
        // value does not carry over.
        eng::Settings::getInstance()->setBoolForKey(SETTING_TWO_BUTTON, c.twoButton);
        ShopSys::getShopSys()->setTeamData(1, MyTeam(2, 3, kBelgium));  // the right side
        ShopSys::getShopSys()->setTeamData(2, MyTeam(4, 5, kFrance));   // the left side
        // The left country comes first here, although the left side is team 2. Swapping the
        // arguments would swap every expected colour.
        TeamColours::Pair pair = TeamColours::ForCountries(kFrance, kBelgium);
        const eng::Color3B left = colour3B(pair.left), right = colour3B(pair.right);
        GameScene* match = enter(c.mode);
        ASSERT_NE(nullptr, match);

        const int leftButtons[] = {GameScene::TAG_LEFT_BTN, GameScene::TAG_LEFT_BTN_B,
                                   GameScene::TAG_LEFT_BTN_F};
        const int rightButtons[] = {GameScene::TAG_RIGHT_BTN, GameScene::TAG_RIGHT_BTN_B,
                                    GameScene::TAG_RIGHT_BTN_F, GameScene::TAG_SOLO_BTN_B,
                                    GameScene::TAG_SOLO_BTN_F};
        // Every button is checked in every case, so the one-button, two-button and solo sets must
        // all exist and be coloured whichever of them the mode uses.
        for (int tag : leftButtons) EXPECT_TRUE(same(left, plateOf(match, tag))) << "button " << tag;
        for (int tag : rightButtons) EXPECT_TRUE(same(right, plateOf(match, tag))) << "button " << tag;
        EXPECT_TRUE(same(left, match->FindLayoutWidget(GameScene::TAG_SCORE_RED)->getColor()))
            << "the left score";
        EXPECT_TRUE(same(right, match->FindLayoutWidget(GameScene::TAG_SCORE_BLUE)->getColor()))
            << "the right score";
        // The ready labels are direct children of the match layer, unlike the scores, which are
        // found through the layout.
        eng::Node* leftLabel = match->getChildByTag(GameScene::TAG_LEFT_LABEL);
        eng::Node* rightLabel = match->getChildByTag(GameScene::TAG_RIGHT_LABEL);
        ASSERT_NE(nullptr, leftLabel);
        ASSERT_NE(nullptr, rightLabel);
        EXPECT_TRUE(same(left, leftLabel->getColor()));
        EXPECT_TRUE(same(right, rightLabel->getColor()));

        eng::Node* banner = match->FindLayoutWidget(GameScene::TAG_GOAL_BANNER_HOLDER)
                                ->getChildByTag(GameScene::TAG_GOAL_BANNER);
        // Both sides share one banner, so each goal has to recolour it. The colour is read without
        // running a frame and must therefore be set within the call.
        match->RunGoalTextAction(TEAM_RED);
        EXPECT_TRUE(same(left, banner->getColor())) << "a goal of the left side";
        match->RunGoalTextAction(TEAM_BLUE);
        EXPECT_TRUE(same(right, banner->getColor())) << "a goal of the right side";
    }
}

}  // namespace
