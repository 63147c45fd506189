#pragma once
// The one object through which game code reaches the app's Java part: ads, analytics, sharing,
// e-mail, store rating, social pages and the privacy consent. Each operation is a thin wrapper over
// a function of the native bridge (Classes/bridge/QVSDKBridge.h). In the other direction the Java
// part fires the callbacks below (through the bridge's slots, filled when the facade is made): they
// pause and resume the game around ads, pay video rewards, note consent requests and delete the
// player's data. Without a Java part every bridge call yields its default and the game plays on.
//
// Every crossing is also kept in a short record (getCalls), which tests and logs read.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {
class Image;
}

class MySdkTool {
  public:
    static MySdkTool* getMySdkTool();  // created on first use (registers the callbacks)
    static void destroyMySdkTool();    // the application object's clean-up (none made: nothing)
    ~MySdkTool();                      // clears the singleton

    void myInitWithPlacement(bool withAds);

    // --- ads -------------------------------------------------------------------------------------
    void myShowBanner();
    void myHideBanner();
    void myRemoveBanner();
    void myShowBigAd();
    bool myIfGetBigAd();  // an interstitial is loaded
    void myFetchBigAd();  // the Java part preloads on its own
    bool myFetchIncentivizedVideo();
    bool myIfSucFetchIncentivizedVideo();
    void myShowIncentivizedVideo();
    bool myFetchNormalVideo();
    void myShowNormalVideo();   // an interstitial, if the last fetch said a video was ready
    bool myIfSucFetchPushAd();  // always false: no push ads
    void myInitPushAd();
    void myInitPushAdIfNeeded();  // unless one is fetched or shown already
    static bool is_show_push;
    void myShowAppWall();
    bool myIsSucFetchAppWall();  // always false: the wall of more games is not offered

    // --- analytics -------------------------------------------------------------------------------
    // `properties` is a JSON object text, or empty.
    void myTGAEvent(std::string name, std::string properties);
    void mySetTGAEventPublicProperties(std::string json);
    void mySetTGAUserProperties(std::string json);
    void myAddTGAUserProperties(std::string json);
    // The compact JSON text of the object {key: value} (value as a JSON string).
    static std::string getJsonString(std::string key, std::string value);
    // Hooks for plain game events and missions; they send nothing (only recorded).
    void myGameAnalyticsEvent(const char* text);
    void myGameAnalyticsMissionBegin(const char* name);
    void myGameAnalyticsMissionComplete(const char* name);
    void myGameAnalyticsMissionFailed(const char* name);
    void myAddDayCompleteLevel();
    void mySucPassLevel();

    // --- social and other services ---------------------------------------------------------------
    void myShowRateApp();
    void myDianZan();  // like the game's page; the first time also pays the result screen's award
    void myFacebook();
    void myTwitter();
    void myOpen(std::string url);
    void myShareApp(std::string location);  // the location is not used
    void mySendEmail();
    void mySendEmailPrivacy();
    // The privacy page (the settings' button): the Java part's web page, or the browser.
    void myOpenPrivacyWeb(bool consent);
    void mySetGDPRResult(int result);
    void addGDPR();  // shows the consent dialog over the running scene when the Java part asked
    bool myIsIphoneX();

    // A tournament game: "match.mp3"; otherwise the menu music at (microseconds of the clock)
    // mod 3. Both loop, and both honour the music switch.
    static void RandPlayBackGoundSound(bool tournament);

    // Reads the frame back at the end of the current frame into m_pImgSnap and calls `callback`
    // with success and the full path (writable folder + fileName) it may be saved to.
    using ScreenShotCallback = std::function<void(bool succeed, const std::string& path)>;
    static void ScreenShot(ScreenShotCallback callback, const std::string& fileName);
    static eng::Image* getSnapImage() { return m_pImgSnap.get(); }

    // --- callbacks the Java part fires (through the bridge) ------------------------------------
    static void showAdCallBack();
    static void hideAdCallBack();
    static void clickAdCallBack();
    static void finishRewardADCallBack(const char* placement);
    static void notFinishRewardADCallBack(const char* placement);
    static void showBannerCallBack();
    static void delShowGDPRDialogCallBack(int show, const char* a, const char* b);
    static void deleteDataCallBack(const char* reason);
    static void openEmailCallBack(const char* reason);
    // A web page's state; "not opened: <address>" when a link found no browser, which the player
    // is then told on screen.
    static void openWebStateCallBack(const char* state);
    static void restartMusic();

    // --- what crossed to the Java part (tests and logs) -----------------------------------------
    struct Call {
        std::string function;  // the bridge function or the hook's own name
        std::vector<std::string> args;
    };
    // The most recent calls, oldest first (at most kMaxCalls kept).
    const std::vector<Call>& getCalls() const { return m_vecCalls; }
    void clearCalls() { m_vecCalls.clear(); }
    // The last call of `function`, or null.
    const Call* findLastCall(const std::string& function) const;
    static constexpr size_t kMaxCalls = 256;

  private:
    // Every link goes through here: with no Java part at all nothing can open it, and the player
    // is told at once (the Java part reports the links it could not open itself).
    static void linkAsked(const std::string& address);
    MySdkTool();
    void record(const char* function, std::vector<std::string> args);
    void sendEmail(const char* address, const char* subjectFormat);

    int m_nVideoReady = 0;       // the last myFetchNormalVideo
    int m_nAwardVideoReady = 0;  // the last myFetchIncentivizedVideo
    std::vector<Call> m_vecCalls;

    static eng::RefPtr<eng::Image> m_pImgSnap;  // the last screenshot, until a share saves it
};
