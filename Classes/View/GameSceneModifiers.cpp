// What varies from ball to ball or from challenge to challenge without changing the rules of play:
// the weather (ground grip and falling snow or rain), the background pictures, and a challenge's
// limits on balls out, goals conceded and playing time, which are shown and can end it early.
#include <cstdio>

#include "Autoplay.h"
#include "ChallengeManager.h"
#include "MatchResult.h"
#include "ShopSys.h"
#include "View/ChallengeEnd.h"
#include "View/GameScene.h"
#include "engine/Engine.h"
#include "myResDecry.h"

namespace {
constexpr int kParticlesZ = 102;
constexpr float kSnowSpeed = 50;
constexpr float kRainSpeed = 20;
constexpr int kResultZ = 2000;

float groundFriction(Weather weather) {
    switch (weather) {
        case WEATHER_SNOW:
            return 0;
        case WEATHER_RAIN:
            return 0.2f;
        default:
            return 0.5f;
    }
}

// The rules of the challenge being played, as a copy; false when none is chosen (the index is
// -1 or was damaged in the saved settings), and the match then has no rules.
bool readCurrentChallenge(ChallengeDataOnce& out) {
    ChallengeManager* manager = ChallengeManager::getChallengeManager();
    if (!manager->hasChallenge()) {
        eng::log("GameScene: challenge match without a challenge (index %d), no rules applied",
                 manager->getChallengeIndex());
        return false;
    }
    out = manager->getChallengeDataOnce();
    return true;
}

}  // namespace

const ChallengeDataOnce* GameScene::GetChallengeData() {
    if (GameMode != GAME_MODE_CHALLENGE) return nullptr;
    if (!m_bChallengeRead) {
        m_bChallengeRead = true;
        m_bHasChallenge = readCurrentChallenge(m_challengeData);
    }
    return m_bHasChallenge ? &m_challengeData : nullptr;
}

// --- weather -------------------------------------------------------------------------------------

void GameScene::RandSetWeather() {
    const ChallengeDataOnce* challenge = GetChallengeData();
    if (challenge && !challenge->limit.weathers.empty()) {
        const auto& weathers = challenge->limit.weathers;
        Weather = weathers[size_t(ShopSys::getRand(int(weathers.size())))];
    } else if (RandomInt(0, 100) <= 80) {
        Weather = WEATHER_CLEAR;
    } else {
        Weather = RandomInt(0, 1) == 0 ? WEATHER_RAIN : WEATHER_SNOW;
    }

    Autoplay::TallyWeather(Weather);

    removeChildByTag(TAG_WEATHER);
    if (!FixtureEdgeGround) return;
    FixtureEdgeGround->SetFriction(groundFriction(Weather));
    // Box2D mixes friction when a contact begins: figures already standing feel the new ground too.
    for (b2ContactEdge* edge = FixtureEdgeGround->GetBody()->GetContactList(); edge; edge = edge->next)
        edge->contact->ResetFriction();

    eng::ParticleEmitter* particles = nullptr;
    if (Weather == WEATHER_SNOW) {
        auto* snow = eng::ParticleSnow::create();
        snow->setSpeed(snow->getSpeed() * kSnowSpeed);
        snow->setTexture(myResDecry::sharedResDescry()->addImage(SNOW_FLAKE_IMAGE));
        particles = snow;
    } else if (Weather == WEATHER_RAIN) {
        auto* rain = eng::ParticleRain::create();
        rain->setSpeed(rain->getSpeed() * kRainSpeed);
        particles = rain;
    }
    if (particles) addChild(particles, kParticlesZ, TAG_WEATHER);
}

// --- background ----------------------------------------------------------------------------------

void GameScene::RandSetBackGround() {
    if (GameMode == GAME_MODE_TOURNAMENT) return;  // a tournament keeps its own pictures
    int a = ShopSys::getRand(BACKGROUND_COUNT);
    if (m_pCloud) m_pCloud->setVisible(a <= 1);
    auto* cache = eng::Director::getInstance()->getTextureCache();
    struct Layer {
        int tag;
        const char* image;
    };
    const unsigned draw = ++m_nBackGroundDraw;
    for (Layer l : {Layer{BACKGROUND_BACK_TAG, BACKGROUND_BACK_IMAGES[a]},
                    Layer{BACKGROUND_FRONT_TAG, BACKGROUND_FRONT_IMAGES[a]}}) {
        auto* sprite = dynamic_cast<eng::Sprite*>(getChildByTag(l.tag));
        if (!sprite) continue;
        // Full-screen pictures are large: keep only the one on screen in the cache. Decoding one
        // takes longer than a frame, so play goes on meanwhile and the old picture stays up until
        // the new one arrives (a later ball's draw wins over an earlier one still on its way).
        if (eng::Texture* old = sprite->getTexture()) cache->removeTextureForKey(old->getPath());
        eng::RefPtr<GameScene> self(this);
        eng::RefPtr<eng::Sprite> target(sprite);
        myResDecry::sharedResDescry()->addImageAsync(l.image, [self, target, draw](eng::Texture* texture) {
            if (texture && draw == self->m_nBackGroundDraw) target->setTexture(texture);
        });
    }
}

// --- challenge limits ----------------------------------------------------------------------------

