// The ad policy (interstitial pause, once-per-launch counts, following the scenes), the SDK
// facade's callbacks, its share and e-mail paths, the consent dialog and deleting the player's data.
#include <filesystem>
#include <functional>

#include "StartupTestSupport.h"
#include "View/LinkNotice.h"
#include "View/Mall.h"
#include "View/MyGDPR.h"
#include "View/ShopLayer.h"
#include "bridge/QVSDKNatives.h"

namespace {

// Drives the ad manager and the SDK facade in a headless game with one running scene, and checks
// the SDK calls, analytics events, log lines and scene nodes that result. SetUp puts the manager
// into the scene and runs a frame, then clears the recorded calls, so that each test counts what
// it causes itself. The tests move time with step (frames) and run (seconds) and play the Java
// side by calling the facade's static callbacks. Manager, facade and saved data are singletons, so
// a test that needs a fresh one destroys the old instance first.
class AdsTest : public spine::GameHeadless {
  protected:
    void SetUp() override {
        spine::GameHeadless::SetUp();
        useGameResources();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        ads()->setParent_(scene);
        // A new manager's pause is 0 and ShowBigAd wants it below zero, so this frame is what lets
        // the first interstitial of a test through.
        step(1);
        sdk()->clearCalls();
    }
    static AdsManager* ads() { return AdsManager::GetInstance(); }
    // Compares the whole argument list, so an event of the same name with another location is not
    // counted; each match adds its bool as 1.
    static size_t countEvent(const std::string& name, const std::string& properties) {
        size_t n = 0;
        for (const auto& args : callsOf("TGAEvent")) n += args == std::vector<std::string>{name, properties};
        return n;
    }
    // Built with the facade's own helper, so the expected properties have the format of the events
    // that are sent.
    static std::string location(const char* where) { return MySdkTool::getJsonString("location", where); }
    eng::Scene* scene = nullptr;  // the running scene (owned by the director)
};

TEST_F(AdsTest, AnInterstitialMayShowAtOnceThenWaitsThirtySecondsAfterOneCloses) {
    // At creation the pause is 0: the facade is asked, but ShowBigAd needs the pause below zero.
    AdsManager::DestroyInstance();
    // Makes the new manager. It is in no scene yet, so its pause stays at 0 until setParent_
    // below.
    ads();
    EXPECT_FLOAT_EQ(0.0f, ads()->getInterstitialCd());
    EXPECT_FALSE(ads()->ifGetBigAd());  // no Java part: nothing is loaded
    EXPECT_EQ(1u, callsOf("isCanShowInterstitialGroup").size());
    ads()->ShowBigAd();
    EXPECT_TRUE(callsOf("showInterstitialGroup").empty());

    // In a scene the manager is updated: one frame takes the pause from 0 to below zero, and the
    // call that was refused above now goes through.
    ads()->setParent_(scene);
    step(1);
    ads()->ShowBigAd();
    EXPECT_EQ(1u, callsOf("showInterstitialGroup").size());

    MySdkTool::hideAdCallBack();
    EXPECT_FLOAT_EQ(AdsManager::kInterstitialPause, ads()->getInterstitialCd());
    EXPECT_TRUE(logContains("reset_interstitial_cd"));
    sdk()->clearCalls();
    // 29.5 s leave half a second of the 30 s pause. Within it the manager answers no by itself and
    // does not even ask the facade.
    run(29.5f);
    EXPECT_FALSE(ads()->ifGetBigAd());
    ads()->ShowBigAd();
    EXPECT_TRUE(callsOf("isCanShowInterstitialGroup").empty());
    EXPECT_TRUE(callsOf("showInterstitialGroup").empty());
    // 30.1 s in all, so the pause is below zero again and both calls reach the SDK.
    run(0.6f);
    ads()->ifGetBigAd();
    ads()->ShowBigAd();
    EXPECT_EQ(1u, callsOf("isCanShowInterstitialGroup").size());
    EXPECT_EQ(1u, callsOf("showInterstitialGroup").size());
}

// Counted from the moment one is shown, too: a close that is never reported (an ad network that
// says nothing, a stand-in that refused a second ad) does not let the next one follow closely.
TEST_F(AdsTest, TwoInterstitialsAreNeverCloserThanThePauseOfRunningGame) {
    ads()->ShowBigAd();
    ASSERT_EQ(1u, callsOf("showInterstitialGroup").size());
    // The tries come 1, 20 and 29.9 s after the first ad. A refused try must not start the pause
    // again, or the ad at 30.1 s below would be refused too.
    for (float seconds : {1.0f, 19.0f, 9.9f}) {
        run(seconds);
        ads()->ShowBigAd();
        EXPECT_FALSE(ads()->ifGetBigAd());
    }
    EXPECT_EQ(1u, callsOf("showInterstitialGroup").size()) << "not within 29.9 s of the first";
    // The game standing still (in the background, or under an ad) does not count.
    eng::Director::getInstance()->stopAnimation();
    // 600 frames are 10 s at 60 frames a second, far more than the 0.1 s of pause that is left, so
    // the refusal after them shows that none of them counted.
    step(600);
    eng::Director::getInstance()->startAnimation();
    ads()->ShowBigAd();
    EXPECT_EQ(1u, callsOf("showInterstitialGroup").size());
    // 29.9 s and 0.2 s of running game make 30.1 s.
    run(0.2f);
    ads()->ShowBigAd();
    EXPECT_EQ(2u, callsOf("showInterstitialGroup").size()) << "30 s after the first";
}

// The game's "AD BREAK" is the one notice of its ad: it stays over the interstitial until that
// closes, and the desktop's stand-in puts nothing of its own over it.
TEST_F(AdsTest, TheAdBreakCoverStaysUntilItsInterstitialClosesAndIsItsOnlyNotice) {
    // The reference keeps the node alive after the manager has taken it off the scene, so the test
    // can still ask for its parent.
    auto cover = [this] {
        eng::Node* node = eng::Node::create();
        scene->addChild(node, 500);
        return eng::RefPtr<eng::Node>(node);
    };
    // Gives 0 for a notice without texts and also for no notice at all, which is why the notice
    // itself is asserted before a count of 0 is believed.
    auto noticeTexts = [this] {
        eng::Node* notice = scene->getChildByName("desktop_ad_notice");
        size_t texts = 0;
        if (notice)
            for (eng::Node* child : notice->getChildren())
                texts += dynamic_cast<eng::ui::Text*>(child) != nullptr;
        return texts;
    };
    eng::RefPtr<eng::Node> shown = cover();
    ads()->ShowBigAd(shown.get());
    EXPECT_EQ(scene, shown->getParent());
    showDesktopNotice("Advertisement");
    ASSERT_NE(nullptr, scene->getChildByName("desktop_ad_notice"));
    EXPECT_EQ(0u, noticeTexts()) << "no second notice over the game's";
    step(1);
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating()) << "the game stands still under the ad";
    // The ad is reported as shown and then as closed. The close takes the cover away and also
    // starts the full pause, on which the next case relies.
    MySdkTool::showAdCallBack();
    hideDesktopNotice();
    MySdkTool::hideAdCallBack();
    EXPECT_EQ(nullptr, shown->getParent()) << "the ad closed: its notice goes";
    EXPECT_EQ(nullptr, scene->getChildByName("desktop_ad_notice"));

