/*
 * Lists the challenges three to a page and takes the entry fee for the one picked. m_nPageStart,
 * the table index of the first card, drives it all: page turns change it and call
 * initChallengeList, which refills the same three card nodes, and a press adds its slot number to
 * it. chooseChallenge then goes straight in when the entry is paid, or asks for the fee first;
 * both ways end in enterChallenge, which sets the index that ChallengeDetail reads. The balance
 * shown is refreshed after a payment here and, by polling, after a purchase in the shop.
 */
#include "View/ChooseChallenge.h"

#include "ChallengeData.h"
#include "ChallengeManager.h"
#include "ChallengeSaveData.h"
#include "Constants.h"
#include "SoundManager.h"
#include "UserFileData.h"
#include "View/ChallengeDetail.h"
#include "View/ConfirmDialog.h"
#include "View/GameStartLayer.h"
#include "View/Mall.h"
#include "View/ScreenKit.h"
#include "View/ScreenPictures.h"

using namespace screen;

namespace {
constexpr const char* kLayoutFile = "csb/ChooseChallenge.csb";
// Cards use tags 1002 to 1004 and their touch holders 1005 to 1007, each reached as first tag plus
// slot. More than three cards per page would run into the tags that follow.
constexpr int kBack = 1001, kCardFirst = 1002, kHolderFirst = 1005, kTitle = 1008, kCoins = 1009;
constexpr int kArrowLeft = 1010, kArrowRight = 1011, kSwipeArea = 1012;
constexpr int kCardsPerPage = 3;
// The tags let fillCard stop its own earlier actions on a reused node without touching any others.
constexpr int kCardPopTag = 45;    // the action tag of a card's own pop-in timeline
constexpr int kClaimBeatTag = 46;  // and of a prize ribbon's beat
constexpr float kClaimBeat = 0.4f, kClaimScale = 1.15f;
constexpr float kSwipeDistance = 60;
constexpr int kOpenEnd = 60, kCloseStart = 60, kCloseEnd = 90, kCardEnd = 45;
constexpr float kSubtitleSize = 18, kComingSoonSize = 36;
constexpr const char* kCardImage = "images_res/c_bg.png";
constexpr const char* kComingSoonImage = "images_res/C_ef.png";
}  // namespace

bool ChooseChallenge::init() {
    if (!eng::Layer::init()) return false;
    for (const char* sheet : screen_pictures::CHALLENGE_LIST_SHEETS) screen::loadSheet(sheet);
    screen::addBackground(this);
    addScreenLayout(kLayoutFile);
    if (!m_pLayout) return false;
    setText(m_pLayout, {kTitle, 2001, 3001}, "CHALLENGES");
    refreshGoldNum();
    // A challenge won and not yet claimed: the list opens on its page.
    ChallengeSaveData* save = ChallengeSaveData::getChallengeSaveData();
    // The first match in table order wins. The integer division rounds down to the start of its
    // page: index 4 gives 4 / 3 * 3 = 3.
    for (int p = 0; p < CHALLENGE_COUNT; ++p)
        if (ChallengeManager::checkData(save->getAwardIndex(), GetChallengeTable().at(p).id)) {
            m_nPageStart = p / kCardsPerPage * kCardsPerPage;
            break;
        }
    initChallengeList();

    const auto began = eng::ui::TouchEventType::BEGAN;
    onTouch(m_pLayout, {kBack, 2001}, began, [this] { callBackBack(); });
    // The slot is fixed when the handler is set, but the page start is read at the press, so the
    // handlers need no rewiring when the page turns. On the page starting at 3, slot 1 picks
    // challenge 4.
    for (int s = 0; s < kCardsPerPage; ++s)
        onTouch(m_pLayout, {kHolderFirst + s, 3001}, began, [this, s] {
            if (getisBusy()) return;
            SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
            chooseChallenge(m_nPageStart + s);
        });
    onTouch(m_pLayout, {kCoins, 3002}, began, [this] { callBackToShop(); });
    onTouch(m_pLayout, {kArrowLeft, 2001}, began, [this] { callBackLeft(); });
    onTouch(m_pLayout, {kArrowRight, 2001}, began, [this] { callBackRight(); });
    for (int arrow : {kArrowLeft, kArrowRight})
        if (eng::Node* n = screen::find(m_pLayout, {arrow, 2001}))
            n->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::ScaleTo::create(0.5f, 1.2f), eng::ScaleTo::create(0.5f, 1.0f)})));
    if (auto* swipe = findAs<eng::ui::Widget>(m_pLayout, {kSwipeArea})) {
        // A swipe is judged when the touch ends or is cancelled, by its horizontal distance alone.
        // From x 300 to 200, d is 100 and the next page comes; from 200 to 300 it is -100 and the
        // previous one does. Up to 60 either way nothing happens.
        swipe->addTouchEventListener([this, swipe](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::BEGAN) {
                m_touchStart = swipe->getTouchBeganPosition();
            } else if (type == eng::ui::TouchEventType::ENDED || type == eng::ui::TouchEventType::CANCELED) {
                float d = m_touchStart.x - swipe->getTouchEndPosition().x;
                if (d > kSwipeDistance)
                    callBackRight();
                else if (d < -kSwipeDistance)
                    callBackLeft();
            }
        });
    }
    return true;
}

