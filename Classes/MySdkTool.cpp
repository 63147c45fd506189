/*
 * Passes the game's requests on to the native bridge and turns the bridge's callbacks into game
 * actions. Outgoing methods generally note the call with record and then make it, so the list
 * already holds a call while the bridge runs it. The first getMySdkTool builds the single object,
 * registers the static callbacks and sets up the ad groups. The callbacks receive no object, so
 * they work through the singleton, UserFileData and the static m_pImgSnap. Around an ad they come
 * in pairs: showAdCallBack stops the frame loop and the sound, and the hide and reward callbacks
 * start both again, the music through restartMusic.
 */
#include "MySdkTool.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

#include "AdsManager.h"
#include "Constants.h"
#include "MyUserDefault.h"
#include "ShopData.h"
#include "ShopSys.h"
#include "Singletons.h"
#include "SoundManager.h"
#include "UserFileData.h"
#include "View/GameEndScene.h"
#include "View/GameScene.h"
#include "View/GameStartLayer.h"
#include "View/LinkNotice.h"
#include "View/Mall.h"
#include "View/MyGDPR.h"
#include "View/ShopLayer.h"
#include "bridge/QVSDKBridge.h"
#include "engine/Engine.h"
#include "engine/platform/JniHelper.h"

namespace {
MySdkTool* s_sdkTool = nullptr;  // owned; deleted by destroyMySdkTool

// Every file the game keeps of the player, in the writable folder.
const char* const kPlayerFiles[] = {
    SAVE_FILE_GAME,     SAVE_FILE_TEMP,  SAVE_FILE_GAME_DAMAGED, "ShopData.dat",
    "TeamData.dat",     "test.dat",      "challenge.dat",        "tournament.dat",
    SHARE_PICTURE_FILE, SHARE_SNAP_FILE, GAME_DATA_DELETED_FILE,
};

// The name is appended as it is, so the writable path has to end with its separator already.
std::string writable(const std::string& name) {
    return eng::FileUtils::getInstance()->getWritablePath() + name;
}

// The small node restartMusic leaves in the running scene: the music comes back 0.2 s later, once
// the frame loop runs again.
class CallBackMusic : public eng::Node {
  public:
    static CallBackMusic* create() {
        auto* node = new CallBackMusic();
        node->init();
        node->autorelease();
        return node;
    }
    void onEnter() override {
        eng::Node::onEnter();
        scheduleOnce(
            [this](float) {
                // The switch is read when the timer fires, not when the node is made, so music
                // turned off within the 0.2 s stays off.
                if (eng::Settings::getInstance()->getBoolForKey(SETTING_MUSIC_ON, true)) {
                    GameScene* scene = GameScene::game_scene();
                    // Without a GameScene the flag is false and the menu music is chosen.
                    bool tournament = scene && scene->getGameMode() == GAME_MODE_TOURNAMENT;
                    MySdkTool::RandPlayBackGoundSound(tournament);
                }
                // Each restartMusic adds a node, so each removes itself or they would pile up in
                // the scene. This comes last because the removal can free the node whose captured
                // this the lambda uses.
                removeFromParentAndCleanup(true);
            },
            0.2f, "CallBackMusic");
    }
};

// Once per launch (per-launch flag `flag`) the "gga_ads_cov" event at `location`.
void adsShownOnce(const char* flag, const char* location) {
    auto* user = UserFileData::GetInstance();
    if (user->GetBoolForKey(flag, false)) return;
    // Raised before the event goes out, so that any later call in this launch stops at the check
    // above.
    user->SetBoolForKey(flag, true, false);
    MySdkTool::getMySdkTool()->myTGAEvent(EVENT_ADS_COV,
                                          MySdkTool::getJsonString(PROPERTY_LOCATION, location));
}
}  // namespace

// Static because ScreenShot fills it from a callback that has no object; it holds one picture, and
// a new screenshot replaces the last.
eng::RefPtr<eng::Image> MySdkTool::m_pImgSnap;