    // The pause has just begun, so ShowBigAd refuses. No ad starts and no close will be reported
    // for it, so the cover has to go within this very call.
    eng::RefPtr<eng::Node> refused = cover();
    ads()->ShowBigAd(refused.get());
    EXPECT_EQ(nullptr, refused->getParent()) << "no interstitial may show yet: the cover goes at once";

    // The extra 0.1 s takes the pause below zero: this ad is let through, but no callback ever
    // answers it.
    run(AdsManager::kInterstitialPause + 0.1f);
    eng::RefPtr<eng::Node> unanswered = cover();
    ads()->ShowBigAd(unanswered.get());
    // Looks half a second before the end of the wait and, after the next run, half a second past
    // it.
    run(AdsManager::kAdStartWait - 0.5f);
    EXPECT_EQ(scene, unanswered->getParent());
    run(1.0f);
    EXPECT_EQ(nullptr, unanswered->getParent()) << "no ad came: the cover does not stay for ever";

    // An ad without the game's notice (a reward video, the endless start's interstitial) gets the
    // stand-in's own.
    showDesktopNotice("Reward video");
    EXPECT_EQ(1u, noticeTexts());
    hideDesktopNotice();
}

// Where no browser opens, the player is told so, with the address when the game knows it: at once
// without any Java part, and when the Java part reports a link it could not open.
TEST_F(AdsTest, ALinkThatOpensNowhereSaysSoOnScreenWithItsAddress) {
    // Returns the first text of the notice. The two placeholders keep a missing notice and a
    // notice without text apart in a failure message.
    auto noticeText = [this]() -> std::string {
        eng::Node* notice = scene->getChildByName(LinkNotice::kName);
        if (!notice) return "<none>";
        for (eng::Node* child : notice->getChildren())
            if (auto* text = dynamic_cast<eng::ui::Text*>(child)) return text->getString();
        return "<no text>";
    };
    struct Case {
        const char* what;
        std::function<void()> press;
        std::string shows;
    };
    // The last column is a piece the notice must contain: the address where the game knows it,
    // otherwise the words that point to the Java part.
    const Case cases[] = {
        {"the privacy page", [] { MySdkTool::getMySdkTool()->myOpenPrivacyWeb(true); }, PRIVACY_POLICY_URL},
        {"the consent's terms", [] { MySdkTool::getMySdkTool()->myOpen(TERMS_OF_SERVICE_URL); },
         TERMS_OF_SERVICE_URL},
        {"the support mail, without its subject", [] { MySdkTool::getMySdkTool()->mySendEmail(); },
         std::string("mailto:") + SUPPORT_EMAIL},
        {"the store's rating page", [] { MySdkTool::getMySdkTool()->myShowRateApp(); }, "Java part"},
        {"the social page", [] { MySdkTool::getMySdkTool()->myFacebook(); }, "Java part"},
        {"the follow page", [] { MySdkTool::getMySdkTool()->myTwitter(); }, "Java part"},
    };
    for (const Case& c : cases) {
        c.press();
        const std::string text = noticeText();
        EXPECT_NE(std::string::npos, text.find("No browser opened")) << c.what << ": " << text;
        EXPECT_NE(std::string::npos, text.find(c.shows)) << c.what << ": " << text;
        EXPECT_EQ(std::string::npos, text.find("subject")) << c.what << ": " << text;
    }
    size_t notices = 0;
    // Six presses without any time passing between them, so no notice has run out by itself and
    // only replacing can leave a single one.
    for (eng::Node* child : scene->getChildren()) notices += child->getName() == LinkNotice::kName;
    EXPECT_EQ(1u, notices) << "a newer notice replaces the older one";
    run(LinkNotice::kSeconds + 0.2f);
    EXPECT_EQ("<none>", noticeText()) << "it goes by itself";

    // The state's text decides: with "not opened: " in front, the address behind it is put on
    // screen.
    MySdkTool::openWebStateCallBack("not opened: https://bootbrawl.example/page");
    EXPECT_NE(std::string::npos, noticeText().find("https://bootbrawl.example/page"));
    // Lets this notice run out first, or it would still be found after the "open" state below.
    run(LinkNotice::kSeconds + 0.2f);
    MySdkTool::openWebStateCallBack("open");
    EXPECT_EQ("<none>", noticeText()) << "other states of a page say nothing";
}

