// The challenge screens driven through their widgets: paging and swipes, fees, claiming, and the
// judging of a finished challenge against its requirements.
#include <gtest/gtest.h>

#include <algorithm>

#include "ChallengeManager.h"
#include "ChallengeSaveData.h"
#include "MySdkTool.h"
#include "UserFileData.h"
#include "View/ChallengeDetail.h"
#include "View/ChallengeOver.h"
#include "View/ChooseChallenge.h"
#include "View/ConfirmDialog.h"
#include "View/GameEndScene.h"
#include "View/GameScene.h"
#include "View/ScreenKit.h"
#include "View/ShopLayer.h"
#include "engine/ui/Focus.h"
#include "game/StartupTestSupport.h"

namespace {

using screen::find;

// Runs the challenge screens in a headless game, mostly by tapping nodes found through paths of
// tags, and reads the outcome from labels, the coin balance and the saved lists. A challenge's id
// moves through three of those lists: entry once the fee is paid, award once it is won, got-award
// once the prize is claimed. The lists hold ids, while the manager and the tables go by position,
// and the two differ from the third challenge on (position 2 has id 4). Later screens are reached
// by letting time run and then asking for the running layer again.
class ChallengeScreens : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
        // Both singletons are dropped before and after each test, so that a chosen challenge or a
        // list held in memory does not carry over into the next one.
        ChallengeManager::destroyChallengeManager();
        ChallengeSaveData::destroyChallengeSaveData();
    }
    void TearDown() override {
        ChallengeManager::destroyChallengeManager();
        ChallengeSaveData::destroyChallengeSaveData();
        GameHeadless::TearDown();
    }
    // Puts the layer on under tag 1000, the tag by which runningLayer() finds the screen that is
    // on. Tests that go on to another screen depend on the two agreeing.
    template <class T>
    T* show(T* layer) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer, 1000, 1000);
        eng::Director::getInstance()->runWithScene(scene);
        run(1.2f);  // the entry animation has played
        return layer;
    }
    // The layout is the first child that is not a sprite; the tag paths in these tests start below
    // it. Null when the layer has nothing but sprites.
    static eng::Node* root(eng::Node* layer) {
        for (eng::Node* c : layer->getChildren())
            if (!dynamic_cast<eng::Sprite*>(c)) return c;
        return nullptr;
    }
    static std::string text(eng::Node* layout, std::initializer_list<int> tags) {
        auto* t = screen::findAs<eng::ui::Text>(layout, tags);
        return t ? t->getString() : "<none>";
    }
    // A node that is not found counts as hidden. An EXPECT_FALSE on this therefore also passes
    // when the tag path is wrong, so check a changed path with a positive case as well.
    static bool shown(eng::Node* layout, std::initializer_list<int> tags) {
        eng::Node* n = screen::find(layout, tags);
        return n && n->isVisible();
    }
    // Goes through a real touch at the node's centre, then one frame for its effects. The ASSERT
    // leaves only this helper: after a missing node the calling test carries on without the tap.
    void press(eng::Node* layout, std::initializer_list<int> tags) {
        eng::Node* n = screen::find(layout, tags);
        ASSERT_NE(nullptr, n);
        tap(worldCentre(n));
        step(1);
    }
    // Null without a running scene, and also when the child with tag 1000 is missing or no layer;
    // the casts to a certain screen pass that null on to the test's own check.
    eng::Layer* runningLayer() const {
        eng::Scene* s = eng::Director::getInstance()->getRunningScene();
        return s ? dynamic_cast<eng::Layer*>(s->getChildByTag(1000)) : nullptr;
    }
    static ChallengeSaveData* save() { return ChallengeSaveData::getChallengeSaveData(); }
    static int coins() { return UserFileData::GetInstance()->GetIntForKey("GoalNum", 0); }
};

