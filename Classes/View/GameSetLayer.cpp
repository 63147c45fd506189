/*
 * Builds the settings screen and carries out its buttons. GameSetLayer loads the layout, keeps the
 * endless and two-button flags, and paints each switch from the current state; music and sound are
 * held by SoundManager. CustomSetNode pairs handler names with touch methods, which look up the
 * layer in the running scene, ignore touches while it is busy and act when the touch ends. A
 * switch goes through ChangeSet, which flips the setting first and repaints the button after.
 * Leaving plays the exit frames and then moves to the start scene.
 */
#include "View/GameSetLayer.h"

#include "AdsManager.h"
#include "Constants.h"
#include "MySdkTool.h"
#include "SoundManager.h"
#include "UserFileData.h"
#include "View/GameStartLayer.h"
#include "View/ScreenKit.h"
#include "engine/Engine.h"

namespace {
constexpr const char* kLayoutFile = "csb/seting.csb";
constexpr const char* kSheet = "csb/seting.plist";
constexpr const char* kPrivacyPicture = "csb/privacy_settings.png";
// CreateScene gives the layer this tag and runningSettings looks it up again, so both must use the
// same value.
constexpr int kLayerTag = 1;
constexpr float kGdprInterval = 0.5f;

// Settings layers alive. A new settings scene is built before the one it replaces exits: the
// sheet's frames are dropped only when the last layer leaves, so that the newer layer's switches
// never lose their pictures.
int s_nLiveLayers = 0;

// Each row holds the pictures of a switch that is on, then of one that is off, each as normal and
// pressed.
struct OptionImages {
    GameSetLayer::SET_NODE_TAG tag;
    const char *onNormal, *onPressed, *offNormal, *offPressed;
};
constexpr OptionImages kOptionImages[] = {
    {GameSetLayer::SET_NODE_MUSIC, "images_res/music2_1.png", "images_res/music2_2.png",
     "images_res/music_1.png", "images_res/music_2.png"},
    {GameSetLayer::SET_NODE_SOUND, "images_res/sound2_1.png", "images_res/sound2_2.png",
     "images_res/sound_1.png", "images_res/sound_2.png"},
    {GameSetLayer::SET_NODE_ENDLESS, "images_res/endless2_1.png", "images_res/endless2_2.png",
     "images_res/endless_1.png", "images_res/endless_2.png"},
    {GameSetLayer::SET_NODE_TWO_BUTTON, "images_res/twobutton2_1.png", "images_res/twobutton2_2.png",
     "images_res/twobutton_1.png", "images_res/twobutton_2.png"},
};
}  // namespace

GameSetLayer::GameSetLayer() { ++s_nLiveLayers; }
GameSetLayer::~GameSetLayer() { --s_nLiveLayers; }

eng::Scene* GameSetLayer::CreateScene() { return screen::SceneWith(GameSetLayer::create(), 0, kLayerTag); }

bool GameSetLayer::init() {
    if (!eng::Layer::init()) return false;
    auto* settings = eng::Settings::getInstance();
    // Both flags are read before the layout is built, because SetButtonImg paints from them
    // further down. A setting never stored counts as off.
    isEndless = settings->getBoolForKey(SETTING_ENDLESS, false);
    isTwoButton = settings->getBoolForKey(SETTING_TWO_BUTTON, false);

    // The switches take their pictures from this sheet by frame name, so it has to be loaded
    // before SetButtonImg runs.
    screen::loadSheet("csb/seting");
    screen::addBackground(this);
    // Registered ahead of LoadLayout, so the reader is already known by the time the layout is
    // read.
    CustomSetNodeReader::registerReader("CustomSetNodeReader");
    m_pLayout = screen::LoadLayout(kLayoutFile);
    if (m_pLayout) {
        if (eng::Node* slot = screen::find(m_pLayout, {TAG_PRIVACY_BAR, TAG_PRIVACY_SLOT})) {
            eng::ui::Button* privacy = eng::ui::Button::create(kPrivacyPicture, kPrivacyPicture);
            privacy->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            privacy->setPosition(290, 30);
            // The lambda holds a bare pointer to the layer. The button hangs inside the layer's
            // own layout.
            privacy->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { callBackPrivacy(sender, type); });
            slot->addChild(privacy, 0, TAG_PRIVACY);
        }
        addChild(m_pLayout, 0, 1);
        m_pTimeline = eng::LayoutLoader::createTimeline(kLayoutFile);
        if (m_pTimeline) {
            m_pLayout->runAction(m_pTimeline);
            // Sets the layout to its finished pose at once; onEnter later plays the way there from
            // frame 0.
            m_pTimeline->setCurrentFrame(FRAME_SHOWN);
        }
        for (SET_NODE_TAG tag : {SET_NODE_MUSIC, SET_NODE_SOUND, SET_NODE_ENDLESS, SET_NODE_TWO_BUTTON})
            SetButtonImg(tag);
    }
    if (eng::Node* hidden = screen::find(m_pLayout, {TAG_HIDDEN})) hidden->setVisible(false);
    AdsManager::GetInstance()->HideBanner();
    return true;
}