TEST_F(AdsTest, DueAdsAreCountedOncePerLaunchWithoutSaving) {
    // Three rounds of the same questions. The two gga_ads_cov events go out in the first round
    // only, while the gga_initer event goes out in each. The SDK is asked for a reward video three
    // times, so only one of the two video questions in a round reaches it.
    for (int i = 0; i < 3; ++i) {
        ads()->ifGetBigAd();
        ads()->IsFetchNormalVideoed();
        ads()->IsFetchAwardVideoed();
    }
    EXPECT_EQ(1u, countEvent("gga_ads_cov", location("inter_should")));
    EXPECT_EQ(1u, countEvent("gga_ads_cov", location("video_should")));
    EXPECT_EQ(3u, countEvent("gga_initer", location("end_should")));
    EXPECT_EQ(3u, callsOf("isCanShowRewardVideoGroup").size());

    // The flags ride on a later save only, and the next launch clears them anyway.
    UserFileData::DestroyInstance();
    // The instance was destroyed, so this one starts from the file. A key that is absent gives the
    // default false, so the check holds whether the flag was never written or was cleared.
    EXPECT_FALSE(UserFileData::GetInstance()->GetBoolForKey("gga_cov_inter", false));
    EXPECT_FALSE(UserFileData::GetInstance()->GetBoolForKey("gga_cov_video", false));
}

