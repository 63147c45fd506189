/*
 * Judges a finished challenge match, records the outcome and then gives way to the result layer.
 * ChallengeEnd calls setData before adding this layer to its scene, so rows, verdict and record
 * are settled when onEnter plays the opening frames. OK plays the closing frames and raises
 * m_bClosed; handOver, polled every frame, waits for that flag before it moves on. setChallengeEnd
 * and isPassed are static and read the current challenge from ChallengeManager, so they work
 * without a panel.
 */
#include "View/ChallengeOver.h"

#include "Autoplay.h"
#include "ChallengeManager.h"
#include "ChallengeSaveData.h"
#include "Constants.h"
#include "MySdkTool.h"
#include "SoundManager.h"
#include "UserFileData.h"
#include "View/GameEndScene.h"
#include "View/ScreenKit.h"

using namespace screen;

namespace {
constexpr const char* kLayoutFile = "csb/ChallengeOver.csb";
constexpr const char* kSuccessImage = "images_res/success.png";
// The rows use four consecutive tags, 1002 to 1005, right below the result image at 1006; a fifth
// row would run into it.
constexpr int kOk = 1001, kFirstRow = 1002, kRowCount = 4, kResultImage = 1006;
constexpr int kResultLayerTag = 1;  // the result layer the coin reward layer puts up
constexpr int kOpenEnd = 60, kCloseStart = 60, kCloseEnd = 86;
constexpr float kAutoplayDelay = 1.0f;
const eng::Color4B kBrokenColour(255, 0, 0, 255);
}  // namespace

bool ChallengeOver::init() {
    if (!eng::Layer::init()) return false;
    screen::loadSheet("csb/ChallengeOver");
    // Without its layout the result is still judged and recorded, and OK is not needed to go on.
    addScreenLayout(kLayoutFile);
    if (m_pLayout)
        if (auto* ok = findAs<eng::ui::Widget>(m_pLayout, {kOk, 2001}))
            ok->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
                if (type == eng::ui::TouchEventType::ENDED) callBackOK();
            });
    if (!m_pLayout) m_bClosed = true;
    return true;
}

void ChallengeOver::onEnter() {
    eng::Layer::onEnter();
    playRange(0, kOpenEnd);
    // An interval of 0 means every frame. The key is the one handOver and onExit use to stop the
    // polling.
    schedule([this](float dt) { handOver(dt); }, 0, "ChallengeOverHandOver");
    screen::autoPress(this, screen::widget(m_pLayout, {kOk, 2001}), kAutoplayDelay, "ChallengeOverAutoplay");
}

void ChallengeOver::onExit() {
    unschedule("ChallengeOverHandOver");
    eng::Layer::onExit();
}

void ChallengeOver::showRow(int row, const std::string& line, bool passed) {
    if (!m_pLayout) return;
    setVisibleAt(m_pLayout, {kFirstRow + row}, true);
    if (auto* text = findAs<eng::ui::Text>(m_pLayout, {kFirstRow + row, 2001, 3001})) {
        text->setString(line);
        if (!passed) text->setTextColor(kBrokenColour);
    }
}

// With equal limits the value must match exactly, and with two different ones both ends are
// allowed: max 3, min 1 accepts 1, 2 and 3. A single limit is strict: max 3 alone accepts 2 but
// not 3, and min 3 alone needs at least 4.
bool ChallengeOver::rowPassed(int max, int min, int value) {
    if (max >= 0 && min == max) return value == min;
    if (max >= 0 && min >= 0) return min <= value && value <= max;
    if (max >= 0) return value < max;
    if (min >= 0) return value > min;
    return true;
}

bool ChallengeOver::judgeRow(int row, int max, int min, int value, const std::string& line) {
    if (max < 0 && min < 0) return true;  // no rule: the row stays hidden
    const bool passed = rowPassed(max, min, value);
    showRow(row, line, passed);
    return passed;
}

// Applies the same rules as setData without touching a row or the record. The two must change
// together, or the match and this panel could reach different verdicts.
bool ChallengeOver::isPassed(int outOfBounds, int opponentGoals, float timeLeft, bool won) {
    const ChallengeLimit limit = ChallengeManager::getChallengeManager()->getChallengeDataOnce().limit;
    return won && rowPassed(limit.outOfBoundsMax, limit.outOfBoundsMin, outOfBounds) &&
           rowPassed(limit.opponentGoalsMax, limit.opponentGoalsMin, opponentGoals) &&
           (limit.timeLimit < 0 || timeLeft > 0);
}

