// The tournament screens on the real layouts: the tier list's fees, labels, locks and resumes, the
// bracket's games (shown as pairings; the computer's decided at random, the person's waiting for
// Play), the prizes and unlocks by place and tier, the prize flight, and restarts in the middle.
#include <set>

#include "TournamentManager.h"
#include "TournamentSaveData.h"
#include "View/ChooseTournament.h"
#include "View/ConfirmDialog.h"
#include "View/GameScene.h"
#include "View/Mall.h"
#include "View/NotOpen.h"
#include "View/ShopLayer.h"
#include "View/TournamentLayout.h"
#include "View/TournamentTeam.h"
#include "game/PersistTestSupport.h"
#include "game/RulesTestSupport.h"

namespace {

namespace tl = tournament_layout;
using Tiers = std::vector<std::vector<int>>;
constexpr int P = 5;  // the person's country

class TournamentScreens : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
    }

    static UserFileData* user() { return UserFileData::GetInstance(); }
    static TournamentManager* manager() { return TournamentManager::getTournamentMananger(); }
    static Tiers bracket() {
        return TournamentSaveData::getTournamentSaveData()->getTournamentTeamsData().getTeamsData();
    }
    static int coins() { return user()->GetIntForKey(KEY_GOLD_NUM, 0); }
    // A tournament of `tier` under way for the person, as a paid entry and a chosen country leave it.
    static void startTournament(TournamentMode tier, const Tiers& tiers, int game = 0) {
        user()->SetIntForKey(KEY_TOURNAMENT_NOW_GAME, tier);
        user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, P);
        user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_TIER, game);
        TournamentTeamsData data;
        data.setTeamsData(tiers);
        TournamentSaveData::getTournamentSaveData()->saveTournamentTeamsData(data);
        manager()->settournamentMode(tier);
        manager()->setgameIndex(game);
        manager()->resetTournamentGameData(false);
        ShopSys::getShopSys()->setGameMode(GAME_MODE_TOURNAMENT);
    }
    // Runs a new scene holding `layer`, as the screens change scenes (it runs from the next frame).
    void show(eng::Layer* layer) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer, 1000, 1000);
        eng::Director::getInstance()->runWithScene(scene);
        step(1);
    }
    template <class T>
    static T* running() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<T*>(scene->getChildByTag(1000)) : nullptr;
    }
    static bool shown(const eng::Node* node) {
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return node == nullptr;
    }
    static eng::Node* at(eng::Node* layer, std::initializer_list<int> tags) {
        eng::Node* n = layer->getChildren().empty() ? nullptr : layer;
        for (int tag : tags) n = n ? n->findDescendantByTag(tag) : nullptr;
        return n;
    }
    static eng::Node* playButton(TournamentTeam* t) { return at(t, {tl::BUTTONS, tl::PLAY_BUTTON}); }
    static eng::Node* prizeButton(TournamentTeam* t) { return at(t, {tl::BUTTONS, tl::PRIZE_BUTTON}); }
    // Where a node is drawn, in world space.
    static eng::Rect worldBox(const eng::Node* n) {
        const eng::Rect box = n->getBoundingBox();
        const eng::Node* parent = n->getParent();
        const eng::Vec2 a = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
        const eng::Vec2 b =
            parent ? parent->convertToWorldSpace(box.origin + eng::Vec2(box.size.width, box.size.height))
                   : box.origin + eng::Vec2(box.size.width, box.size.height);
        return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    // Runs frames until `done` holds or `seconds` have passed; whether it holds.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            if (done()) return true;
            step(1);
        }
        return done();
    }
    void tapNode(eng::Node* node) {
        ASSERT_NE(nullptr, node);
        ASSERT_TRUE(shown(node));
        tap(worldCentre(node));
        step(1);
    }
    // The bracket after the person's match: the game recorded, the bracket shown again.
    TournamentTeam* afterMatch(bool won) {
        manager()->endOneGame(won);
        show(TournamentTeam::createResumed());
        return running<TournamentTeam>();
    }
    bool audioPlayed(const std::string& file) const {
        for (const auto& c : audio()->getCalls())
            if (c.name == "playEffect" && c.file.find(file) != std::string::npos) return true;
        return false;
    }
};

