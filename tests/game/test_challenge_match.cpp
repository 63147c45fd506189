// A challenge match takes its rules from the challenge the manager holds.
#include "ChallengeManager.h"
#include "RulesTestSupport.h"

namespace {

class ChallengeMatch : public rules::MatchTest {
  protected:
    void TearDown() override {
        // The chosen index lives in a shared manager, so it is dropped here; otherwise the next
        // test would start with this test's challenge.
        ChallengeManager::destroyChallengeManager();
        rules::MatchTest::TearDown();
    }
};

TEST_F(ChallengeMatch, RulesComeFromTheChosenChallenge) {
    // Index 2 is a position in the table, while the entry stored there carries id 4, the value
    // checked below.
    ChallengeManager::getChallengeManager()->setChallengeIndex(2);  // "One to one ": rain, no defenders
    GameScene* match = enter(GAME_MODE_CHALLENGE);
    ASSERT_NE(nullptr, match);
    ASSERT_NE(nullptr, match->GetChallengeData());
    EXPECT_EQ(4, match->GetChallengeData()->id);
    EXPECT_EQ(WEATHER_RAIN, match->getWeather());
    EXPECT_FLOAT_EQ(60, match->getGameTime());
    for (auto [team, controller] : match->getMapTeam()) {
        std::vector<Role*> roles = controller->getRole();
        SCOPED_TRACE(team);
        EXPECT_NE(nullptr, roles[0]);
        EXPECT_EQ(nullptr, roles[1]);
    }
    EXPECT_EQ("Opponent goals: 1", textOf(match, 1002));
}

TEST_F(ChallengeMatch, NoChosenChallengeMeansNoRules) {
    // -1 and 5 sit just outside the valid positions 0 to 4.
    for (int index : {-1, 5}) {
        ChallengeManager::getChallengeManager()->setChallengeIndex(index);
        GameScene* match = enter(GAME_MODE_CHALLENGE);
        ASSERT_NE(nullptr, match);
        EXPECT_EQ(nullptr, match->GetChallengeData());
        // The clock goes below zero to show that, without challenge data, even a negative time
        // does not end the challenge.
        match->setGameTime(-1);
        EXPECT_FALSE(match->isChallengeEnd());
    }
}

}  // namespace