TEST_F(ChallengeScreens, PagingArrowsAndSwipesWrapAround) {
    ChooseChallenge* list = show(ChooseChallenge::create());
    eng::Node* layout = root(list);
    ASSERT_NE(nullptr, layout);
    EXPECT_EQ("CHALLENGES", text(layout, {1008, 2001, 3001}));
    // Checks a whole page at once. start is the table position of the first card and moves in
    // threes: the five challenges fill page 0 and two cards of page 3, and the sixth place is the
    // coming-soon card with its empty title.
    auto page = [&](int start, bool left, bool right, std::vector<std::string> titles) {
        SCOPED_TRACE(start);
        EXPECT_EQ(start, list->getPageStart());
        EXPECT_EQ(left, shown(layout, {1010, 2001}));
        EXPECT_EQ(right, shown(layout, {1011, 2001}));
        for (int s = 0; s < 3; ++s) EXPECT_EQ(titles[size_t(s)], text(layout, {1002 + s, 2001, 3002}));
    };
    page(0, false, true, {"OUT!!", "BE CAREFUL", "ONE TO ONE "});
    EXPECT_EQ("100", text(layout, {1002, 2001, 3009}));
    press(layout, {1011, 2001});
    page(3, true, false, {"HEADLESS", "IT SNOWS! ", ""});
    EXPECT_EQ("coming soon", text(layout, {1004, 2001, 3005}));
    EXPECT_FALSE(shown(layout, {1004, 2001, 3003}));  // no flag left over on the coming-soon card
    // 1005 to 1007 are the places where the three cards are pressed, so the coming-soon card has
    // nothing to press.
    EXPECT_FALSE(shown(layout, {1007}));
    // A swipe to the left (finger moving right to left) acts as the right arrow: page 3 wraps to 0.
    touchDown(eng::Vec2(700, 320));
    touchUp(eng::Vec2(560, 320));
    step(1);
    page(0, false, true, {"OUT!!", "BE CAREFUL", "ONE TO ONE "});
    // A swipe to the right on page 0 wraps to page 3; a short drag does nothing.
    touchDown(eng::Vec2(500, 320));
    touchUp(eng::Vec2(650, 320));
    step(1);
    EXPECT_EQ(3, list->getPageStart());
    touchDown(eng::Vec2(500, 320));
    touchUp(eng::Vec2(540, 320));
    step(1);
    // A drag of 40 units leaves the page alone, where the 140 and 150 above turned it.
    EXPECT_EQ(3, list->getPageStart());
    press(layout, {1010, 2001});
    EXPECT_EQ(0, list->getPageStart());
}

TEST_F(ChallengeScreens, FeesArePaidOrRefused) {
    struct Case {
        int balance, slot;
        bool entered;
        int after;
        const char* detail;  // the challenge named as its card names it
    };
    // The balances lie around the fees: 99 is one short of 100, 100 pays it exactly and leaves 0,
    // and 500 less the second card's 150 leaves 350.
    for (Case c :
         {Case{99, 0, false, 99, "The challenge \"OUT!!\" costs 100 coins.\nYou have 99: 1 more needed."},
          Case{100, 0, true, 0, "For the challenge \"OUT!!\".\nYou have 100 coins, 0 left after."},
          Case{500, 1, true, 350,
               "For the challenge \"BE CAREFUL\".\nYou have 500 coins, 350 left after."}}) {
        SCOPED_TRACE(c.balance);
        // With a new manager no challenge is chosen, so the -1 expected after a refusal is not
        // spoiled by an earlier choice.
        ChallengeManager::destroyChallengeManager();
        UserFileData::GetInstance()->SetIntForKey("GoalNum", c.balance);
        ChooseChallenge* list = show(ChooseChallenge::create());
        eng::Node* layout = root(list);
        // An entry left by the round before would make its card free, and no question would come
        // up.
        save()->setEntryIndex({});
        audio()->clearCalls();
        press(layout, {1005 + c.slot, 3001});
        EXPECT_EQ(1u, audio()->countEffect(SOUND_CLICK)) << "a pressed card clicks";
        ConfirmDialog* question = ConfirmDialog::current();
        ASSERT_NE(nullptr, question) << "a fee is always asked for";
        // Asking takes nothing yet; the coins go only with the answer.
        EXPECT_EQ(c.balance, coins());
        EXPECT_EQ(c.entered ? "PAY" : "GET COINS", question->getQuestion().yes);
        EXPECT_EQ(c.detail, question->getQuestion().detail);
        question->answer(true);
        EXPECT_EQ(c.after, coins());
        EXPECT_EQ(c.entered, list->getisBusy());
        // The list holds ids. Slot plus one is the id for the first two cards only, the ones used
        // here; the third card's id is 4, not 3.
        EXPECT_EQ(c.entered, ChallengeManager::checkData(save()->getEntryIndex(), c.slot + 1));
        EXPECT_EQ(!c.entered, (audio()->countEffect("nogoal.wav") > 0));
        EXPECT_EQ(c.entered ? c.slot : -1, ChallengeManager::getChallengeManager()->getChallengeIndex());
    }
    // Already paid, or won and not claimed: free. Claimed: the fee again.
    UserFileData::GetInstance()->SetIntForKey("GoalNum", 1000);
    // One card in each state: the first paid (id 1), the second won but not claimed (id 2), the
    // third claimed (id 4).
    save()->setEntryIndex({1});
    save()->setAwardIndex({2});
    save()->setGotAwardIndex({4});
    for (int p : {0, 1, 2}) {
        // Each choice gets a list of its own, since a list that has accepted one is busy and on
        // its way out. The labels are read in the first round, before a choice can change the
        // saved lists.
        ChooseChallenge* list = show(ChooseChallenge::create());
        eng::Node* layout = root(list);
        if (p == 0) {
            EXPECT_EQ("in match", text(layout, {1002, 2001, 3001}));
            EXPECT_EQ("reward", text(layout, {1003, 2001, 3001}));
            EXPECT_EQ("filish", text(layout, {1004, 2001, 3001}));
        }
        list->chooseChallenge(p);
        // A free card may come without a question, so none is demanded here; the balance after the
        // loop tells which card charged: 1000 - 200 = 800.
        if (ConfirmDialog* question = ConfirmDialog::current()) question->answer(true);
    }
    EXPECT_EQ(800, coins());  // only the claimed one ("One to one ", 200) charged
    // Leaving: further presses are ignored; the detail screen follows.
    run(1.0f);
    EXPECT_NE(nullptr, dynamic_cast<ChallengeDetail*>(runningLayer()));
}