MySdkTool* MySdkTool::getMySdkTool() {
    if (!s_sdkTool) {
        // The pointer is set before anything is registered: several callbacks call getMySdkTool
        // themselves, and one fired during the set-up below must find this object instead of
        // building a second.
        s_sdkTool = new MySdkTool();
        Singletons::Made(destroyMySdkTool);
        setAdShowCloseClickCallBack(showAdCallBack, hideAdCallBack, clickAdCallBack);
        setRewardVedioCallBack(finishRewardADCallBack, notFinishRewardADCallBack);
        setBannerShowCallBack(showBannerCallBack);
        setShowGDPRDialogCallBack(delShowGDPRDialogCallBack);
        setDeletePlayerDataCallBack(deleteDataCallBack);
        setOpenEmailCallBack(openEmailCallBack);
        setOpenWebStateCallBack(openWebStateCallBack);
        s_sdkTool->record("setIsNewUser", {"1"});
        setIsNewUser(1);
        s_sdkTool->myInitWithPlacement(true);
    }
    return s_sdkTool;
}

MySdkTool::MySdkTool() {}

// The destructor clears the pointer and deleting null does nothing, so a repeated call has no
// effect. A later getMySdkTool would build a new object and register the callbacks again.
void MySdkTool::destroyMySdkTool() { delete s_sdkTool; }

MySdkTool::~MySdkTool() {
    if (s_sdkTool == this) s_sdkTool = nullptr;
    // A static member would outlive the object, so the picture is let go here by hand.
    m_pImgSnap.reset();
}

void MySdkTool::record(const char* function, std::vector<std::string> args) {
    // The oldest entry makes room before the new one is added: with 256 kept, the first is erased
    // and the count is 256 again after the push.
    if (m_vecCalls.size() >= kMaxCalls) m_vecCalls.erase(m_vecCalls.begin());
    m_vecCalls.push_back({function, std::move(args)});
}

// Searches from the newest entry back. The pointer leads into m_vecCalls, so it holds only until
// the next record or clearCalls; copy what is needed before making another call.
const MySdkTool::Call* MySdkTool::findLastCall(const std::string& function) const {
    for (auto it = m_vecCalls.rbegin(); it != m_vecCalls.rend(); ++it)
        if (it->function == function) return &*it;
    return nullptr;
}

// Reward videos and Amazon are set up in either case; withAds adds the banner and the
// interstitial.
void MySdkTool::myInitWithPlacement(bool withAds) {
    const char* video[] = {AD_UNIT_REWARD_VIDEO};
    record("initRewardVideoGroup", {AD_UNIT_REWARD_VIDEO});
    initRewardVideoGroup(video, 1);
    record("initAmazon", {AMAZON_APP_ID, AMAZON_BANNER_ID, AMAZON_INTERSTITIAL_ID});
    initAmazon(AMAZON_APP_ID, AMAZON_BANNER_ID, AMAZON_INTERSTITIAL_ID);
    if (!withAds) return;
    // The banner's height in pixels: the part of the screen's width beyond 360 design points.
    auto* director = eng::Director::getInstance();
    float designWidth = director->getWinSize().width;
    // Without a view the design width stands in for the screen width, a scale of one pixel per
    // point.
    float screenWidth = director->getView() ? director->getView()->getFrameSize().width : designWidth;
    // A design width of 480 on a screen 1920 pixels wide gives (480 - 360) / 480 * 1920 = 480
    // pixels. The test for a width above 0 keeps the division from running on zero.
    int height = designWidth > 0 ? int((designWidth - 360) / designWidth * screenWidth) : 0;
    const char* banner[] = {AD_UNIT_BANNER};
    record("initBannerAndSetHeight", {AD_UNIT_BANNER, "1", "0", "0", "2", std::to_string(height)});
    initBannerAndSetHeight(banner, 1, 0, 0, 2, height);
    const char* interstitial[] = {AD_UNIT_INTERSTITIAL};
    record("initInterstitialGroup", {AD_UNIT_INTERSTITIAL});
    initInterstitialGroup(interstitial, 1);
}

// --- ads ---------------------------------------------------------------------------------------------

void MySdkTool::myShowBanner() {
    record("showBanner", {});
    showBanner();
    eng::log("myShowBanner");
}

void MySdkTool::myHideBanner() {
    record("hideBanner", {});
    hideBanner();
    eng::log("myHideBanner");
}

void MySdkTool::myRemoveBanner() {
    record("removeBanner", {});
    removeBanner();
}

void MySdkTool::myShowBigAd() {
    record("showInterstitialGroup", {});
    showInterstitialGroup();
}