TEST_F(AdsTest, TheManagerMovesWithTheScenesAndKeepsCountingDown) {
    // The close starts the full 30 s pause, which gives a countdown to follow across the change of
    // scene.
    MySdkTool::hideAdCallBack();
    // Includes the reference of the scene the manager is in now. A move has to give one back and
    // take one: a retain too many would show as a higher count, and one too few could destroy the
    // manager on the way.
    const unsigned references = ads()->getReferenceCount();
    eng::Scene* next = eng::Scene::create();
    eng::Director::getInstance()->replaceScene(next);
    ads()->setParent_(next);
    ads()->setParent_(next);  // moving into the scene it is in already is harmless
    EXPECT_EQ(next, ads()->getParent());
    EXPECT_EQ(references, ads()->getReferenceCount());
    run(1.0f);
    // 30 s less the 1 s run, with room for the rounding to whole frames.
    EXPECT_NEAR(AdsManager::kInterstitialPause - 1.0f, ads()->getInterstitialCd(), 0.05f);
    ads()->setParent_(nullptr);  // out of every scene it survives, on its own reference
    EXPECT_EQ(nullptr, ads()->getParent());
    // Only the scene's reference is gone.
    EXPECT_EQ(references - 1, ads()->getReferenceCount());
}

TEST_F(AdsTest, AnInterstitialStopsTheGameAndItsCloseBringsTheMusicBack) {
    SoundManager::getSoundManager()->playBG("music1.mp3", true);
    // The same ad reported as shown twice: the game stays stopped, the once-per-launch event goes
    // out once, and the gga_initer event goes out for each report.
    MySdkTool::showAdCallBack();
    MySdkTool::showAdCallBack();
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_GE(audio()->count("pauseAllEffects"), 2u);
    EXPECT_EQ(1u, countEvent("gga_ads_cov", location("inter_show")));
    EXPECT_EQ(2u, countEvent("gga_initer", location("end")));
    EXPECT_TRUE(logContains("show_interstitial"));

    // Cleared so that the resume counted below can only come from the close.
    audio()->clearCalls();
    MySdkTool::hideAdCallBack();
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    EXPECT_EQ(1u, audio()->count("resumeAllEffects"));
    // The music is looked for a little after the close, not in the same moment. It must loop as it
    // did before the ad.
    run(0.3f);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isMusicLooping());
}

TEST_F(AdsTest, ACutShortVideoPaysNothingAndNoMusicStartsWhenSwitchedOff) {
    eng::Settings::getInstance()->setBoolForKey("MusicOn", false);
    // Stopped as it would be under a video, so the check after the callback shows that a video cut
    // short also sets the game going again.
    eng::Director::getInstance()->stopAnimation();
    const int coins = UserFileData::GetInstance()->GetIntForKey("GoalNum", 0);
    MySdkTool::notFinishRewardADCallBack("video");
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    // Longer than the 0.3 s after which the music is back in the test above, so silence here is
    // due to the switch.
    run(0.5f);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(coins, UserFileData::GetInstance()->GetIntForKey("GoalNum", 0));
    EXPECT_EQ(0u, countEvent("gga_ads_cov", location("video_show")));

    // Finished videos do count as shown, but two of them in one launch send the event once.
    MySdkTool::finishRewardADCallBack("video");
    MySdkTool::finishRewardADCallBack("video");
    EXPECT_EQ(1u, countEvent("gga_ads_cov", location("video_show")));
}

TEST_F(AdsTest, TheBannerShownIsCountedOncePerLaunch) {
    MySdkTool::showBannerCallBack();
    MySdkTool::showBannerCallBack();
    EXPECT_EQ(1u, countEvent("gga_ads_cov", location("banner_show")));
}