// A decided bracket of `teams` entrants in which the person went as far as `personTier`.
Tiers decided(int teams, int personTier) {
    Tiers tiers;
    int country = 0;
    for (int t = 0; (teams >> t) >= 1; ++t) {
        std::vector<int> tier;
        for (int i = 0; i < (teams >> t); ++i) {
            if (country == P) ++country;
            tier.push_back((teams >> t) == 1 ? country++ : i % 2 == 0 ? -1 : country++);
        }
        if (t == personTier) tier[tier.size() == 1 ? 0 : 1] = P;
        tiers.push_back(tier);
    }
    return tiers;
}

}  // namespace

TEST_F(TournamentScreens, AJuniorCupIsPlayedToTheTitleAndPaid) {
    startTournament(TOURNAMENT_JUNIOR, {});
    user()->SetIntForKey(KEY_GOLD_NUM, 40);
    show(TournamentTeam::create());
    TournamentTeam* screen = running<TournamentTeam>();
    ASSERT_NE(nullptr, screen);

    // A new bracket: four countries, the person's among them, drawn and saved at once.
    ASSERT_EQ(1u, bracket().size());
    const std::vector<int> entrants = bracket()[0];
    EXPECT_EQ(4u, std::set<int>(entrants.begin(), entrants.end()).size());
    ASSERT_EQ(1, std::count(entrants.begin(), entrants.end(), P));
    const int personAt = int(std::find(entrants.begin(), entrants.end(), P) - entrants.begin());
    const int opponent = entrants[size_t(personAt ^ 1)];
    for (int i = 0; i < 4; ++i) EXPECT_NE(nullptr, at(screen, {tl::iconTag(0, i)})) << "flag " << i;
    EXPECT_EQ("runner-up: 100", dynamic_cast<eng::ui::Text*>(at(screen, {tl::PRIZE_LABEL}))->getString());
    EXPECT_EQ("champion: 260", dynamic_cast<eng::ui::Text*>(at(screen, {tl::PRIZE_LABEL + 1}))->getString());

    ASSERT_TRUE(runUntil([&] { return shown(playButton(screen)); }, 8));
    EXPECT_EQ(P, screen->getplayerId());
    EXPECT_EQ(opponent, screen->getopponentId());
    // The other semi-final is decided before the person's when it comes first, and waits otherwise.
    EXPECT_EQ(personAt >= 2 ? 2u : 1u, bracket().size());

    tapNode(playButton(screen));
    step(1);
    auto* match = dynamic_cast<GameScene*>(
        eng::Director::getInstance()->getRunningScene()->getChildByTag(GameScene::TAG_MATCH_LAYER));
    ASSERT_NE(nullptr, match);
    EXPECT_EQ(GAME_MODE_TOURNAMENT, match->getGameMode());
    // The first junior game: a small goal to defend, a large one to attack.
    EXPECT_EQ(2, RulesTestAccess::goalSizeRight(match));
    EXPECT_EQ(0, RulesTestAccess::goalSizeLeft(match));
    EXPECT_EQ(GAME_MODE_TOURNAMENT, ShopSys::getShopSys()->getGameMode());
    EXPECT_EQ(opponent, ShopSys::getShopSys()->getTeamData(2).countryId);
    EXPECT_TRUE(user()->GetBoolForKey(KEY_TOURNAMENT_IS_START_GAME));

    // Won: the person's flag stands in the final, the other semi-final is played first.
    screen = afterMatch(true);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(runUntil([&] { return shown(playButton(screen)); }, 8));
    EXPECT_EQ(-1, bracket()[0][size_t(personAt)]);
    EXPECT_EQ(P, bracket()[1][size_t(personAt / 2)]);
    EXPECT_EQ(1, manager()->getgameIndex());
    tapNode(playButton(screen));

    // Won the final: the prize is the champion's and the senior tier opens.
    screen = afterMatch(true);
    ASSERT_TRUE(runUntil([&] { return shown(prizeButton(screen)); }, 8));
    EXPECT_FALSE(shown(playButton(screen)));
    EXPECT_EQ((std::vector<int>{P}), bracket()[2]);
    EXPECT_EQ(260, screen->getaward());
    EXPECT_EQ("CLAIM 260       ", dynamic_cast<eng::ui::Button*>(prizeButton(screen))->getTitleText());
    auto* champion = dynamic_cast<eng::ui::Text*>(screen->getChildByTag(78));
    ASSERT_NE(nullptr, champion) << "the champion's moment";
    EXPECT_EQ("CHAMPIONS!", champion->getString());
    // Grown to its size, it covers neither a flag's place (the champion's own included) nor the
    // claim button, and stays on the screen.
    run(1.0f);
    const eng::Rect title = worldBox(champion);
    EXPECT_FALSE(title.intersectsRect(worldBox(prizeButton(screen))));
    for (int tier = 0; tier < 3; ++tier) {
        for (int i = 0; i < (4 >> tier); ++i) {
            eng::Node* slot = at(screen, {tl::slotTag(tier, i)});
            ASSERT_NE(nullptr, slot) << "tier " << tier << " place " << i;
            EXPECT_FALSE(title.intersectsRect(worldBox(slot))) << "tier " << tier << " place " << i;
        }
    }
    const eng::Vec2 origin = eng::Director::getInstance()->getVisibleOrigin();
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const eng::Rect screenBox(origin.x, origin.y, visible.width, visible.height);
    EXPECT_TRUE(screenBox.containsPoint(title.origin));
    EXPECT_TRUE(screenBox.containsPoint(title.origin + eng::Vec2(title.size.width, title.size.height)));
    EXPECT_TRUE(user()->GetBoolForKey(KEY_TOURNAMENT_MEDIUM_OPEN));
    EXPECT_FALSE(user()->GetBoolForKey(KEY_TOURNAMENT_SENIOR_OPEN));

    // The prize is credited before the bracket is closed: quitting in the flight keeps both.
    tapNode(prizeButton(screen));
    EXPECT_FALSE(shown(prizeButton(screen)));
    EXPECT_EQ(300, coins());
    step(10);
    resetGame();  // the app is killed during the coin flight
    EXPECT_EQ(300, coins());
    EXPECT_TRUE(bracket().empty());
    EXPECT_EQ(-1, user()->GetIntForKey(KEY_TOURNAMENT_NOW_GAME, 0));
    EXPECT_EQ(-1, user()->GetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, 0));
    EXPECT_EQ("", persist::readFile(writablePath() + "tournament.dat"));
}