bool MySdkTool::myIfGetBigAd() {
    record("isCanShowInterstitialGroup", {});
    return isCanShowInterstitialGroup() != 0;
}

void MySdkTool::myFetchBigAd() {}

bool MySdkTool::myFetchIncentivizedVideo() {
    record("isCanShowRewardVideoGroup", {});
    m_nAwardVideoReady = isCanShowRewardVideoGroup();
    return m_nAwardVideoReady != 0;
}

// Asks the bridge anew and leaves m_nAwardVideoReady alone, so the answer is the current one and
// not that of the last fetch.
bool MySdkTool::myIfSucFetchIncentivizedVideo() {
    record("isCanShowRewardVideoGroup", {});
    return isCanShowRewardVideoGroup() != 0;
}

// Makes no readiness check of its own, unlike myShowNormalVideo, so callers ask first. The outcome
// arrives later in finishRewardADCallBack or notFinishRewardADCallBack.
void MySdkTool::myShowIncentivizedVideo() {
    record("showRewardVideoGroup", {});
    showRewardVideoGroup();
}

bool MySdkTool::myFetchNormalVideo() {
    record("isCanShowRewardVideoGroup", {});
    m_nVideoReady = isCanShowRewardVideoGroup();
    return m_nVideoReady != 0;
}

void MySdkTool::myShowNormalVideo() {
    // The flag starts at 0 and changes only in myFetchNormalVideo, so a show before any successful
    // fetch does nothing and leaves no record.
    if (!m_nVideoReady) return;
    record("showInterstitialGroup", {});
    showInterstitialGroup();
}

// Push ads are not offered by the Java part: nothing is ever fetched, and asking does nothing.
bool MySdkTool::is_show_push = false;
bool MySdkTool::myIfSucFetchPushAd() { return false; }
void MySdkTool::myInitPushAd() {}
void MySdkTool::myInitPushAdIfNeeded() {
    if (!myIfSucFetchPushAd() && !is_show_push) myInitPushAd();
}

void MySdkTool::myShowAppWall() {}
bool MySdkTool::myIsSucFetchAppWall() { return false; }

// --- analytics ---------------------------------------------------------------------------------------

void MySdkTool::myTGAEvent(std::string name, std::string properties) {
    eng::log("send Event  ====  event_name = %s   properties=%s ", name.c_str(), properties.c_str());
    record("TGAEvent", {name, properties});
    TGAEvent(name.c_str(), properties.c_str());
}

void MySdkTool::mySetTGAEventPublicProperties(std::string json) {
    eng::log("set Pubilc Properties  ====   %s", json.c_str());
    record("setTGAEventPublicProperties", {json});
    setTGAEventPublicProperties(json.c_str());
}

void MySdkTool::mySetTGAUserProperties(std::string json) {
    eng::log("set User Properties  ====   %s", json.c_str());
    record("setTGAUserProperties", {json});
    setTGAUserProperties(json.c_str());
}

void MySdkTool::myAddTGAUserProperties(std::string json) {
    eng::log("add User Properties  ====   %s", json.c_str());
    record("addTGAUserProperties", {json});
    addTGAUserProperties(json.c_str());
}

std::string MySdkTool::getJsonString(std::string key, std::string value) {
    rapidjson::Document doc;
    doc.SetObject();
    auto& alloc = doc.GetAllocator();
    // The allocator overload copies both texts into the document, and the explicit sizes keep any
    // zero bytes inside them. The writer adds quotes and escapes: key "place" with value "end"
    // gives {"place":"end"}, and a quote inside the value comes out as \".
    doc.AddMember(rapidjson::Value(key.c_str(), static_cast<rapidjson::SizeType>(key.size()), alloc),
                  rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), alloc),
                  alloc);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Null becomes an empty text here and in the mission hooks below, because a std::string must not
// be built from a null pointer.
void MySdkTool::myGameAnalyticsEvent(const char* text) { record("myGameAnalyticsEvent", {text ? text : ""}); }

void MySdkTool::myGameAnalyticsMissionBegin(const char* name) {
    record("myGameAnalyticsMissionBegin", {name ? name : ""});
}

void MySdkTool::myGameAnalyticsMissionComplete(const char* name) {
    record("myGameAnalyticsMissionComplete", {name ? name : ""});
}

