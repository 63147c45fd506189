#pragma once
// The privacy consent dialog, shown over the running scene when the Java part asked for it. Its
// card (node 4) holds the accept button (2003) and the links to the terms of service (2002) and
// the privacy policy (2001). Accepting is the only way out: it tells the Java part, stores the
// consent and takes the dialog away.
#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"

class MyGDPR : public ScreenLayer<MyGDPR> {
  public:
    bool init() override;

    void onAccept();

    static constexpr const char* kLayout = "csb/GDPR.csb";
    static constexpr const char* kName = "gdpr";  // its name in the running scene
    static constexpr int kZOrder = 1000;
    static constexpr int kCard = 4;
    static constexpr int kPrivacyButton = 2001;
    static constexpr int kTermsButton = 2002;
    static constexpr int kAcceptButton = 2003;
};