TEST_F(TournamentScreens, PrizesAndUnlocksFollowThePlaceReached) {
    const struct {
        TournamentMode tier;
        int personTier;
        int award;
        bool seniorOpens, superOpens;
    } cases[] = {
        {TOURNAMENT_JUNIOR, 0, 10, false, false},  {TOURNAMENT_JUNIOR, 1, 100, false, false},
        {TOURNAMENT_JUNIOR, 2, 260, true, false},  {TOURNAMENT_SENIOR, 0, 10, false, false},
        {TOURNAMENT_SENIOR, 1, 200, false, false}, {TOURNAMENT_SENIOR, 2, 400, false, false},
        {TOURNAMENT_SENIOR, 3, 650, false, true},  {TOURNAMENT_SUPER, 1, 300, false, false},
        {TOURNAMENT_SUPER, 2, 600, false, false},  {TOURNAMENT_SUPER, 3, 1000, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tier) + " reached tier " + std::to_string(c.personTier));
        user()->SetBoolForKey(KEY_TOURNAMENT_MEDIUM_OPEN, false);
        user()->SetBoolForKey(KEY_TOURNAMENT_SENIOR_OPEN, false);
        startTournament(c.tier, decided(c.tier == TOURNAMENT_JUNIOR ? 4 : 8, c.personTier));
        show(TournamentTeam::create());
        TournamentTeam* screen = running<TournamentTeam>();
        ASSERT_NE(nullptr, screen);
        ASSERT_TRUE(runUntil([&] { return shown(prizeButton(screen)); }, 3));
        EXPECT_EQ(c.award, screen->getaward());
        EXPECT_EQ(c.seniorOpens, user()->GetBoolForKey(KEY_TOURNAMENT_MEDIUM_OPEN));
        EXPECT_EQ(c.superOpens, user()->GetBoolForKey(KEY_TOURNAMENT_SENIOR_OPEN));
    }
}