void GameScene::InitChallengeLimit() {
    m_vecLimitText.assign(3, nullptr);
    eng::Node* limits = FindLayoutWidget(TAG_LIMIT_PANEL);
    eng::Node* clock = FindLayoutWidget(TAG_CLOCK_PANEL);
    bool challenge = GameMode == GAME_MODE_CHALLENGE;
    if (limits) limits->setVisible(challenge);
    if (clock) clock->setVisible(challenge);
    if (!challenge) return;
    for (int row : {TAG_LIMIT_ROW_1, TAG_LIMIT_ROW_2})
        for (int item : {TAG_LIMIT_ICON, TAG_LIMIT_TEXT, TAG_LIMIT_COUNT})
            if (eng::Node* n = FindLayoutWidget(row + item)) n->setVisible(false);

    const ChallengeDataOnce* data = GetChallengeData();
    if (!data) return;
    const ChallengeLimit& limit = data->limit;
    // The requirement lines start with the weather's when the challenge fixes the weather.
    size_t line = limit.weathers.empty() ? 0 : 1;
    int row = TAG_LIMIT_ROW_1;
    auto showRow = [&](size_t entry) {
        for (int item : {TAG_LIMIT_ICON, TAG_LIMIT_TEXT, TAG_LIMIT_COUNT})
            if (eng::Node* n = FindLayoutWidget(row + item)) n->setVisible(true);
        if (auto* text = dynamic_cast<eng::ui::Text*>(FindLayoutWidget(row + TAG_LIMIT_TEXT)))
            text->setString(line < data->infoLines.size() ? data->infoLines[line] : "");
        auto* count = dynamic_cast<eng::ui::Text*>(FindLayoutWidget(row + TAG_LIMIT_COUNT));
        if (count) count->setString("0");
        m_vecLimitText[entry] = count;
        row = TAG_LIMIT_ROW_2;
        ++line;
    };
    if (limit.outOfBoundsMax >= 0 || limit.outOfBoundsMin >= 0) showRow(0);
    if (limit.opponentGoalsMax >= 0 || limit.opponentGoalsMin >= 0) showRow(1);
    if (limit.timeLimit >= 0) {
        auto* text = dynamic_cast<eng::ui::Text*>(FindLayoutWidget(TAG_CLOCK_TEXT));
        if (text) text->setString(getTimeStr(limit.timeLimit));
        m_vecLimitText[2] = text;
        GameTime = float(limit.timeLimit);
    }
}

void GameScene::refreshLimit() {
    if (m_vecLimitText.size() < 3) return;
    const int values[3] = {OutOfBound, ScoreRed, int(GameTime)};
    for (size_t i = 0; i < 3; ++i)
        if (m_vecLimitText[i]) m_vecLimitText[i]->setString(std::to_string(values[i]));
}

void GameScene::refreshLimitTime() {
    if (m_vecLimitText.size() >= 3 && m_vecLimitText[2])
        m_vecLimitText[2]->setString(getTimeStr(int(GameTime)));
    if (isChallengeEndByTime()) challengeEnd();
}

std::string GameScene::getTimeStr(int seconds) {
    if (seconds <= 0) return "00:00";
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

bool GameScene::isChallengeEndByTime() {
    const ChallengeDataOnce* data = GetChallengeData();
    return data && data->limit.timeLimit >= 0 && GameTime <= 0;
}

bool GameScene::isChallengeEnd() {
    const ChallengeDataOnce* data = GetChallengeData();
    if (!data) return false;
    const ChallengeLimit& l = data->limit;
    if (l.outOfBoundsMax >= 0) {
        // An exact count (minimum = maximum) may still be reached; an upper limit is broken once met.
        bool broken = l.outOfBoundsMin == l.outOfBoundsMax ? OutOfBound > l.outOfBoundsMax
                                                           : OutOfBound >= l.outOfBoundsMax;
        if (broken) return true;
    }
    if (l.opponentGoalsMax >= 0) {
        bool upperOnly = l.opponentGoalsMin != l.opponentGoalsMax && l.opponentGoalsMin < 0;
        bool broken = upperOnly ? ScoreRed >= l.opponentGoalsMax : ScoreRed > l.opponentGoalsMax;
        if (broken) return true;
    }
    return l.timeLimit >= 0 && GameTime <= 0;
}

void GameScene::challengeEnd() {
    if (m_bChallengeEnded) return;
    m_bChallengeEnded = true;
    unscheduleUpdate();  // physics, players and opponent freeze where they are

    if (eng::Node* layout = GetControlLayout()) layout->removeFromParent();
    // Everything below pointed into the layout that just went.
    m_bMoveLayout = false;
    m_pMovedLayout.reset();
    m_pGoalBanner = nullptr;
    m_vecLimitText.assign(3, nullptr);

    bool won = ScoreBlue == 5;
    if (m_pReplayPlayer) {  // a replay ends with its line
        ReportMatchOver(won ? TEAM_BLUE : TEAM_RED);
        return;
    }
    RecordOutcome();
    MatchResult::Record({ScoreRed, ScoreBlue});
    ReportMatchOver(won ? TEAM_BLUE : TEAM_RED);
    ChallengeEnd* result = ChallengeManager::getChallengeManager()->createChallengeEnd();
    if (result) result->setData(OutOfBound, ScoreRed, GameTime, won);
    eng::Node* scene = getParent() ? getParent() : eng::Director::getInstance()->getRunningScene();
    if (result && scene) scene->addChild(result, kResultZ, TAG_CHALLENGE_RESULT);
}
