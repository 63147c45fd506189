/*
 * Shows the coin popup, offers a reward video in it and pays the coins when the video has
 * finished. MallManager::createMallToScene builds the popup, init wires its layout and marks it
 * live, and onEnter decides whether the video group or the note is seen. getVidioAward is static
 * and reaches the popup through getLive, so a reward counts only between the end of init and
 * callBackExit. The coins go straight to UserFileData, and the manager's flag tells other screens
 * that the balance changed.
 */
#include "View/Mall.h"

#include <memory>

#include "AdsManager.h"
#include "Constants.h"
#include "MySdkTool.h"
#include "Singletons.h"
#include "SoundManager.h"
#include "UserFileData.h"
#include "View/AddGold.h"
#include "engine/Engine.h"
#include "myResDecry.h"

namespace {
constexpr const char* kLayout = "csb/Mall.csb";
constexpr const char* kTelevision = "csb/tv6-1-1.png";
constexpr int kCard = 1001, kCloseGroup = 2001, kClose = 9001;
constexpr int kVideoGroup = 1003, kVideoInner = 2001, kVideoButton = 3001, kVideoPanel = 3002;
constexpr int kNoVideoNote = 1004;
constexpr int kFirstSparkle = 105, kLastSparkle = 109;
constexpr int kEntryEnd = 50, kLoopStart = 60, kLoopEnd = 100;
constexpr int kVideoAward = 100;
constexpr const char* kLocation = "mall";

// Passes null through, so lookups can be nested: a missing card makes the whole chain null instead
// of crashing.
eng::Node* child(eng::Node* node, int tag) { return node ? node->getChildByTag(tag) : nullptr; }
}  // namespace

// A missing layout makes init fail, but a missing button or image does not: the casts give null
// and that part simply gets no listener or picture.
bool Mall::init(eng::ui::Text* coinText) {
    if (!eng::Layer::init()) return false;
    screen::loadSheet("csb/Mall");
    m_pLayout = screen::LoadLayout(kLayout);
    if (!m_pLayout) return false;  // logged by the loader
    addChild(m_pLayout);
    m_pTimeline = eng::LayoutLoader::createTimeline(kLayout);
    if (m_pTimeline) m_pLayout->runAction(m_pTimeline);

    eng::Node* card = child(m_pLayout, kCard);
    if (auto* close = dynamic_cast<eng::ui::Widget*>(child(child(card, kCloseGroup), kClose)))
        close->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { callBackExit(s, t); });
    eng::Node* inner = child(child(card, kVideoGroup), kVideoInner);
    if (auto* video = dynamic_cast<eng::ui::Widget*>(child(inner, kVideoButton)))
        video->addTouchEventListener(
            [this](eng::Ref* s, eng::ui::TouchEventType t) { callBackRewordVedio(s, t); });
    eng::Node* panel = child(inner, kVideoPanel);
    for (int tag = kFirstSparkle; tag <= kLastSparkle; ++tag)
        if (auto* image = dynamic_cast<eng::ui::ImageView*>(child(panel, tag)))
            image->loadTexture(kTelevision);

    // Set only after the layout has loaded, so a popup that failed to build is never marked live.
    setLive(true);
    m_pCoinText = coinText;
    return true;
}