void MySdkTool::myGameAnalyticsMissionFailed(const char* name) {
    record("myGameAnalyticsMissionFailed", {name ? name : ""});
}

void MySdkTool::myAddDayCompleteLevel() {
    record("addDayCompleteLevel", {});
    addDayCompleteLevel();
}

void MySdkTool::mySucPassLevel() {
    record("sucPassLevel", {});
    sucPassLevel();
}

// --- social and other services -------------------------------------------------------------------

void MySdkTool::myShowRateApp() {
    record("rateAppSystem", {APP_PACKAGE_NAME, APP_STORE_ID});
    rateAppSystem(APP_PACKAGE_NAME, APP_STORE_ID);
    // There is no address at hand to show for this request, so the notice gets an empty one.
    linkAsked("");
}

void MySdkTool::myDianZan() {
    record("dianZan", {});
    dianZan();
    auto* user = UserFileData::GetInstance();
    if (user->GetBoolForKey(KEY_FOCUS_ON_FACEBOOK, false)) return;
    // The flag goes up before the award is paid, so the award cannot be paid a second time, even
    // if paying it led back here. Later likes still open the page but return at the check above.
    user->SetBoolForKey(KEY_FOCUS_ON_FACEBOOK, true, true);
    GameEndScene::getDianZanAward();
}

void MySdkTool::myFacebook() {
    record("faceBook", {SOCIAL_PAGE_NAME, SOCIAL_PAGE_ID});
    faceBook(SOCIAL_PAGE_NAME, SOCIAL_PAGE_ID);
    linkAsked("");
}

void MySdkTool::myTwitter() {
    record("twitter", {TWITTER_ACCOUNT});
    twitter(TWITTER_ACCOUNT);
    linkAsked("");
}

void MySdkTool::myOpen(std::string url) {
    record("openUrl", {url});
    openUrl(url.c_str());
    linkAsked(url);
}

void MySdkTool::myOpenPrivacyWeb(bool consent) {
    record("openPrivacyWeb", {"#", consent ? "1" : "0", "#", "#"});
    openPrivacyWeb("#", consent ? "1" : "0", "#", "#");
    linkAsked(PRIVACY_POLICY_URL);
}

void MySdkTool::linkAsked(const std::string& address) {
    // A Java VM that is still starting counts as present; otherwise a link asked for during
    // start-up would bring up the notice although the Java part is on its way.
    if (!eng::JniHelper::getJavaVM() && !eng::JniHelper::isStarting()) LinkNotice::show(address);
}

// Picks what to share in a fixed order: the clip, then the picture file, then a fresh screenshot.
// A screenshot still held in memory is written to the picture file first and released, so that the
// second choice can find it.
void MySdkTool::myShareApp(std::string) {
    record("requestExternalStorage", {});
    requestExternalStorage();
    const std::string path = writable(SHARE_PICTURE_FILE);
    if (m_pImgSnap) {
        m_pImgSnap->savePNG(path);
        m_pImgSnap.reset();
    }
    // The match's last goal as a moving picture, once its clip is made, goes instead of the still.
    const std::string clip = writable(SHARE_CLIP_FILE);
    if (eng::FileUtils::getInstance()->isFileExist(clip)) {
        record("shareApp", {SHARE_TEXT, clip, APP_PACKAGE_NAME, APP_PRODUCT_KEY});
        shareApp(SHARE_TEXT, clip.c_str(), APP_PACKAGE_NAME, APP_PRODUCT_KEY);
        return;
    }
    // A picture on disk is enough; the screen is captured only when there is none.
    if (eng::FileUtils::getInstance()->isFileExist(path)) {
        record("shareApp", {SHARE_TEXT, path, APP_PACKAGE_NAME, APP_PRODUCT_KEY});
        shareApp(SHARE_TEXT, path.c_str(), APP_PACKAGE_NAME, APP_PRODUCT_KEY);
        return;
    }
    // The capture finishes after this method has returned, so the lambda captures nothing of the
    // object and the sharing is done inside it.
    ScreenShot(
        [](bool succeed, const std::string& snapPath) {
            if (!succeed || !m_pImgSnap) {
                eng::logWarning("mywarn: the share picture could not be taken");
                return;
            }
            m_pImgSnap->savePNG(snapPath);
            m_pImgSnap.reset();
            // The object may have been destroyed by the time the picture arrives. Reading
            // s_sdkTool directly skips the record then, where getMySdkTool would build a new
            // object.
            if (MySdkTool* sdk = s_sdkTool)
                sdk->record("shareApp", {SHARE_TEXT, snapPath, APP_PRODUCT_KEY, APP_PACKAGE_NAME});
            shareApp(SHARE_TEXT, snapPath.c_str(), APP_PRODUCT_KEY, APP_PACKAGE_NAME);
        },
        SHARE_PICTURE_FILE);
}