TEST_F(TournamentScreens, AfterALossTheRestIsDrawnGameByGame) {
    startTournament(TOURNAMENT_JUNIOR, {{7, 12, -1, P}, {-1, 4}}, 1);
    show(TournamentTeam::create());
    TournamentTeam* screen = running<TournamentTeam>();
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(runUntil([&] { return bracket().size() == 2 && bracket()[1][0] >= 0; }, 4));
    const int finalist = bracket()[1][0];
    EXPECT_TRUE(finalist == 7 || finalist == 12);
    EXPECT_EQ(-1, bracket()[0][finalist == 7 ? 0 : 1]);
    EXPECT_FALSE(shown(prizeButton(screen)));
    // The final follows 2.3 s after the semi-final began, and it is not the person's.
    run(0.3f);
    EXPECT_EQ(2u, bracket().size());
    ASSERT_TRUE(runUntil([&] { return bracket().size() == 3; }, 3));
    const int champion = bracket()[2][0];
    EXPECT_TRUE(champion == finalist || champion == 4);
    EXPECT_FALSE(shown(playButton(screen)));
    ASSERT_TRUE(runUntil([&] { return shown(prizeButton(screen)); }, 1));
    EXPECT_EQ(10, screen->getaward());
}

// A game to be played shows its pairing: both flags on their own slots with a VS between them.
// The computer's game is then decided and its winner goes up; the person's stays on show, without
// a flag vanishing, until Play.
TEST_F(TournamentScreens, AGameToBePlayedShowsBothFlagsWithAVersus) {
    startTournament(TOURNAMENT_JUNIOR, {{7, 12, 4, P}});
    show(TournamentTeam::create());
    TournamentTeam* screen = running<TournamentTeam>();
    ASSERT_NE(nullptr, screen);
    auto flag = [&](int tier, int position) { return at(screen, {tl::iconTag(tier, position)}); };
    auto slotAt = [&](int tier, int position) {
        return at(screen, {tl::slotTag(tier, position)})->getPosition();
    };
    auto versus = [&](int game) {
        return dynamic_cast<eng::ui::Text*>(at(screen, {tl::versusTag(0, game)}));
    };
    auto pairingShown = [&](int game) {
        eng::ui::Text* vs = versus(game);
        eng::Node *a = flag(0, 2 * game), *b = flag(0, 2 * game + 1);
        return vs && a && b && shown(vs) && shown(a) && shown(b) && vs->getString() == "VS" &&
               a->getPosition() == slotAt(0, 2 * game) && b->getPosition() == slotAt(0, 2 * game + 1) &&
               vs->getPosition() == (slotAt(0, 2 * game) + slotAt(0, 2 * game + 1)) * 0.5f;
    };

    // The computer's semi-final: its pairing, then the winner on the final's slot, the loser greyed.
    ASSERT_TRUE(runUntil([&] { return pairingShown(0); }, 2));
    ASSERT_TRUE(runUntil([&] { return bracket().size() == 2 && bracket()[1][0] >= 0; }, 3));
    EXPECT_EQ(nullptr, versus(0));
    const int winnerAt = bracket()[0][0] < 0 ? 0 : 1;
    eng::Node* loser = flag(0, 1 - winnerAt);
    ASSERT_NE(nullptr, loser);
    EXPECT_EQ(slotAt(0, 1 - winnerAt), loser->getPosition());
    EXPECT_NE(255, loser->getColor().r);
    ASSERT_TRUE(runUntil([&] { return flag(1, 0) && flag(1, 0)->getPosition() == slotAt(1, 0); }, 1.5f));
    EXPECT_TRUE(shown(flag(1, 0)));

    // The person's semi-final waits for Play with its pairing on show, frame after frame.
    ASSERT_TRUE(runUntil([&] { return shown(playButton(screen)); }, 4));
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_TRUE(pairingShown(1)) << "frame " << frame;
        step(1);
    }
    EXPECT_EQ(2u, bracket().size());
    EXPECT_EQ(P, bracket()[0][3]);
}

TEST_F(TournamentScreens, AGameWithoutItsFlagsIsStillDecided) {
    startTournament(TOURNAMENT_JUNIOR, {{7, 12, 4, P}});
    show(TournamentTeam::create());
    TournamentTeam* screen = running<TournamentTeam>();
    ASSERT_NE(nullptr, screen);
    at(screen, {tl::iconTag(0, 0)})->removeFromParent();
    ASSERT_TRUE(runUntil([&] { return shown(playButton(screen)); }, 6));
    ASSERT_EQ(2u, bracket().size());
    EXPECT_TRUE(bracket()[1][0] == 7 || bracket()[1][0] == 12);
    EXPECT_TRUE(logContains("decided unseen"));
}