// Reports that a video should be on offer, and reports the fill only when one is ready, so the two
// events can be compared.
void Mall::onEnter() {
    eng::Layer::onEnter();
    if (m_pTimeline) m_pTimeline->gotoFrameAndPlay(0, kEntryEnd, false);
    auto* sdk = MySdkTool::getMySdkTool();
    const std::string where = MySdkTool::getJsonString("location", kLocation);
    sdk->myTGAEvent("gga_video_should", where);
    const bool ready = AdsManager::GetInstance()->IsFetchAwardVideoed();
    if (ready) sdk->myTGAEvent("gga_video_fill", where);
    // Whether the offer shows is decided here only; the note that there is none stands in its place.
    if (eng::Node* note = child(child(m_pLayout, kCard), kNoVideoNote)) note->setVisible(!ready);
    if (eng::Node* group = child(child(m_pLayout, kCard), kVideoGroup)) {
        group->setVisible(ready);
        if (ready) {
            // The group runs a second timeline from the same file, because m_pTimeline plays
            // frames 0 to 50 once and stops. This one plays the same entry and then repeats frames
            // 60 to 100.
            if (eng::Timeline* loop = eng::LayoutLoader::createTimeline(kLayout)) {
                group->runAction(loop);
                loop->playThenLoop(0, kEntryEnd, kLoopStart, kLoopEnd);
            }
        }
    }
}

void Mall::onExit() {
    // The flag is cleared once the banner is back, so leaving the stage again does not ask for it
    // twice.
    if (m_bShowBanner) {
        MySdkTool::getMySdkTool()->myShowBanner();
        m_bShowBanner = false;
    }
    eng::Layer::onExit();
}

void Mall::callBackExit(eng::Ref*, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::ENDED) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    // Gone from the stage at once, even if a caller still holds it.
    setLive(false);
    removeFromParentAndCleanup(true);
}

// Starts the video on the first contact, while the close button waits for the finger to lift. No
// coins are added here; that is left to getVidioAward.
void Mall::callBackRewordVedio(eng::Ref*, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::BEGAN) return;
    AdsManager::GetInstance()->ShowAwardVideo();
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent("Mall_Vedio");
    MallManager::getMallManager()->setIsBuyGold(true);
}

void Mall::getVidioAward() {
    Mall* mall = getLive();
    if (!mall) return;
    // Only the message waits for this action. The credit below does not depend on it, so the coins
    // are stored even when AddGold cannot be created.
    mall->runAction(eng::CallFunc::create([mall] {
        if (AddGold* popup = AddGold::create()) {
            mall->addChild(popup, 99999);
            popup->setMessageString(std::to_string(kVideoAward));
        }
    }));
    UserFileData* user = UserFileData::GetInstance();
    // A balance of 250 becomes 350; a missing entry counts as 0 and gives 100.
    user->SetIntForKey(KEY_GOLD_NUM, user->GetIntForKey(KEY_GOLD_NUM, 0) + kVideoAward);
    auto* sdk = MySdkTool::getMySdkTool();
    sdk->myTGAEvent("gga_video", MySdkTool::getJsonString("location", kLocation));
    sdk->myAddTGAUserProperties(MySdkTool::getJsonString("video_mall", "1"));
    // The screens below show the new balance (their flag was cleared when the video started).
    MallManager::getMallManager()->setIsBuyGold(true);
}

namespace {
std::unique_ptr<MallManager> s_mallManager;  // until destroyMallManager
}

MallManager* MallManager::getMallManager() {
    if (!s_mallManager) {
        s_mallManager.reset(new MallManager());
        // Registered each time an instance is made, so one created after a clean-up is destroyed
        // in its turn.
        Singletons::Made(destroyMallManager);
    }
    return s_mallManager.get();
}

// Pointers handed out earlier are invalid after this, and the next getMallManager starts with the
// coins-changed flag false.
void MallManager::destroyMallManager() { s_mallManager.reset(); }

void MallManager::getGoodsDataFormServer() {
    eng::log("Mall: no goods to fetch, the reward video is the offer");
}

// Returns null when no scene is running or the popup cannot be built. When one is open already it
// is returned unchanged, and the coinText passed in is ignored: the popup keeps the text it was
// created with.
Mall* MallManager::createMallToScene(eng::ui::Text* coinText) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (auto* open = dynamic_cast<Mall*>(scene->getChildByTag(Mall::TAG))) return open;
    Mall* mall = Mall::create(coinText);
    if (mall) scene->addChild(mall, Mall::TAG, Mall::TAG);
    return mall;
}