void MySdkTool::sendEmail(const char* address, const char* subjectFormat) {
    char subject[256];
    // The format must take the product name and the version, in that order, since a mismatch is
    // undefined behaviour. A longer result is cut to 255 characters and a closing zero.
    std::snprintf(subject, sizeof subject, subjectFormat, APP_PRODUCT_NAME, APP_VERSION);
    std::string body = getEmailBody();
    record("sendMailUrl", {address, "", subject, body});
    sendMailUrl(address, "", subject, body.c_str());
    linkAsked(std::string("mailto:") + address);
}

void MySdkTool::mySendEmail() { sendEmail(SUPPORT_EMAIL, EMAIL_SUBJECT_FEEDBACK); }
void MySdkTool::mySendEmailPrivacy() { sendEmail(PRIVACY_EMAIL, EMAIL_SUBJECT_PRIVACY); }

void MySdkTool::mySetGDPRResult(int result) {
    eng::log("mywarn:In Set Gdpr Result %i", result);
    record("setGDPRResult", {std::to_string(result)});
    setGDPRResult(result);
}

void MySdkTool::addGDPR() {
    if (!UserFileData::GetInstance()->GetBoolForKey(KEY_GDPR_SHOW, false)) return;
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    // The dialog is added under a fixed name, and finding that name in the scene keeps repeated
    // calls from stacking a second one. The flag tested above is raised by
    // delShowGDPRDialogCallBack.
    if (!running || running->getChildByName(MyGDPR::kName)) return;
    MyGDPR* dialog = MyGDPR::create();
    if (!dialog) return;
    running->addChild(dialog, MyGDPR::kZOrder, MyGDPR::kName);
}

bool MySdkTool::myIsIphoneX() {
    record("isIphoneX", {});
    return isIphoneX() != 0;
}

void MySdkTool::RandPlayBackGoundSound(bool tournament) {
    if (tournament) {
        SoundManager::getSoundManager()->playBG(MATCH_MUSIC_FILE, true);
        return;
    }
    // With three tracks, 500000 microseconds gives 500000 % 3 = 2, the last one. A negative
    // dividend gives a negative remainder, so -1 becomes -1 + 3 = 2 in the next line.
    auto index = static_cast<int>(eng::getTimeOfDay().microseconds % MENU_MUSIC_COUNT);
    if (index < 0) index += MENU_MUSIC_COUNT;  // a clock set before the epoch must not index out
    SoundManager::getSoundManager()->playBG(MENU_MUSIC_FILES[index], true);
}

// The full path is built now and copied into the lambda with the callback, because both are needed
// after this call has returned. No file is written here.
void MySdkTool::ScreenShot(ScreenShotCallback callback, const std::string& fileName) {
    const std::string path = writable(fileName);
    eng::Director::getInstance()->captureScreen([callback, path](eng::Image* image) {
        // The renderer reads the frame top row first, already the right way up for a picture.
        m_pImgSnap.reset(image);
        // m_pImgSnap is set by now, or empty after a failed capture, so the callback can read the
        // picture from it and decide whether to save it.
        if (callback) callback(image != nullptr, path);
    });
}

// --- callbacks -------------------------------------------------------------------------------------

void MySdkTool::showAdCallBack() {
    eng::log("showAdCallBack");
    // The frame loop stands still from here until hideAdCallBack or one of the two reward
    // callbacks starts it again.
    eng::Director::getInstance()->stopAnimation();
    SoundManager::getSoundManager()->puaseBG();
    eng::AudioEngine::getInstance()->pauseAllEffects();
    // This event goes out once per launch, the one after it for every ad shown.
    adsShownOnce(KEY_GGA_COV_INTER_SHOW, LOCATION_INTER_SHOW);
    getMySdkTool()->myTGAEvent(EVENT_INITER, getJsonString(PROPERTY_LOCATION, LOCATION_END));
    eng::log("show_interstitial");
}