// Each tier card says which of its two numbers is the prize and which the fee: a label before
// each, on its row, clear of it, inside the card.
TEST_F(TournamentScreens, TheTierCardsLabelThePrizeAndTheFee) {
    show(ChooseTournament::create());
    run(0.8f);
    ChooseTournament* screen = running<ChooseTournament>();
    ASSERT_NE(nullptr, screen);
    auto box = [](const eng::Node* n) {
        const eng::Rect r = n->getBoundingBox();
        const eng::Vec2 a = n->getParent()->convertToWorldSpace(r.origin),
                        b = n->getParent()->convertToWorldSpace(r.origin +
                                                                eng::Vec2(r.size.width, r.size.height));
        return eng::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    };
    struct Row {
        int label, number;
        const char* word;
    };
    for (int tier = 0; tier < TOURNAMENT_TIER_COUNT; ++tier) {
        SCOPED_TRACE(tier);
        const TournamentEntryFreeDataOnce& data = tournamentCard(TournamentMode(tier));
        const eng::Rect card = box(at(screen, {1005 + tier, 3001}));
        for (const Row& row : {Row{3006, 3004, "PRIZE"}, Row{3007, 3005, "FEE"}}) {
            auto* label = dynamic_cast<eng::ui::Text*>(at(screen, {1002 + tier, 2001, row.label}));
            auto* number = dynamic_cast<eng::ui::Text*>(at(screen, {1002 + tier, 2001, row.number}));
            ASSERT_TRUE(label && number);
            EXPECT_EQ(row.word, label->getString());
            EXPECT_EQ(std::to_string(row.number == 3004 ? data.prizes.back() : data.entryFee),
                      number->getString());
            EXPECT_TRUE(shown(label));
            const eng::Rect l = box(label), n = box(number);
            ASSERT_GT(l.size.width, 0);
            ASSERT_GT(n.size.width, 0);
            EXPECT_LT(l.getMaxX(), n.getMinX()) << row.word << " stands before its number, clear of it";
            EXPECT_GT(l.getMidY(), n.getMinY()) << row.word;
            EXPECT_LT(l.getMidY(), n.getMaxY()) << row.word;
            for (const eng::Rect& r : {l, n}) {
                EXPECT_GE(r.getMinX(), card.getMinX());
                EXPECT_LE(r.getMaxX(), card.getMaxX());
                EXPECT_GE(r.getMinY(), card.getMinY());
                EXPECT_LE(r.getMaxY(), card.getMaxY());
            }
        }
    }
}