TEST_F(AdsTest, TheConsentDialogComesOnceWhenAskedAndAcceptingSavesBothKeys) {
    // Nobody has asked for the dialog yet, so nothing appears. The callback with 0 does not ask
    // either; only the one with 1 below does.
    sdk()->addGDPR();
    EXPECT_EQ(nullptr, scene->getChildByName("gdpr"));
    MySdkTool::delShowGDPRDialogCallBack(0, "", "");
    sdk()->addGDPR();
    EXPECT_EQ(nullptr, scene->getChildByName("gdpr"));

    MySdkTool::delShowGDPRDialogCallBack(1, "a", "b");
    sdk()->addGDPR();
    // A second call while the dialog is open must not stack another one on it, so the children are
    // counted instead of only looking one up by name.
    sdk()->addGDPR();
    size_t dialogs = 0;
    for (eng::Node* child : scene->getChildren()) dialogs += child->getName() == "gdpr";
    ASSERT_EQ(1u, dialogs);
    EXPECT_EQ(1000, scene->getChildByName("gdpr")->getLocalZOrder());
    step(2);

    ASSERT_TRUE(tapTags({MyGDPR::kCard, MyGDPR::kTermsButton}));
    ASSERT_EQ(1u, callsOf("openUrl").size());
    EXPECT_EQ(TERMS_OF_SERVICE_URL, callsOf("openUrl")[0][0]);
    ASSERT_TRUE(tapTags({MyGDPR::kCard, MyGDPR::kPrivacyButton}));
    EXPECT_EQ(PRIVACY_POLICY_URL, callsOf("openUrl").back()[0]);
    // Reading the two pages is no answer: the dialog stays until it is accepted.
    EXPECT_NE(nullptr, scene->getChildByName("gdpr"));

    // Stopped here so that accepting has to be what starts the game again.
    eng::Director::getInstance()->stopAnimation();
    ASSERT_TRUE(tapTags({MyGDPR::kCard, MyGDPR::kAcceptButton}));
    EXPECT_EQ(nullptr, scene->getChildByName("gdpr"));
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    ASSERT_EQ(1u, callsOf("setGDPRResult").size());
    EXPECT_EQ("1", callsOf("setGDPRResult")[0][0]);
    UserFileData::DestroyInstance();  // what the file holds
    // Each default is the opposite of the expected value, so a key that was not saved fails the
    // check.
    EXPECT_TRUE(UserFileData::GetInstance()->GetBoolForKey("gdpr", false));
    EXPECT_FALSE(UserFileData::GetInstance()->GetBoolForKey("gdpr_show", true));
    // The answer now comes from the reloaded save, and the dialog stays away although the SDK
    // asked for it earlier in this launch.
    sdk()->addGDPR();
    EXPECT_EQ(nullptr, scene->getChildByName("gdpr"));
}

TEST_F(AdsTest, DeletingThePlayersDataRemovesEverySaveAndTheSettingsAndQuits) {
    UserFileData::GetInstance()->SetIntForKey("GoalNum", 500);
    eng::Settings::getInstance()->setBoolForKey("Endless", true);
    const char* files[] = {"ShopData.dat",   "TeamData.dat",   "test.dat",        "challenge.dat",
                           "tournament.dat", "boot_brawl.png", "Game_delete.dat", "Game.dat.damaged"};
    // Three bytes are enough: the files have to be deleted by name, whether or not they could be
    // read as saves.
    for (const char* name : files) writeFile(name, {1, 2, 3});
    // The files must be there before the deletion, or the checks that they are gone would prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(writablePath() + "Game.dat"));
    const std::string settings = eng::Settings::getInstance()->getFilePath();
    ASSERT_TRUE(std::filesystem::exists(settings));

    MySdkTool::deleteDataCallBack("");
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "Game.dat"));
    for (const char* name : files) EXPECT_FALSE(std::filesystem::exists(writablePath() + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(settings));
    EXPECT_EQ(1u, callsOf("clearQVSDKAllData").size());
    // Quitting is only requested, so the test can go on and look at the result; exit code 0 marks
    // a normal end.
    EXPECT_TRUE(eng::isQuitRequested());
    EXPECT_EQ(0, eng::getQuitExitCode());
}

TEST_F(AdsTest, ShareTakesAScreenshotOnceAndThenSharesTheSavedPicture) {
    const std::string path = writablePath() + "boot_brawl.png";
    // The first share has no picture yet: it asks for storage access and orders a screenshot, and
    // shareApp has to wait until the picture is saved.
    sdk()->myShareApp("MaimMenu_Share");
    EXPECT_EQ(1u, callsOf("requestExternalStorage").size());
    EXPECT_TRUE(callsOf("shareApp").empty());
    step(1);  // the picture is read back at the end of the frame
    ASSERT_EQ(1u, callsOf("shareApp").size());
    EXPECT_EQ((std::vector<std::string>{SHARE_TEXT, path, "Boot_Brawl", APP_PACKAGE_NAME}),
              callsOf("shareApp")[0]);
    EXPECT_TRUE(std::filesystem::exists(path));
    // The picture is released once it is in the file; later shares use the file.
    EXPECT_EQ(nullptr, MySdkTool::getSnapImage());

    // The file exists now, so this share goes out within the call, with no frame in between. Its
    // last two arguments come in the other order than in the first share.
    sdk()->myShareApp("Ending_Share");
    ASSERT_EQ(2u, callsOf("shareApp").size());
    EXPECT_EQ((std::vector<std::string>{SHARE_TEXT, path, APP_PACKAGE_NAME, "Boot_Brawl"}),
              callsOf("shareApp")[1]);
}