void GameSetLayer::onEnter() {
    eng::Layer::onEnter();
    // Runs every half second while the layer is on stage; onExit stops it by the same key.
    schedule([this](float dt) { addGDPR(dt); }, kGdprInterval, "addGDPR");
    if (m_pTimeline) m_pTimeline->gotoFrameAndPlay(0, FRAME_SHOWN, false);
}

void GameSetLayer::onExit() {
    unschedule("addGDPR");
    // The leaving layer still counts itself, as its destructor has not run yet, so 1 means that no
    // other is alive. When one settings scene replaces another the count is 2 here and the sheet
    // stays for the newer layer.
    if (s_nLiveLayers == 1) eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    eng::Layer::onExit();
}

// Only paints and never changes a setting, so it can be called whenever a button may be out of
// step with its state.
void GameSetLayer::SetButtonImg(SET_NODE_TAG tag) {
    eng::Node* option = m_pLayout ? m_pLayout->findDescendantByTag(tag) : nullptr;
    auto* button = dynamic_cast<eng::ui::Button*>(screen::find(option, {TAG_OPTION_BUTTON}));
    if (!button) return;
    auto* sound = SoundManager::getSoundManager();
    for (const OptionImages& images : kOptionImages) {
        if (images.tag != tag) continue;
        // The last branch stands for the two-button switch alone, because the table lets just four
        // tags through. A new row in kOptionImages needs its own branch here, or it would show
        // isTwoButton.
        bool on = tag == SET_NODE_MUSIC     ? sound->getIsMusic()
                  : tag == SET_NODE_SOUND   ? sound->getIsSound()
                  : tag == SET_NODE_ENDLESS ? isEndless
                                            : isTwoButton;
        button->loadTextures(on ? images.onNormal : images.offNormal,
                             on ? images.onPressed : images.offPressed, "", eng::ui::TextureResType::PLIST);
    }
}

// The member and the stored setting change together, so the choice outlives this layer. The new
// state is returned.
bool GameSetLayer::ChangeEndless() {
    isEndless = !isEndless;
    eng::Settings::getInstance()->setBoolForKey(SETTING_ENDLESS, isEndless);
    return isEndless;
}

bool GameSetLayer::ChangeTwoButton() {
    isTwoButton = !isTwoButton;
    eng::Settings::getInstance()->setBoolForKey(SETTING_TWO_BUTTON, isTwoButton);
    return isTwoButton;
}

void GameSetLayer::PreExit() {
    if (!m_pTimeline) return;
    // The scene change is handed over as a callback along with the range of exit frames, so the
    // start scene is only created when that callback runs.
    leave(FRAME_SHOWN, FRAME_EXIT_END,
          [] { screen::ChangeScene(screen::withEffects(GameStartLayer::CreateScene())); });
}

void GameSetLayer::addGDPR(float) { MySdkTool::getMySdkTool()->addGDPR(); }

void GameSetLayer::callBackPrivacy(eng::Ref*, eng::ui::TouchEventType type) {
    // While the layer is busy a touch gets neither the click nor the page.
    if (getisBusy()) return;
    if (type == eng::ui::TouchEventType::BEGAN) screen::ClickSound();
    if (type != eng::ui::TouchEventType::ENDED) return;
    // Consent is only read and passed on here; a key never stored counts as no consent.
    bool consent = UserFileData::GetInstance()->GetBoolForKey("gdpr", false);
    eng::log(consent ? "gdpr key === 1" : "gdpr key === 0");
    MySdkTool::getMySdkTool()->myOpenPrivacyWeb(consent);
}