TEST_F(ChallengeScreens, ClaimingUnlocksTheCountryAtOnce) {
    ChallengeManager::getChallengeManager()->setChallengeIndex(2);  // id 4, country 14
    save()->addAwardIndex(4);
    ChallengeDetail* detail = show(ChallengeDetail::create());
    eng::Node* layout = root(detail);
    // Before the claim the requirements, the Play button (2002) and the claimed mark (3004) are
    // all hidden, and the claim button (2001) stands in Play's place.
    EXPECT_FALSE(shown(layout, {1005}));
    EXPECT_FALSE(shown(layout, {1003, 2002}));
    EXPECT_FALSE(shown(layout, {1002, 2001, 3004}));
    EXPECT_EQ("PRIZE: COUNTRY", text(layout, {1002, 2001, 3001}));
    audio()->clearCalls();
    press(layout, {1003, 2001});
    EXPECT_TRUE((audio()->countEffect("boom.wav") > 0));
    EXPECT_TRUE(shown(layout, {1002, 2001, 3004}));
    EXPECT_FALSE(shown(layout, {1003, 2001}));
    // Claiming does three things together: country 14 leaves the locked list, id 4 enters the
    // got-award list, and the same id leaves the award list.
    EXPECT_EQ(-1, ChallengeSaveData::findIndex(save()->getNotOpenCountry(), 14));
    EXPECT_EQ((std::vector<int>{4}), save()->getGotAwardIndex());
    EXPECT_TRUE(save()->getAwardIndex().empty());
    // Still free after a new launch, as team selection reads it.
    ChallengeSaveData::destroyChallengeSaveData();
    // Dropping the singleton makes the next call read the stored data, so this proves that the
    // claim was written out and not only held in memory. Of the locked countries 11 to 15, 14
    // alone is gone.
    EXPECT_EQ((std::vector<int>{11, 12, 13, 15}), save()->getNotOpenCountry());
}

TEST_F(ChallengeScreens, DetailListsTheRequirementsAndIgnoresPressesWhileLeaving) {
    ChallengeManager::getChallengeManager()->setChallengeIndex(1);
    ChallengeDetail* detail = show(ChallengeDetail::create());
    eng::Node* layout = root(detail);
    eng::Node* list = screen::find(layout, {1005, 2001});
    ASSERT_NE(nullptr, list);
    std::vector<std::string> lines;
    // Takes the texts in child order, without the heading (3001) and the empty labels, so that the
    // order of the lines is compared with the table too.
    for (eng::Node* c : list->getChildren())
        if (auto* t = dynamic_cast<eng::ui::Text*>(c); t && c->getTag() != 3001 && !t->getString().empty())
            lines.push_back(t->getString());
    EXPECT_EQ(GetChallengeTable().at(1).infoLines, lines);
    EXPECT_EQ("BE CAREFUL", text(layout, {1004, 2001, 3001}));
    EXPECT_EQ("REQUIREMENTS", text(layout, {1005, 2001, 3001}));
    EXPECT_FALSE(shown(layout, {1003, 2001}));
    press(layout, {1003, 2002});
    EXPECT_TRUE(detail->getisBusy());
    press(layout, {1001, 2001});  // ignored: Play is on its way
    run(2.0f);
    // The mode shows that the first press won: Play went through to its end although another
    // button was tapped on the way.
    EXPECT_EQ(GAME_MODE_CHALLENGE, ShopSys::getShopSys()->getGameMode());
}