TEST_F(AdsTest, TheEmailsCarryTheProductAndVersionAndAnEmptySecondText) {
    sdk()->mySendEmail();
    sdk()->mySendEmailPrivacy();
    // The callback for the mail page sends the same mail as the privacy button, compared in full
    // at the end.
    MySdkTool::openEmailCallBack("");
    auto mails = callsOf("sendMailUrl");
    ASSERT_EQ(3u, mails.size());
    // The arguments are the address, an empty text, the subject and a second empty text. The
    // subject joins product, platform, version and kind with underscores.
    EXPECT_EQ((std::vector<std::string>{SUPPORT_EMAIL, "", "Boot Brawl_ANDROID_4.40_FeedBack", ""}),
              mails[0]);
    EXPECT_EQ((std::vector<std::string>{PRIVACY_EMAIL, "", "Boot Brawl_ANDROID_4.40_PrivacyFeedBack", ""}),
              mails[1]);
    EXPECT_EQ(mails[1], mails[2]);
}

TEST_F(AdsTest, TheFacadeRegistersItsCallbacksAndAsksForTheAdGroupsOnce) {
    // The next sdk() builds a new facade with an empty record, so what is read below are just the
    // calls of its creation, checked in their order as well.
    MySdkTool::destroyMySdkTool();
    auto& calls = sdk()->getCalls();
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.function);
    EXPECT_EQ((std::vector<std::string>{"setIsNewUser", "initRewardVideoGroup", "initAmazon",
                                        "initBannerAndSetHeight", "initInterstitialGroup"}),
              names);
    // (1136 - 360) / 1136 of the 1136-pixel frame.
    EXPECT_EQ((std::vector<std::string>{AD_UNIT_BANNER, "1", "0", "0", "2", "776"}), calls[3].args);
    EXPECT_FALSE(sdk()->myIsSucFetchAppWall());
}

// One video, one reward: 100 coins through the coin shop when it is open over a screen that
// offers videos too, never one for each of them.
TEST_F(AdsTest, AWatchedVideoPaysOnceThroughTheScreenOnTop) {
    UserFileData::GetInstance()->SetIntForKey("GoalNum", 50);
    MySdkTool::finishRewardADCallBack("video");  // no reward screen exists: nothing is paid
    EXPECT_EQ(50, UserFileData::GetInstance()->GetIntForKey("GoalNum", 0));

    // Team selection with the coin shop popup over it.
    ShopSys::getShopSys()->setGameMode(GAME_MODE_ONE_PLAYER);
    eng::Layer* shop = ShopSys::getShopSys()->getShopLayer();
    ASSERT_NE(nullptr, dynamic_cast<ShopLayer*>(shop));
    eng::Scene* screens = eng::Scene::create();
    screens->addChild(shop, 1000, 1000);
    Mall* mall = Mall::create(nullptr);
    ASSERT_NE(nullptr, mall);
    screens->addChild(mall, Mall::TAG, Mall::TAG);
    // Both reward screens are in the running scene, with the manager moved along, as after a
    // normal change of scene.
    eng::Director::getInstance()->replaceScene(screens);
    ads()->setParent_(screens);
    step(2);
    eng::Director::getInstance()->stopAnimation();
    MySdkTool::finishRewardADCallBack("video");
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    // 50 and one reward of 100. If both screens had paid, it would be 250.
    EXPECT_EQ(150, UserFileData::GetInstance()->GetIntForKey("GoalNum", 0));
    // The event names the screen that paid.
    EXPECT_EQ(1u, countEvent("gga_video", location("mall")));

    // The coin shop closed: team selection's own button started the next one.
    mall->removeFromParent();
    step(1);
    // The popup must really be gone, or the next reward would not test team selection.
    ASSERT_EQ(nullptr, Mall::getLive());
    MySdkTool::finishRewardADCallBack("video");
    // 150 and another 100, this time through the shop layer.
    EXPECT_EQ(250, UserFileData::GetInstance()->GetIntForKey("GoalNum", 0));
    EXPECT_EQ(1u, countEvent("gga_video", location("shop_layer")));
}

}  // namespace