void ChooseChallenge::onEnter() {
    eng::Layer::onEnter();
    playRange(0, kOpenEnd);
    if (m_pLayout) {
        // Sized and laid out again on each entry, so the layout fits the visible area as it is
        // then.
        m_pLayout->setContentSize(eng::Director::getInstance()->getVisibleSize());
        eng::ui::doLayout(m_pLayout);
    }
    schedule([this](float dt) { checkBuy(dt); }, 0, "ChooseChallengeCheckBuy");
}

void ChooseChallenge::onExit() {
    unschedule("ChooseChallengeCheckBuy");
    eng::Layer::onExit();
}

// Polls the shop's purchase flag each frame while this screen is up. Clearing it after the refresh
// makes one purchase cause one refresh.
void ChooseChallenge::checkBuy(float) {
    MallManager* mall = MallManager::getMallManager();
    if (!mall->getIsBuyGold()) return;
    refreshGoldNum();
    mall->setIsBuyGold(false);
}

void ChooseChallenge::refreshGoldNum() {
    setText(m_pLayout, {kCoins, 2001, 3001},
            std::to_string(UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0)));
}

void ChooseChallenge::initChallengeList() {
    for (int s = 0; s < kCardsPerPage; ++s) fillCard(s);
    // The left arrow is hidden on the first page and the right one on the last. With 7 challenges
    // the pages start at 0, 3 and 6, and at 6 the right arrow goes because 6 + 3 is not below 7.
    // Swipes still wrap around at both ends.
    const bool first = m_nPageStart == 0;
    setVisibleAt(m_pLayout, {kArrowLeft, 2001}, !first);
    setVisibleAt(m_pLayout, {kArrowRight, 2001}, first || m_nPageStart + kCardsPerPage < CHALLENGE_COUNT);
}

// Fills one card for the current page. The nodes are reused from page to page, so whatever one
// kind of card hides or rewrites, the other must set again. With 7 challenges, the page at 6 shows
// challenge 6, then the "coming soon" card for index 7, then an empty slot for 8.
void ChooseChallenge::fillCard(int slot) {
    eng::Node* card = screen::find(m_pLayout, {kCardFirst + slot, 2001});
    eng::Node* holder = screen::find(m_pLayout, {kHolderFirst + slot});
    if (!card || !holder) return;
    const int p = m_nPageStart + slot;
    if (p > CHALLENGE_COUNT) {
        card->setVisible(false);
        holder->setVisible(false);
        return;
    }
    auto text = [card](int tag) { return findAs<eng::ui::Text>(card, {tag}); };
    auto* picture = findAs<eng::ui::ImageView>(card, {3088});
    auto* flag = findAs<eng::ui::ImageView>(card, {3003});
    if (p == CHALLENGE_COUNT) {
        // One past the last: the promise of more to come.
        setVisibleAt(card, {3000}, false);
        for (int tag : {3001, 3002, 3006, 3007, 3008, 3009})
            if (auto* t = text(tag)) t->setString("");
        if (auto* t = text(3005)) {
            t->setString("coming soon");
            t->setFontSize(kComingSoonSize);
        }
        if (picture) picture->loadTexture(kComingSoonImage, eng::ui::TextureResType::PLIST);
        if (flag) flag->setVisible(false);  // no flag of an earlier page stays on this card
        setVisibleAt(card, {92}, false);
        holder->setVisible(false);
    } else {
        const ChallengeDataOnce& challenge = GetChallengeTable().at(p);
        const ChallengeEntryFreeDataOnce& info = GetChallengeEntryFreeTable().at(p);
        ChallengeSaveData* save = ChallengeSaveData::getChallengeSaveData();
        const char* state = nullptr;
        // The order matters, as an id can be on two lists: a claimed challenge that is paid for
        // again is both claimed and entered, and the card must show the running entry.
        if (ChallengeManager::checkData(save->getEntryIndex(), challenge.id))
            state = "in match";
        else if (ChallengeManager::checkData(save->getAwardIndex(), challenge.id))
            state = "reward";
        else if (ChallengeManager::checkData(save->getGotAwardIndex(), challenge.id))
            state = "filish";
        setVisibleAt(card, {3000}, state != nullptr);
        // A prize to claim: its ribbon beats, so that the eye finds it.
        if (eng::Node* ribbon = screen::find(card, {3000})) {
            // The ribbon may still beat for the challenge shown here before. Stopping can catch it
            // in mid-beat, so the scale is put back to 1 before a new beat starts.
            ribbon->stopActionByTag(kClaimBeatTag);
            ribbon->setScale(1.0f);
            // Compared as text, since comparing the pointers would not reliably tell equal
            // literals apart from different ones.
            if (state && std::string(state) == "reward") {
                eng::Action* beat = eng::RepeatForever::create(eng::Sequence::create(
                    eng::ScaleTo::create(kClaimBeat, kClaimScale), eng::ScaleTo::create(kClaimBeat, 1.0f)));
                beat->setTag(kClaimBeatTag);
                ribbon->runAction(beat);
            }
        }
        if (auto* t = text(3001)) t->setString(state ? state : "");
        if (auto* t = text(3002)) t->setString(titleText(info.title));
        if (auto* t = text(3005)) {
            t->setString(info.subtitle);
            t->setFontSize(kSubtitleSize);
        }
        if (auto* t = text(3006)) t->setString("Winning awards");
        if (auto* t = text(3007)) t->setString(info.awardText);
        if (auto* t = text(3008)) t->setString("entry fee");
        if (auto* t = text(3009)) t->setString(std::to_string(info.entryFee));
        // The id is checked before it indexes the flag table. The flag is made visible again
        // because the "coming soon" card hides it.
        if (flag && info.countryId >= 0 && info.countryId < COUNTRY_COUNT) {
            flag->loadTexture(COUNTRY_FLAG_IMAGES[info.countryId], eng::ui::TextureResType::PLIST);
            flag->setVisible(true);
        }
        if (picture) picture->loadTexture(kCardImage, eng::ui::TextureResType::PLIST);
        setVisibleAt(card, {92}, true);
        holder->setVisible(true);
    }
    card->setVisible(true);
    if (eng::Timeline* pop = eng::LayoutLoader::createTimeline(kLayoutFile)) {
        // The earlier pop-in is stopped first, so that quick page turns do not leave two timelines
        // moving the same card.
        card->stopActionByTag(kCardPopTag);
        pop->setTag(kCardPopTag);
        card->runAction(pop);
        pop->gotoFrameAndPlay(0, kCardEnd, false);
    }
}