void ChallengeOver::setData(int outOfBounds, int opponentGoals, float timeLeft, bool won) {
    m_nOutOfBounds = outOfBounds;
    m_nOpponentGoals = opponentGoals;
    m_fTimeLeft = timeLeft;
    m_bWon = won;
    m_bAllPassed = true;
    // All rows are hidden first, since the judging below shows just those that have a rule, packed
    // from the top without gaps.
    for (int r = 0; r < kRowCount && m_pLayout; ++r) setVisibleAt(m_pLayout, {kFirstRow + r}, false);

    const ChallengeDataOnce challenge = ChallengeManager::getChallengeManager()->getChallengeDataOnce();
    const ChallengeLimit& limit = challenge.limit;
    const std::vector<std::string>& lines = challenge.infoLines;
    // infoLines must keep the order of the checks below: weather if there is one, out of bounds,
    // opponent goals, time, then the win. With weather and a goals rule, lines[1] goes to row 0
    // and lines[2], the win, to row 1.
    size_t l = limit.weathers.empty() ? 0 : 1;  // the weather line is not judged
    // A text list that is too short gives an empty line, but the rule is still judged.
    auto nextLine = [&] { return l < lines.size() ? lines[l++] : std::string(); };
    int row = 0;
    // The &= does not stop at the first broken rule, so the later rows are still judged and shown.
    if (limit.outOfBoundsMax >= 0 || limit.outOfBoundsMin >= 0)
        m_bAllPassed &= judgeRow(row++, limit.outOfBoundsMax, limit.outOfBoundsMin, outOfBounds, nextLine());
    if (limit.opponentGoalsMax >= 0 || limit.opponentGoalsMin >= 0)
        m_bAllPassed &=
            judgeRow(row++, limit.opponentGoalsMax, limit.opponentGoalsMin, opponentGoals, nextLine());
    if (limit.timeLimit >= 0) {
        // The clock must have something left: exactly 0 counts as too late, as in isPassed.
        const bool inTime = timeLeft > 0;
        showRow(row++, nextLine(), inTime);
        m_bAllPassed &= inTime;
    }
    showRow(row, nextLine(), won);
    m_bAllPassed &= won;
    if (m_bAllPassed && m_pLayout)
        if (auto* image = findAs<eng::ui::ImageView>(m_pLayout, {kResultImage, 2001}))
            image->loadTexture(kSuccessImage, eng::ui::TextureResType::PLIST);
    setChallengeEnd(m_bAllPassed);
}

// The paid entry is the token for one record: both outcomes take the id off the entry list, so a
// later call for the same match takes the first branch and changes neither the progress lists nor
// the analytics.
void ChallengeOver::setChallengeEnd(bool success) {
    ChallengeManager* manager = ChallengeManager::getChallengeManager();
    const int p = manager->getChallengeIndex();
    // The mission name carries the index in the table, not the challenge's id: index 2 gives
    // "Challenge_ID:2". Completed and failed reports share this name.
    const std::string mission = "Challenge_ID:" + std::to_string(p);
    UserFileData* user = UserFileData::GetInstance();
    if (manager->hasChallenge()) {
        const int id = manager->getChallengeDataOnce().id;
        ChallengeSaveData* save = ChallengeSaveData::getChallengeSaveData();
        if (!ChallengeManager::checkData(save->getEntryIndex(), id)) {
            eng::log(
                "ChallengeOver: challenge %d (id %d) has no paid entry left: its result is already recorded",
                p, id);
        } else if (success) {
            eng::log("ChallengeOver: challenge %d (id %d) passed", p, id);
            MySdkTool::getMySdkTool()->myGameAnalyticsMissionComplete(mission.c_str());
            if (!ChallengeManager::checkData(save->getGotAwardIndex(), id))
                save->moveIndexFormEntryIndexToAwardIndex(id);
            else
                save->removeFromEntryIndex(id);  // claimed before: replayed for the coins only
        } else {
            eng::log("ChallengeOver: challenge %d (id %d) failed", p, id);
            MySdkTool::getMySdkTool()->myGameAnalyticsMissionFailed(mission.c_str());
            save->removeFromEntryIndex(id);  // the fee is lost; the card is open again
        }
    } else {
        eng::log("ChallengeOver: no challenge %d to record", p);
    }
    // Cleared and saved at once whichever branch ran, even with no challenge chosen, and after the
    // progress lists have been changed.
    user->SetBoolForKey(KEY_CHALLENGE_IS_START_GAME, false, true);
}

void ChallengeOver::callBackOK() {
    if (getisBusy()) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    // Closed, it is gone: nothing of it may still be pressed or take the focus.
    leave(kCloseStart, kCloseEnd, [this] {
        m_bClosed = true;
        setVisible(false);
    });
}

// The OK may come before the coin reward layer has put the result layer up: it then acts as soon
// as that layer is there. The demo goes straight on to the same challenge instead.
void ChallengeOver::handOver(float) {
    if (!m_bClosed) return;
    if (Autoplay::IsOn()) {
        // Stopped before the scene changes, so that a further frame cannot start a second match.
        unschedule("ChallengeOverHandOver");
        screen::ChangeScene(ChallengeManager::CreatePaidChallengeMatch(
            ChallengeManager::getChallengeManager()->getChallengeIndex()));
        return;
    }
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* result = scene ? scene->getChildByTag(kResultLayerTag) : nullptr;
    if (!result) return;
    // Stopped once the layer is found, so the verdict is handed over a single time, and before its
    // buttons are brought in.
    unschedule("ChallengeOverHandOver");
    if (auto* end = dynamic_cast<GameEndScene*>(result)) {
        end->showChallengeVerdict(m_bAllPassed);
        end->buttontAnimation();
    }
}
