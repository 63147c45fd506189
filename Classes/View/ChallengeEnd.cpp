#include "View/ChallengeEnd.h"

#include "View/ChallengeOver.h"
#include "View/Coins.h"
#include "View/GameEndScene.h"
#include "View/ScreenKit.h"

using namespace screen;

namespace {
constexpr const char* kLayoutFile = "csb/ChallengeEnd.csb";
constexpr int kOpenEnd = 70;
constexpr int kCoinsZ = 0, kOverZ = 1;
}  // namespace

bool ChallengeEnd::init() {
    if (!eng::Layer::init()) return false;
    screen::loadSheet("csb/challenge_3");
    // Without its layout the result still follows: the match must never end on nothing.
    addScreenLayout(kLayoutFile);
    return true;
}

void ChallengeEnd::setData(int outOfBounds, int opponentGoals, float timeLeft, bool won) {
    m_nOutOfBounds = outOfBounds;
    m_nOpponentGoals = opponentGoals;
    m_fTimeLeft = timeLeft;
    m_bWon = won;
}

void ChallengeEnd::onEnter() {
    eng::Layer::onEnter();
    playRange(0, kOpenEnd, [this] { showResult(); });
}

void ChallengeEnd::showResult() {
    eng::Scene* scene = eng::Scene::create();
    // No winner for the coin layer: the result layer shows no win banner in a challenge, whose
    // outcome the result panel tells (five goals alone do not pass it).
    if (Coins* coins = Coins::create(GAME_MODE_CHALLENGE, TEAM_NONE))
        scene->addChild(coins, kCoinsZ, GameEndScene::TAG_COINS_LAYER);
    if (ChallengeOver* over = ChallengeOver::create()) {
        over->setData(m_nOutOfBounds, m_nOpponentGoals, m_fTimeLeft, m_bWon);
        scene->addChild(over, kOverZ);
    }
    screen::ChangeScene(scene);
}