void ChooseChallenge::chooseChallenge(int p) {
    // Turns away an index outside the table, such as the slots after the last challenge.
    if (!GetChallengeTable().has(p)) return;
    const ChallengeDataOnce& challenge = GetChallengeTable().at(p);
    ChallengeSaveData* save = ChallengeSaveData::getChallengeSaveData();
    // An entry stays paid until its result is recorded, and a won challenge can be opened to claim
    // its award without paying. One that was won and claimed costs the fee again.
    const bool paid = ChallengeManager::checkData(save->getEntryIndex(), challenge.id) ||
                      ChallengeManager::checkData(save->getAwardIndex(), challenge.id);
    if (paid) {
        enterChallenge(p);
        return;
    }
    // The fee is asked for first; the coin shop is offered when it is more than the balance.
    const int fee = GetChallengeEntryFreeTable().at(p).entryFee;
    ConfirmDialog::askToPay(
        ChallengeName(p), fee,
        [this, p, fee, id = challenge.id] {
            UserFileData* user = UserFileData::GetInstance();
            // The balance is read afresh at this point, as it may have changed since the question
            // was put. With less than the fee, or with the screen already closing, nothing is
            // taken; with 250 coins and a fee of 100, 150 remain.
            const int balance = user->GetIntForKey(KEY_GOLD_NUM, 0);
            if (getisBusy() || balance < fee) return;
            // Two files: the entry is saved before the lower balance, so a quit between the writes
            // can give a free entry but never take the fee without it.
            ChallengeSaveData::getChallengeSaveData()->addEntryIndex(id);
            user->SetIntForKey(KEY_GOLD_NUM, balance - fee);
            UserFileData::LogCoinMovement(-fee, "challenge entry");
            refreshGoldNum();
            enterChallenge(p);
        },
        [this] { callBackToShop(); });
}

void ChooseChallenge::enterChallenge(int p) {
    // Busy is set first, so a second press during the closing frames is ignored. The index must be
    // set before ChallengeDetail is created, because its init reads the challenge.
    setisBusy(true);
    ChallengeManager::getChallengeManager()->setChallengeIndex(p);
    playRange(kCloseStart, kCloseEnd, [] { screen::showInNewScene(ChallengeDetail::create()); });
}

void ChooseChallenge::callBackBack() {
    if (getisBusy()) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    leave(kCloseStart, kCloseEnd, [] { screen::ChangeScene(GameStartLayer::CreateScene()); });
}

void ChooseChallenge::callBackToShop() {
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    MallManager::getMallManager()->createMallToScene(findAs<eng::ui::Text>(m_pLayout, {kCoins, 2001, 3001}));
}

void ChooseChallenge::callBackLeft() {
    // From the first page it wraps to the page that holds index CHALLENGE_COUNT, the "coming soon"
    // card: with 7 challenges 3 * (7 / 3) = 6. The start thus stays a multiple of 3.
    m_nPageStart =
        m_nPageStart == 0 ? kCardsPerPage * (CHALLENGE_COUNT / kCardsPerPage) : m_nPageStart - kCardsPerPage;
    initChallengeList();
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
}

void ChooseChallenge::callBackRight() {
    m_nPageStart += kCardsPerPage;
    // Past the last challenge it wraps to the first page: with 7 challenges the starts run 0, 3,
    // 6, and then 9 becomes 0.
    if (m_nPageStart >= CHALLENGE_COUNT) m_nPageStart = 0;
    initChallengeList();
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
}
