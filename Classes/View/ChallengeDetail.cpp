/*
 * Shows the chosen challenge in one of three states: none chosen, open to play, or won with its
 * award unclaimed. init reads the challenge from ChallengeManager and the progress lists from
 * ChallengeSaveData, then fills the layout and wires the buttons that fit the state, so the
 * challenge index must be set before the layer is created. Back and play close the screen through
 * leave, while a claim changes the saved progress and the buttons in place. The skin and the two
 * role images are members and so last as long as the layer.
 */
#include "View/ChallengeDetail.h"

#include "ChallengeManager.h"
#include "ChallengeSaveData.h"
#include "Constants.h"
#include "ShopSys.h"
#include "SoundManager.h"
#include "View/ChooseChallenge.h"
#include "View/ScreenKit.h"

using namespace screen;

namespace {
constexpr const char* kLayoutFile = "csb/ChallengeDetail.csb";
constexpr const char* kBulletImage = "images_res/C_1.png";
constexpr float kClaimBeat = 0.4f, kClaimScale = 1.15f;
constexpr int kBack = 1001, kAwardPanel = 1002, kButtons = 1003, kTitle = 1004, kRequirements = 1005;
constexpr int kAwardButton = 2001, kPlayButton = 2002;
constexpr int kStamp = 3004, kFlag = 3005;
constexpr float kLineHeight = 40;
constexpr int kBulletZ = 2, kLineZ = 3;
// Frames of the layout's own timeline: 0 to 40 opens the screen and is run again on the stamp at a
// claim, 70 to 100 closes it. They must agree with the layout file.
constexpr int kOpenEnd = 40, kCloseStart = 70, kCloseEnd = 100;
}  // namespace

bool ChallengeDetail::init() {
    if (!eng::Layer::init()) return false;
    for (const char* sheet : {"csb/challenge_1", "csb/challenge_2", "res/flags"}) screen::loadSheet(sheet);
    screen::addBackground(this);
    addScreenLayout(kLayoutFile);
    if (!m_pLayout) return false;

    ChallengeManager* manager = ChallengeManager::getChallengeManager();
    // Tested before any challenge data is read. init still returns true here, because the layer is
    // needed for its back button; without a layout it returns false instead.
    if (!manager->hasChallenge()) {
        // Nothing to show; the way back still works.
        eng::log("ChallengeDetail: no challenge chosen (index %d)", manager->getChallengeIndex());
        setVisibleAt(m_pLayout, {kButtons}, false);
        setVisibleAt(m_pLayout, {kRequirements}, false);
        setVisibleAt(m_pLayout, {kAwardPanel}, false);
        onTouch(m_pLayout, {kBack, 2001}, eng::ui::TouchEventType::BEGAN, [this] { callBackBack(); });
        return true;
    }
    const ChallengeDataOnce challenge = manager->getChallengeDataOnce();
    const ChallengeEntryFreeDataOnce info = manager->getChallengeEntryFreeDataOnce();
    initRequirements();
    initOpponent();

    setText(m_pLayout, {kTitle, 2001, 3001}, titleText(info.title));
    std::string award = "Prize";  // as the tier cards call theirs
    if (challenge.award.kind == CHALLENGE_AWARD_ROLE) award += ": player";
    if (challenge.award.kind == CHALLENGE_AWARD_COUNTRY) award += ": country";
    setText(m_pLayout, {kAwardPanel, 2001, 3001}, titleText(award));
    // The country id indexes COUNTRY_FLAG_IMAGES, so both ends are checked first. Out of range,
    // the picture set in the layout stays.
    if (auto* flag = findAs<eng::ui::ImageView>(m_pLayout, {kAwardPanel, 2001, kFlag}))
        if (challenge.award.countryId >= 0 && challenge.award.countryId < COUNTRY_COUNT)
            flag->loadTexture(COUNTRY_FLAG_IMAGES[challenge.award.countryId], eng::ui::TextureResType::PLIST);

    ChallengeSaveData* save = ChallengeSaveData::getChallengeSaveData();
    if (!ChallengeManager::checkData(save->getGotAwardIndex(), challenge.id))
        setVisibleAt(m_pLayout, {kAwardPanel, 2001, kStamp}, false);
    // On the award list means won and not yet claimed. A claim takes the id off that list, so a
    // challenge claimed earlier counts as not won here and offers Play again.
    const bool won = ChallengeManager::checkData(save->getAwardIndex(), challenge.id);
    if (won) {
        setVisibleAt(m_pLayout, {kRequirements}, false);
        // With the requirements hidden, the award panel moves to the middle: at a visible width of
        // 960 its x becomes 480.
        if (eng::Node* panel = screen::find(m_pLayout, {kAwardPanel}))
            panel->setPositionX(eng::Director::getInstance()->getVisibleSize().width / 2);
    }
    const auto began = eng::ui::TouchEventType::BEGAN;
    onTouch(m_pLayout, {kBack, 2001}, began, [this] { callBackBack(); });
    setVisibleAt(m_pLayout, {kButtons, kAwardButton}, won);
    setVisibleAt(m_pLayout, {kButtons, kPlayButton}, !won);
    if (won) {
        onTouch(m_pLayout, {kButtons, kAwardButton}, began, [this] { callBackAward(); });
        // The kit won waits here: its claim button beats until pressed.
        if (eng::Node* claim = screen::find(m_pLayout, {kButtons, kAwardButton}))
            claim->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::ScaleTo::create(kClaimBeat, kClaimScale), eng::ScaleTo::create(kClaimBeat, 1.0f))));
    } else
        onTouch(m_pLayout, {kButtons, kPlayButton}, began, [this] { callBackPlay(); });
    return true;
}