// --- buttons -----------------------------------------------------------------------------------------

const std::vector<CustomSetNode::Entry>& CustomSetNode::handlerTable() {
    // Built once, on the first call. The string is the key and the method pointer its target, so a
    // method may be renamed while its string, odd capitals included, stays as it is.
    static const std::vector<Entry> table = {
        {"OnBackTouch", &CustomSetNode::OnBackTouch},
        {"OnMusicTouch", &CustomSetNode::OnMusicTouch},
        {"OnSoundTouch", &CustomSetNode::OnSoundTouch},
        {"OnendlessTouch", &CustomSetNode::OnendlessTouch},
        {"OnTwoButtonTouch", &CustomSetNode::OnTwoButtonTouch},
        {"OnEmailTouch", &CustomSetNode::OnEmailTouch},
    };
    return table;
}

namespace {
GameSetLayer* runningSettings() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    // Other scenes may use the same tag for a child of another type; the cast turns that into
    // null.
    return running ? dynamic_cast<GameSetLayer*>(running->getChildByTag(kLayerTag)) : nullptr;
}
}  // namespace

// The common gate of the handlers. A press makes the click and returns null, and only the end of
// the touch returns the layer, so a tap acts once. A cancelled touch changes nothing.
GameSetLayer* CustomSetNode::Acting(eng::ui::TouchEventType type) {
    GameSetLayer* layer = runningSettings();
    if (!layer || layer->getisBusy()) return nullptr;
    if (type == eng::ui::TouchEventType::BEGAN) screen::ClickSound();
    return type == eng::ui::TouchEventType::ENDED ? layer : nullptr;
}

// Returns the switch's new state. False also comes back when there is no settings layer or the tag
// is unknown, so it does not by itself mean "off".
bool CustomSetNode::ChangeSet(GameSetLayer::SET_NODE_TAG tag) {
    GameSetLayer* layer = runningSettings();
    if (!layer) return false;
    bool on = false;
    switch (tag) {
        case GameSetLayer::SET_NODE_SOUND:
            on = SoundManager::getSoundManager()->changeSound();
            break;
        case GameSetLayer::SET_NODE_MUSIC:
            on = SoundManager::getSoundManager()->changeMusic();
            break;
        case GameSetLayer::SET_NODE_TWO_BUTTON:
            on = layer->ChangeTwoButton();
            break;
        case GameSetLayer::SET_NODE_ENDLESS:
            on = layer->ChangeEndless();
            break;
        default:
            return false;
    }
    // Must follow the change, since SetButtonImg reads the state afresh.
    layer->SetButtonImg(tag);
    return on;
}

void CustomSetNode::OnBackTouch(eng::Ref*, eng::ui::TouchEventType type) {
    GameSetLayer* layer = Acting(type);
    if (!layer) return;
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent(GA_SETTING_BACK);
    layer->PreExit();
}

void CustomSetNode::OnMusicTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acting(type)) return;
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent(GA_SETTING_MUSIC);
    ChangeSet(GameSetLayer::SET_NODE_MUSIC);
    // Called after the switch has flipped, so the background music is reset under the new setting.
    SoundManager::getSoundManager()->resetBGPlayState();
}

void CustomSetNode::OnSoundTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acting(type)) return;
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent(GA_SETTING_SOUND);
    ChangeSet(GameSetLayer::SET_NODE_SOUND);
}

void CustomSetNode::OnendlessTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (Acting(type)) ChangeSet(GameSetLayer::SET_NODE_ENDLESS);
}

void CustomSetNode::OnTwoButtonTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acting(type)) return;
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent(GA_SETTING_TWO_BUTTON);
    ChangeSet(GameSetLayer::SET_NODE_TWO_BUTTON);
}

void CustomSetNode::OnEmailTouch(eng::Ref*, eng::ui::TouchEventType type) {
    // The layer serves only as a gate here: the mail opens when the touch ends on a settings
    // screen that is not busy.
    if (Acting(type)) MySdkTool::getMySdkTool()->mySendEmail();
}