// The locked popup's message stands between its title and its button, clear of both, however
// long: a long one is written smaller.
TEST_F(TournamentScreens, TheLockedPopupsMessageStandsClearOfItsTitleAndButton) {
    struct Case {
        std::string text;
        float fontSize;
        bool smaller;
    };
    const std::vector<Case> cases = {
        {TOURNAMENT_LOCKED_SENIOR, 40, true},
        {TOURNAMENT_LOCKED_SUPER, 40, true},
        {"Win challenge 3 to play with it", 32, false},
        {"A message far too long for the card: it goes on and on, line after line, well past the room "
         "there is between the title and the button, and still it goes on",
         40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        show(ChooseTournament::create());
        NotOpen* popup = NotOpen::showOn(eng::Director::getInstance()->getRunningScene(), c.text, c.fontSize);
        ASSERT_NE(nullptr, popup);
        run(1.0f);  // opened
        eng::Node* card = at(popup, {154});
        auto* label = dynamic_cast<eng::ui::Text*>(at(popup, {154, 156}));
        eng::Node* button = at(popup, {154, 1001});
        ASSERT_TRUE(card && label && button);
        EXPECT_EQ(c.text, label->getString());
        EXPECT_EQ(c.smaller, label->getFontSize() < c.fontSize) << label->getFontSize();
        const eng::Rect text = label->getBoundingBox(), ok = button->getBoundingBox();
        const eng::Size size = card->getContentSize();
        EXPECT_GE(text.getMinY(), ok.getMaxY() + 12) << "clear of the button";
        EXPECT_LE(text.getMaxY(), size.height - 100) << "clear of the title";
        EXPECT_GE(text.getMinX(), 0);
        EXPECT_LE(text.getMaxX(), size.width);
    }
}

TEST_F(TournamentScreens, TheTierListChargesLocksAndResumes) {
    auto list = [&] {
        show(ChooseTournament::create());
        run(0.8f);  // the entry frames
        return running<ChooseTournament>();
    };
    auto card = [](ChooseTournament* s, int tier) { return at(s, {1005 + tier, 3001}); };

    // Locked: the popup says why, and nothing else happens.
    user()->SetIntForKey(KEY_GOLD_NUM, 1000);
    ChooseTournament* screen = list();
    ASSERT_NE(nullptr, screen);
    tapNode(card(screen, TOURNAMENT_SENIOR));
    auto* popup =
        dynamic_cast<NotOpen*>(eng::Director::getInstance()->getRunningScene()->getChildByTag(NotOpen::TAG));
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(TOURNAMENT_LOCKED_SENIOR, dynamic_cast<eng::ui::Text*>(at(popup, {154, 156}))->getString());
    EXPECT_EQ(1000, coins());
    run(1.0f);
    tapNode(at(popup, {154, 1001}));
    EXPECT_EQ(nullptr, eng::Director::getInstance()->getRunningScene()->getChildByTag(NotOpen::TAG));
    EXPECT_FALSE(screen->getisBusy());

    // Too few coins: the refusal sound and the coin shop, nothing charged.
    user()->SetIntForKey(KEY_GOLD_NUM, 60);
    screen = list();
    tapNode(card(screen, TOURNAMENT_JUNIOR));
    EXPECT_TRUE(audioPlayed("nogoal"));
    ConfirmDialog* question = ConfirmDialog::current();
    ASSERT_NE(nullptr, question);
    EXPECT_EQ("The junior cup costs 100 coins.\nYou have 60: 40 more needed.",
              question->getQuestion().detail);
    tapNode(question->findDescendantByTag(ConfirmDialog::TAG_YES));  // the coin shop
    EXPECT_NE(nullptr, eng::Director::getInstance()->getRunningScene()->getChildByTag(Mall::TAG));
    EXPECT_EQ(60, coins());
    EXPECT_FALSE(screen->getisBusy());

    // Paid: the fee goes, a new tournament is set up and the country is chosen next.
    startTournament(TOURNAMENT_SENIOR, {{1, 2, 3, 4, P, 6, 7, 8}});
    user()->SetBoolForKey(KEY_TOURNAMENT_MEDIUM_OPEN, true);
    user()->SetIntForKey(KEY_GOLD_NUM, 150);
    screen = list();
    sdk()->clearCalls();
    tapNode(card(screen, TOURNAMENT_JUNIOR));
    question = ConfirmDialog::current();
    ASSERT_NE(nullptr, question) << "the fee is asked for first";
    EXPECT_EQ("PAY 100 COINS?", question->getQuestion().title);
    EXPECT_EQ(150, coins());
    tapNode(question->findDescendantByTag(ConfirmDialog::TAG_YES));
    EXPECT_EQ(50, coins());
    // The fee and its tournament are on disk together at the tap: a quit during the closing
    // frames neither loses the fee nor lets the next tap charge it again.
    UserFileData::DestroyInstance();
    EXPECT_EQ(50, coins());
    EXPECT_EQ(TOURNAMENT_JUNIOR, TournamentManager::getSavedTier());
    tapNode(card(screen, TOURNAMENT_JUNIOR));  // ignored while leaving
    EXPECT_EQ(50, coins());
    const MySdkTool::Call* entry = sdk()->findLastCall("myGameAnalyticsEvent");
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("Tournament_Entry:Tournament_Entry_Level:Level_1", entry->args.at(0));
    run(0.6f);  // the closing frames
    EXPECT_NE(nullptr, running<ShopLayer>());
    EXPECT_TRUE(bracket().empty()) << "the senior bracket in progress was abandoned";
    EXPECT_EQ(0, user()->GetIntForKey(KEY_TOURNAMENT_NOW_GAME, -1));
    EXPECT_EQ(0, user()->GetIntForKey(KEY_TOURNAMENT_PLAYER_TIER, -1));
    EXPECT_EQ(-1, user()->GetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, 0));

    // In progress: the card says so, and choosing it again is free and shows the bracket.
    startTournament(TOURNAMENT_JUNIOR, {{7, 12, 4, P}});
    user()->SetIntForKey(KEY_GOLD_NUM, 0);
    screen = list();
    EXPECT_TRUE(shown(at(screen, {1002, 2001, 3010})));
    EXPECT_FALSE(shown(at(screen, {1003, 2001, 3010})));
    EXPECT_EQ("in match", dynamic_cast<eng::ui::Text*>(at(screen, {1002, 2001, 3011}))->getString());
    tapNode(card(screen, TOURNAMENT_JUNIOR));
    run(0.6f);
    ASSERT_NE(nullptr, running<TournamentTeam>());
    EXPECT_EQ(0, coins());
    EXPECT_EQ(P, ShopSys::getShopSys()->getTeamData(1).countryId);
    EXPECT_EQ((Tiers{{7, 12, 4, P}}), bracket());
}

