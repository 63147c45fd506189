#pragma once
// When the ads the Java part provides may appear: the banner, the interstitial (with a 30-second
// pause after each one closes), the plain video and the reward video. Screens ask this class
// rather than the SDK facade; it forwards to the facade and counts, once per launch, how often an
// ad of each kind was due.
//
// It is an engine node so that its countdown can run on the frame schedule: every scene change
// moves it into the new scene (setParent_), so the countdown never stops while the game runs.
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
    void resetInterstitialCd();  // an interstitial just closed: 30 seconds before the next
    float getInterstitialCd() const { return m_fInterstitialCd; }

    // Moves the manager into `parent` (the new scene), keeping the countdown running.
    void setParent_(eng::Node* parent);

    void ShowBanner();
    void HideBanner();
    void AddBigAd();
    void ShowBigAd();   // only once the pause has run out (below zero)
    bool ifGetBigAd();  // may an interstitial be shown now?
    void HideBigAd();
    bool FetchNormalVideo();
    bool IsFetchNormalVideoed();
    void ShowNormalVideo();
    bool FetchAwardVideo();
    bool IsFetchAwardVideoed();  // is a reward video ready?
    void ShowAwardVideo();

    static constexpr float kInterstitialPause = 30.0f;

  private:
    AdsManager() = default;
    float m_fInterstitialCd = 0;  // seconds before an interstitial may show; goes below zero
};