TEST_F(ChallengeScreens, JudgingEachRow) {
    // index is the position in the table, out the balls out of bounds, goals the opponent's goals,
    // and time what is left on the clock, so 0 means it ran out. The length of rowsPassed is also
    // the number of rows that must be shown, three or four.
    struct Case {
        int index, out, goals;
        float time;
        bool won;
        std::vector<bool> rowsPassed;  // the shown rows in order
        bool success;
    };
    const Case cases[] = {
        {0, 2, 4, 10, true, {true, true, true}, true},          // less than 3 out
        {0, 3, 0, 10, true, {false, true, true}, false},        // three out breaks "less than 3"
        {1, 3, 2, 5, true, {true, true, true, true}, true},     // "Be careful" won
        {1, 2, 2, 5, true, {false, true, true, true}, false},   // needs more than two out
        {1, 3, 4, 5, true, {true, false, true, true}, false},   // 1 , 2 or 3 opponent goals
        {2, 0, 0, 30, true, {false, true, true}, false},        // 5:0 under "Opponent goals: 1"
        {2, 0, 1, 0, true, {true, false, true}, false},         // time ran out
        {3, 0, 2, 1, false, {true, true, false}, false},        // not five goals
        {4, 2, 2, 60, true, {false, true, true, true}, false},  // less than 2 out
        {4, 1, 2, 60, true, {true, true, true, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " out " + std::to_string(c.out) + " goals " +
                     std::to_string(c.goals));
        ChallengeManager::getChallengeManager()->setChallengeIndex(c.index);
        const int id = GetChallengeTable().at(c.index).id;
        // The entry is set anew so that there is something to remove, and the award list is
        // emptied so that an id found there afterwards comes from this case and not from an
        // earlier win.
        save()->setEntryIndex({id});
        save()->setAwardIndex({});
        ChallengeOver* over = ChallengeOver::create();
        ASSERT_NE(nullptr, over);
        eng::Node* layout = root(over);
        over->setData(c.out, c.goals, c.time, c.won);
        EXPECT_EQ(c.success, over->getisAllPassed());
        // All four places are looked at, not just the used ones: a challenge with three rows must
        // hide the fourth.
        for (size_t r = 0; r < 4; ++r) {
            auto* t = screen::findAs<eng::ui::Text>(layout, {1002 + int(r), 2001, 3001});
            ASSERT_NE(nullptr, t);
            EXPECT_EQ(r < c.rowsPassed.size(), shown(layout, {1002 + int(r)})) << r;
            if (r < c.rowsPassed.size()) {
                // A failed row is told by its colour alone: red 255 with green 0. Another colour
                // counts as passed, so a new colour for failed rows must be matched here.
                EXPECT_EQ(c.rowsPassed[r], t->getTextColor().r != 255 || t->getTextColor().g != 0) << r;
            }
        }
        // The entry is used up by a loss as well as by a win; only the award depends on success.
        EXPECT_TRUE(save()->getEntryIndex().empty());
        EXPECT_EQ(c.success, ChallengeManager::checkData(save()->getAwardIndex(), id));
        // The default is true, so a missing key would fail: the flag must really have been stored
        // as false.
        EXPECT_FALSE(UserFileData::GetInstance()->GetBoolForKey("ChallengeIsStartGame", true));
    }
    // A replay of a claimed challenge, won: only the entry goes.
    ChallengeManager::getChallengeManager()->setChallengeIndex(0);
    save()->setEntryIndex({1});
    save()->setAwardIndex({});
    save()->setGotAwardIndex({1});
    ChallengeOver::setChallengeEnd(true);
    EXPECT_TRUE(save()->getEntryIndex().empty());
    EXPECT_TRUE(save()->getAwardIndex().empty());
}

// The OK comes while the scene has no result layer yet. The panel has to remember it, stay on, and
// hand over when a layer with tag 1 turns up, so the result is added late and on purpose under
// that tag.
TEST_F(ChallengeScreens, OkTappedBeforeTheResultLayerActsWhenItArrives) {
    ChallengeManager::getChallengeManager()->setChallengeIndex(0);
    ChallengeOver* over = ChallengeOver::create();
    over->setData(0, 0, 10, true);
    show(over);
    over->callBackOK();
    over->callBackOK();  // once only
    run(1.0f);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    EXPECT_EQ(over, scene->getChildByTag(1000));    // nothing to hand over to yet
    GameEndScene* result = GameEndScene::create();  // the result layer arrives
    result->setGameMode(GAME_MODE_CHALLENGE);
    scene->addChild(result, 5, 1);
    run(1.5f);
    eng::Node* toList = findByTags({1, GameEndScene::TAG_BUTTONS, GameEndScene::TAG_CHALLENGE});
    ASSERT_NE(nullptr, toList);
    EXPECT_TRUE(toList->isVisible()) << "the result screen's way back to the challenges";
    // The closed result offers nothing any more: its OK neither shows, nor takes a touch or the focus.
    auto* ok = dynamic_cast<eng::ui::Widget*>(over->findDescendantByTag(2001));
    ASSERT_NE(nullptr, ok);
    // Asked at the button's own press point, so a refusal cannot come from missing the button. The
    // focus list is a second way to reach it and is checked apart from touch.
    EXPECT_FALSE(ok->canTakeTouchAt(eng::ui::getPressPoint(ok)));
    const std::vector<eng::ui::Widget*> reachable = eng::ui::getFocusableWidgets();
    EXPECT_EQ(reachable.end(), std::find(reachable.begin(), reachable.end(), ok));
    auto* verdict = dynamic_cast<eng::ui::Text*>(
        findByTags({1, 1, GameEndScene::TAG_BANNER, GameEndScene::TAG_HEADLINE}));
    ASSERT_NE(nullptr, verdict) << "the banner tells the challenge's verdict";
    EXPECT_EQ("CHALLENGE PASSED!", verdict->getString());
    eng::Node* burst = verdict->getParent()->getChildByTag(GameEndScene::TAG_BANNER_IMAGE);
    ASSERT_NE(nullptr, burst);
    // Both boxes are in the coordinates of the same parent, as the burst was looked up through the
    // verdict's parent, so their edges compare without conversion.
    const eng::Rect words = verdict->getBoundingBox(), picture = burst->getBoundingBox();
    EXPECT_GT(words.getMinX(), picture.getMinX()) << "the long verdict stays on its burst";
    EXPECT_LT(words.getMaxX(), picture.getMaxX());
    // From here to the end of the test this variable hides the fixture's root() helper.
    auto* root = dynamic_cast<CustomEndNode*>(result->getChildByTag(1));
    ASSERT_NE(nullptr, root);
    root->OnChallengeTouch(toList, eng::ui::TouchEventType::ENDED);
    run(0.5f);
    EXPECT_NE(nullptr, dynamic_cast<ChooseChallenge*>(runningLayer()));
}

// The main menu judges a challenge left without a result; a damaged saved index records nothing.
TEST_F(ChallengeScreens, AbandonedChallengeIsLostAndADamagedIndexIsHarmless) {
    UserFileData* user = UserFileData::GetInstance();
    save()->setEntryIndex({2, 4});
    // One index past the end of the table and one before its start. Neither may touch the entries,
    // but the started flag is cleared all the same, so the same match is not judged again later.
    for (int index : {99, -1}) {
        user->SetBoolForKey("ChallengeIsStartGame", true, true);
        ChallengeManager::getChallengeManager()->setChallengeIndex(index);
        ChallengeOver::setChallengeEnd(false);
        EXPECT_EQ((std::vector<int>{2, 4}), save()->getEntryIndex());
        EXPECT_FALSE(user->GetBoolForKey("ChallengeIsStartGame", true));
    }
    ChallengeManager::getChallengeManager()->setChallengeIndex(2);  // id 4
    ChallengeOver::setChallengeEnd(false);
    // Position 2 is id 4, so 4 goes and 2 stays. Removing by position instead of id would leave 4
    // behind and fail here.
    EXPECT_EQ((std::vector<int>{2}), save()->getEntryIndex()) << "the fee is lost, the card open again";
    EXPECT_TRUE(save()->getAwardIndex().empty());
}

// The whole road for each challenge: pay, team selection, the match won within its rules, the
// result judged, the award claimed, and the country then free in team selection.
TEST_F(ChallengeScreens, EachChallengeIsPaidPlayedWonClaimedAndItsCountryChosen) {
    struct Road {
        int index, out, opponentGoals;  // counts that keep every rule of that challenge
    };
    // For example, position 1 asks for more than two balls out and one to three opponent goals, so
    // 3 and 2 keep it; position 4 asks for less than two out, so 0 does.
    const Road roads[] = {{0, 0, 4}, {1, 3, 2}, {2, 0, 1}, {3, 0, 0}, {4, 0, 2}};
    UserFileData* user = UserFileData::GetInstance();
    // These coins have to last for all five fees, as the test adds none on the way.
    user->SetIntForKey("GoalNum", 1000);
    user->SetBoolForKey("first_help", true, false);  // no help overlay over the match
    int balance = 1000;
    std::vector<int> unlocked;
    for (const Road& road : roads) {
        const ChallengeDataOnce& challenge = GetChallengeTable().at(road.index);
        const int country = challenge.award.countryId;
        SCOPED_TRACE(road.index);
        show(ChooseChallenge::create());
        eng::Node* layout = root(runningLayer());
        // Positions 3 and 4 are on the second page, and the remainder by three gives the card
        // there: position 4 is card 1, pressed at 1006.
        if (road.index >= 3) press(layout, {1011, 2001});  // the second page
        press(layout, {1005 + road.index % 3, 3001});
        ConfirmDialog* fee = ConfirmDialog::current();
        ASSERT_NE(nullptr, fee);
        // Here the dialog's own button is tapped, where the fee test calls answer() directly.
        tap(worldCentre(fee->findDescendantByTag(ConfirmDialog::TAG_YES)));
        run(1.0f);
        balance -= GetChallengeEntryFreeTable().at(road.index).entryFee;
        EXPECT_EQ(balance, coins());
        auto* detail = dynamic_cast<ChallengeDetail*>(runningLayer());
        ASSERT_NE(nullptr, detail);
        run(1.0f);
        press(root(detail), {1003, 2002});
        run(1.0f);
        auto* shop = dynamic_cast<ShopLayer*>(runningLayer());
        ASSERT_NE(nullptr, shop) << "Play leads to team selection";
        EXPECT_EQ(GAME_MODE_CHALLENGE, ShopSys::getShopSys()->getGameMode());
        run(1.2f);
        shop->callBackPlay(nullptr, eng::ui::TouchEventType::BEGAN);
        run(1.5f);
        EXPECT_TRUE(user->GetBoolForKey("ChallengeIsStartGame", false));
        // The flag and the position are stored while the match is on; they are what a challenge
        // left without a result is judged by afterwards.
        EXPECT_EQ(road.index, user->GetIntForKey("ChallengeNowGame", -1));

        GameScene* match = nullptr;
        // The match is found by its type, not by a tag, and the first one found is kept.
        for (eng::Node* c : eng::Director::getInstance()->getRunningScene()->getChildren())
            if (!match) match = dynamic_cast<GameScene*>(c);
        ASSERT_NE(nullptr, match);
        ASSERT_NE(nullptr, match->GetChallengeData());
        EXPECT_EQ(challenge.id, match->GetChallengeData()->id);
        // The opponent is the very country that the challenge gives as its prize.
        EXPECT_EQ(MyTeam(challenge.award.skinIndex, challenge.award.skinIndex, country),
                  ShopSys::getShopSys()->getTeamData(2))
            << "the challenge's opponent";
        // The end state is set directly instead of being played out. Red is the opponent and blue
        // the player, who has the five goals needed, with 10 left on the clock. All of it must be
        // in place before EndMatch(), which judges it.
        match->setOutOfBound(road.out);
        match->setScoreRed(road.opponentGoals);
        match->setScoreBlue(5);
        match->setGameTime(10);
        match->EndMatch();
        // Saved at once: the banner and panel that follow take seconds, and a quit meanwhile
        // must not turn the win into a loss.
        EXPECT_TRUE(ChallengeManager::checkData(save()->getAwardIndex(), challenge.id));
        EXPECT_FALSE(user->GetBoolForKey("ChallengeIsStartGame", true));
        run(1.5f);  // the full-time banner, then the result panel
        ChallengeOver* over = nullptr;
        for (eng::Node* c : eng::Director::getInstance()->getRunningScene()->getChildren())
            if (!over) over = dynamic_cast<ChallengeOver*>(c);
        ASSERT_NE(nullptr, over);
        EXPECT_TRUE(over->getisAllPassed());
        EXPECT_TRUE(ChallengeManager::checkData(save()->getAwardIndex(), challenge.id));
        const MySdkTool::Call* mission =
            MySdkTool::getMySdkTool()->findLastCall("myGameAnalyticsMissionComplete");
        ASSERT_NE(nullptr, mission);
        // The event carries the position, not the id: for the third challenge it is 2, although
        // its id is 4.
        EXPECT_EQ((std::vector<std::string>{"Challenge_ID:" + std::to_string(road.index)}), mission->args);
        EXPECT_FALSE(user->GetBoolForKey("ChallengeIsStartGame", true));
        over->callBackOK();
        run(3.0f);  // the coin layer passes through to the result layer, whose buttons come up
        eng::Node* toList = findByTags({1, GameEndScene::TAG_BUTTONS, GameEndScene::TAG_CHALLENGE});
        ASSERT_NE(nullptr, toList) << "a way forward after the result";
        auto* result =
            dynamic_cast<GameEndScene*>(eng::Director::getInstance()->getRunningScene()->getChildByTag(1));
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(TEAM_NONE, result->getWinTeamType()) << "the panel tells a challenge's outcome, no banner";
        tap(worldCentre(toList));
        run(1.0f);
        auto* list = dynamic_cast<ChooseChallenge*>(runningLayer());
        ASSERT_NE(nullptr, list) << "the result screen's challenge button leads to the list";
        // Whole-number division drops the remainder: position 4 gives 4 / 3 * 3 = 3, position 2
        // gives 0.
        EXPECT_EQ(road.index / 3 * 3, list->getPageStart()) << "the list opens on the prize to claim";
        EXPECT_EQ("reward", text(root(list), {1002 + road.index % 3, 2001, 3001}));
        eng::Node* ribbon = findByTags({1000, 1002 + road.index % 3, 2001, 3000});
        ASSERT_NE(nullptr, ribbon);
        EXPECT_GT(eng::Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(ribbon),
                  0u)
            << "its ribbon beats";

        list->chooseChallenge(road.index);  // free: won and not claimed
        run(1.0f);
        // Same balance as right after the fee: neither the won match nor entering again has moved
        // the coins.
        EXPECT_EQ(balance, coins());
        detail = dynamic_cast<ChallengeDetail*>(runningLayer());
        ASSERT_NE(nullptr, detail);
        run(1.0f);
        press(root(detail), {1003, 2001});
        EXPECT_TRUE(ChallengeManager::checkData(save()->getGotAwardIndex(), challenge.id));
        unlocked.push_back(country);

        // The locks are looked at in one-player mode, to show that the country is free outside the
        // challenge as well.
        ShopSys::getShopSys()->setGameMode(GAME_MODE_ONE_PLAYER);
        shop = dynamic_cast<ShopLayer*>(ShopSys::getShopSys()->getShopLayer());
        ASSERT_NE(nullptr, shop);
        auto* flags = dynamic_cast<eng::ui::ListView*>(shop->findByTags(
            {ShopLayer::Tag::TAG_COUNTRY_PANEL, ShopLayer::Tag::TAG_INNER, ShopLayer::Tag::TAG_FLAG_LIST}));
        ASSERT_NE(nullptr, flags);
        // An item's place in the list is its country number, and the locked ones start at 11.
        // Countries won in earlier rounds must still be open and the others still carry the badge,
        // so each round checks both sides.
        for (int c = 11; c < COUNTRY_COUNT; ++c) {
            const bool open = ChallengeManager::checkData(unlocked, c);
            EXPECT_EQ(!open, flags->getItems()[size_t(c)]->getChildByTag(ShopLayer::Tag::TAG_LOCKED_BADGE) !=
                                 nullptr)
                << c;
        }
    }
    // Five locked countries and five wins leave none, so no two challenges give the same country.
    EXPECT_TRUE(save()->getNotOpenCountry().empty());
}

}  // namespace