void ChallengeDetail::onEnter() {
    eng::Layer::onEnter();
    playRange(0, kOpenEnd);
}

// Builds the list from the layout's one sample line, which is blanked and kept as a template: each
// requirement gets a bullet and a clone of it. Nothing is removed first, so a second call would
// add a second set of lines.
void ChallengeDetail::initRequirements() {
    eng::Node* list = screen::find(m_pLayout, {kRequirements, 2001});
    // The layout root stands in for a missing list just to give the search a node; the check below
    // then returns in that case.
    auto* title = findAs<eng::ui::Text>(list ? list : m_pLayout.get(), {3001});
    auto* line = findAs<eng::ui::Text>(list ? list : m_pLayout.get(), {3002});
    if (!list || !title || !line) return;
    title->setString("REQUIREMENTS");
    line->setString("");
    const std::vector<std::string> lines =
        ChallengeManager::getChallengeManager()->getChallengeDataOnce().infoLines;
    // Title and lines form one column centred on 0, spaced 40 apart. With 3 lines half is 1.5, so
    // the title sits at 60 and the lines at 20, -20 and -60.
    const float half = float(lines.size()) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        const eng::Vec2 at(0, (half - float(i) - 1) * kLineHeight);
        if (eng::Sprite* bullet = eng::Sprite::createWithSpriteFrameName(kBulletImage)) {
            bullet->setPosition(at);
            list->addChild(bullet, kBulletZ);
        }
        if (auto* copy = dynamic_cast<eng::ui::Text*>(line->clone())) {
            copy->setString(lines[i]);
            copy->setPosition(at);
            list->addChild(copy, kLineZ);
        }
    }
    title->setPosition(eng::Vec2(0, half * kLineHeight));
}

// The opponent's team is turned into a skin for the red side, and the skin names the two pictures:
// foot for the front role, goal for the back one. The team is owned here and freed on return.
// Without a skin no picture is placed.
void ChallengeDetail::initOpponent() {
    std::unique_ptr<MyTeam> team = ChallengeManager::getChallengeManager()->getAnotherTeamDataPtr();
    m_pRoleSkin.reset(RoleSkin::Create());
    if (!m_pRoleSkin) return;
    m_pRoleSkin->InitWithIndex(TEAM_RED, team.get());
    const Skin_Add_Role names = m_pRoleSkin->getSkinAddRole();
    m_frontImage.loadTexture(names.foot);
    m_frontImage.placeStanding(screen::find(m_pLayout, {kAwardPanel, 2001, 3003}), ROLE_TYPE_FRONT);
    m_backImage.loadTexture(names.goal);
    m_backImage.placeStanding(screen::find(m_pLayout, {kAwardPanel, 2001, 3002}), ROLE_TYPE_BACK);
}

void ChallengeDetail::callBackBack() {
    if (getisBusy()) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    leave(kCloseStart, kCloseEnd,
          [] { screen::showInNewScene(ChallengeManager::getChallengeManager()->createChooseChallenge()); });
}

void ChallengeDetail::callBackPlay() {
    if (getisBusy()) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    // The mode is set before the shop layer is asked for, so that layer already finds the
    // challenge mode. The function captures nothing and does not depend on this screen.
    leave(kCloseStart, kCloseEnd, [] {
        ShopSys::getShopSys()->setGameMode(GAME_MODE_CHALLENGE);
        screen::showInNewScene(ShopSys::getShopSys()->getShopLayer());
    });
}

void ChallengeDetail::callBackAward() {
    if (getisBusy()) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLAIM_AWARD);
    ChallengeManager* manager = ChallengeManager::getChallengeManager();
    const ChallengeDataOnce challenge = manager->getChallengeDataOnce();
    if (challenge.award.kind != CHALLENGE_AWARD_COUNTRY) return;
    ChallengeSaveData* save = ChallengeSaveData::getChallengeSaveData();
    // The country is opened before the claim is recorded, so the award is not marked as taken
    // while its country is still closed.
    save->removeFromNotOpenCountry(challenge.award.countryId);
    save->moveIndexFormAwardIndexToGotAwardIndex(challenge.id);
    setVisibleAt(m_pLayout, {kButtons, kAwardButton}, false);
    if (eng::Node* stamp = screen::find(m_pLayout, {kAwardPanel, 2001, kStamp})) {
        stamp->setVisible(true);
        // The opening frames run on the stamp alone, so the rest of the screen does not open a
        // second time. If no timeline can be made, the stamp is simply visible.
        if (eng::Timeline* drop = eng::LayoutLoader::createTimeline(kLayoutFile)) {
            stamp->runAction(drop);
            drop->gotoFrameAndPlay(0, kOpenEnd, false);
        }
    }
}