TEST_F(TournamentScreens, ARestartInTheMiddleResumesTheSameBracket) {
    // The saved team wears bought skins; after a restart the bracket's match is played in them.
    ShopData* shopData = ShopData::getShopData();
    shopData->unlockFootRole(5);
    shopData->unlockGoalRole(7);
    shopData->saveP1Data(MyTeam(5, 7, P));
    startTournament(TOURNAMENT_SENIOR, {{1, 2, 3, 4, P, 6, 7, 8}});
    show(TournamentTeam::create());
    TournamentTeam* screen = running<TournamentTeam>();
    ASSERT_TRUE(runUntil([&] { return shown(playButton(screen)); }, 12));
    EXPECT_EQ(6, screen->getopponentId());
    const Tiers before = bracket();
    EXPECT_EQ(2u, before[1].size()) << "the first two quarter-finals were decided";
    tapNode(playButton(screen));
    resetGame();  // the app is killed during the match

    // The main menu counts the unfinished game as lost and shows the bracket again.
    ASSERT_TRUE(user()->GetBoolForKey(KEY_TOURNAMENT_IS_START_GAME));
    manager()->endOneGame(false);
    show(TournamentTeam::createResumed());
    screen = running<TournamentTeam>();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(TOURNAMENT_SENIOR, screen->gettier());
    Tiers expected = before;
    expected[0][5] = -1;
    expected[1].push_back(6);
    EXPECT_EQ(expected, bracket());
    EXPECT_NE(nullptr, at(screen, {tl::iconTag(1, 2)})) << "the winner's flag in the semi-finals";
    EXPECT_EQ(MyTeam(5, 7, P), ShopSys::getShopSys()->getTeamData(1)) << "the saved team, not the default";
}

TEST_F(TournamentScreens, ADamagedSavedTierOrCountryResumesAtTheTierList) {
    const struct {
        int tier, country;
    } cases[] = {{9, P}, {-1, P}, {TOURNAMENT_NONE, P}, {TOURNAMENT_JUNIOR, 16}, {TOURNAMENT_SENIOR, -1}};
    for (const auto& c : cases) {
        startTournament(TOURNAMENT_JUNIOR, {{7, 12, 4, P}});
        user()->SetIntForKey(KEY_TOURNAMENT_NOW_GAME, c.tier);
        user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, c.country);
        eng::Layer* layer = TournamentTeam::createResumed();
        EXPECT_NE(nullptr, dynamic_cast<ChooseTournament*>(layer)) << c.tier << " " << c.country;
        show(layer);
        run(0.8f);  // the tier list draws its cards without indexing a table by the damaged value
        EXPECT_NE(nullptr, running<ChooseTournament>());
    }
    // A manager left without a tier shows the junior bracket rather than indexing by it.
    startTournament(TOURNAMENT_JUNIOR, {{7, 12, 4, P}});
    manager()->settournamentMode(TOURNAMENT_NONE);
    TournamentTeam* bracketScreen = TournamentTeam::create();
    ASSERT_NE(nullptr, bracketScreen);
    EXPECT_EQ(TOURNAMENT_JUNIOR, bracketScreen->gettier());
}