void MySdkTool::hideAdCallBack() {
    eng::log("hideAdCallBack");
    eng::Director::getInstance()->startAnimation();
    // The loop is started first because the music returns through a timer, which needs running
    // frames.
    restartMusic();
    AdsManager::GetInstance()->resetInterstitialCd();
}

void MySdkTool::clickAdCallBack() {}

void MySdkTool::finishRewardADCallBack(const char* placement) {
    // A null placement is replaced because %s must not be given one. The text is used only for the
    // log and does not affect the reward.
    eng::log("finishRewardADCallBack %s", placement ? placement : "");
    eng::Director::getInstance()->startAnimation();
    // One video, one reward of 100 coins, through the screen whose button started it: the coin
    // shop when it is open over a screen, otherwise the screen underneath that offers videos.
    if (Mall::getLive())
        Mall::getVidioAward();
    else if (ShopLayer::getLive())
        ShopLayer::getVidioAward();
    else if (GameEndScene::getLive())
        GameEndScene::getVidioAward();
    else
        GameStartLayer::getVidioAward();
    // Sent only for a video watched to its end; notFinishRewardADCallBack does not send it.
    adsShownOnce(KEY_GGA_COV_VIDEO_SHOW, LOCATION_VIDEO_SHOW);
    restartMusic();
}

// Resumes the game just as after a finished video, but pays no reward and sends no event.
void MySdkTool::notFinishRewardADCallBack(const char* placement) {
    eng::log("notFinishRewardADCallBack %s", placement ? placement : "");
    eng::Director::getInstance()->startAnimation();
    restartMusic();
}

void MySdkTool::showBannerCallBack() { adsShownOnce(KEY_GGA_COV_BANNER_SHOW, LOCATION_BANNER_SHOW); }

void MySdkTool::delShowGDPRDialogCallBack(int show, const char*, const char*) {
    eng::log("mywarn: gdpr callback shouldshow %i", show);
    // Only notes the request; the dialog appears when addGDPR next runs. Any value other than 1
    // leaves a flag raised earlier as it was.
    if (show == 1) UserFileData::GetInstance()->SetBoolForKey(KEY_GDPR_SHOW, true, false);
}

// The player asked (on the privacy page) for their data to go: every save file and the settings
// are removed, the Java part forgets its own, and the game ends through the host's normal
// shutdown (which saves nothing more).
void MySdkTool::deleteDataCallBack(const char*) {
    auto* files = eng::FileUtils::getInstance();
    for (const char* name : kPlayerFiles) {
        const std::string path = writable(name);
        // The existence test comes first so that a file never written is not reported as a
        // failure. A file that cannot be removed is logged and the loop goes on to the rest.
        if (files->isFileExist(path) && !files->removeFile(path))
            eng::logWarning("mywarn: could not delete %s", path.c_str());
    }
    // The path has to be fetched while the settings object still exists. The object is then
    // destroyed before its file is removed, so the old instance is gone by the time the file is.
    const std::string settings = eng::Settings::getInstance()->getFilePath();
    eng::Settings::destroyInstance();
    if (files->isFileExist(settings)) files->removeFile(settings);
    eng::log("mywarn: the player's data is deleted");
    getMySdkTool()->record("clearQVSDKAllData", {});
    clearQVSDKAllData();
    eng::requestQuit(0);
}

void MySdkTool::openEmailCallBack(const char*) { getMySdkTool()->mySendEmailPrivacy(); }

void MySdkTool::openWebStateCallBack(const char* state) {
    static constexpr char kNotOpened[] = "not opened: ";
    const std::string text = state ? state : "";
    eng::log("web page: %s", text.c_str());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The array's size counts its closing zero, so 13 - 1 = 12 characters are cut off
    // and the address remains.
    if (text.rfind(kNotOpened, 0) == 0) LinkNotice::show(text.substr(sizeof kNotOpened - 1));
}

void MySdkTool::restartMusic() {
    eng::AudioEngine::getInstance()->resumeAllEffects();
    // Effects resume at once, while the music waits for the node's timer. With no running scene
    // there is nothing to hold the node, and the music is not restarted.
    if (eng::Scene* running = eng::Director::getInstance()->getRunningScene())
        running->addChild(CallBackMusic::create());
}
