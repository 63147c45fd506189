#pragma once
// When the ads the Java part provides may appear: the banner, the interstitial (never two within
// 30 seconds of running game: the pause starts when one is shown and again when it closes), the
// plain video and the reward video. Screens ask this class
// rather than the SDK facade; it forwards to the facade and counts, once per launch, how often an
// ad of each kind was due.
//
// It is an engine node so that its countdown can run on the frame schedule: every scene change
// moves it into the new scene (setParent_), so the countdown never stops while the game runs.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class AdsManager : public eng::Node {
  public:
    // The first call creates the manager, asks for an interstitial to be preloaded and starts the
    // countdown.
    static AdsManager* GetInstance();
    // Takes the manager out of its scene and drops it (the application object does this at exit).
    static void DestroyInstance();

    void startcheckCD();
    void checkCD(float dt);
    // An interstitial just closed: 30 seconds before the next, and the game's notice goes.
    void resetInterstitialCd();
    float getInterstitialCd() const { return m_fInterstitialCd; }

    // Moves the manager into `parent` (the new scene), keeping the countdown running.
    void setParent_(eng::Node* parent);

    void ShowBanner();
    void HideBanner();
    void AddBigAd();
    // Only once the pause has run out (below zero); the pause then starts again at once, so that an
    // interstitial whose close is never reported cannot let the next one follow closely.
    // `cover`, the game's "AD BREAK" notice already on screen, is the ad's one notice: it stays
    // until the interstitial closes (the desktop's stand-in shows nothing of its own over it). It
    // goes at once when no interstitial may show, and after kAdStartWait seconds of running game
    // when none came.
    void ShowBigAd(eng::Node* cover = nullptr);
    eng::Node* getAdCover() const { return m_pAdCover.get(); }  // the notice ShowBigAd keeps up
    bool ifGetBigAd();                                          // may an interstitial be shown now?
    void HideBigAd();
    bool FetchNormalVideo();
    bool IsFetchNormalVideoed();
    void ShowNormalVideo();
    bool FetchAwardVideo();
    bool IsFetchAwardVideoed();  // is a reward video ready?
    void ShowAwardVideo();

    static constexpr float kInterstitialPause = 30.0f;
    static constexpr float kAdStartWait = 3.0f;

  private:
    AdsManager() = default;
    void dropAdCover();
    float m_fInterstitialCd = 0;  // seconds before an interstitial may show; goes below zero
    eng::RefPtr<eng::Node> m_pAdCover;
    float m_fAdCoverWait = 0;  // running seconds left before a cover without an ad goes
};
