// The bridge in a real JVM: every wrapper reaches its Java method with its arguments in order
// (recorded by stand-ins of the Java classes), every native fires its slot with the Java arguments,
// on the game's thread whichever thread Java calls it on, empty slots drop their events, texts
// outside the Basic Multilingual Plane and null texts pass both ways, a missing class or a throwing
// method gives the defaults, calls made while the VM starts wait for it, and threads the bridge
// attaches leave the VM when they end. Against the real Java part (bootbrawl.jar): its natives
// register, every wrapper finds its method, and every native Java declares is exported here and
// the other way round.
//
// A process holds one JVM: the class path is chosen by the first test that starts it, so a test
// that needs another one runs in a process of its own (as CTest runs every test).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "MySdkTool.h"
#include "bridge/QVSDKBridge.h"
#include "bridge/QVSDKNatives.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/MainThread.h"
#include "support/TempDir.h"

using eng::JniHelper;

namespace {

// U+26BD is one UTF-16 unit, U+1F600 a surrogate pair. JNI's modified UTF-8 writes a pair as six
// bytes where standard UTF-8 has four, so a wrapper that handed on the JNI form would not equal
// this text.
const char* const kBmpAndBeyond = "ok \u26BD \U0001F600";  // what the recorder's text methods return

// The class path this process's JVM was started with, empty until then. It is returned by
// reference because startJvm and the background start test both set it.
std::string& jvmClassPath() {
    static std::string path;
    return path;
}

// Starts the JVM with `classPath` (its natives registered by JNI_OnLoad), or skips when this
// process already has one with another.
bool startJvm(const std::string& classPath) {
    // A running JVM keeps its class path, so all that is left is to compare. False makes the
    // caller skip its test.
    if (JniHelper::getJavaVM()) return jvmClassPath() == classPath;
    std::string error;
    // A failed start returns false as well, and the caller then skips; the failure recorded here
    // still makes the test count as failed.
    if (!JniHelper::startJavaVM(classPath, {}, error)) {
        ADD_FAILURE() << "the JVM did not start: " << error;
        return false;
    }
    jvmClassPath() = classPath;
    return true;
}

// The texts a static Java method returns as String[].
std::vector<std::string> texts(const char* cls, const char* method, const char* signature,
                               std::vector<jvalue> args = {}) {
    std::vector<std::string> out;
    eng::JniMethodInfo info;
    // A missing class or method is recorded as a failure and gives an empty list, so the caller's
    // comparison fails too but nothing crashes.
    if (!JniHelper::getStaticMethodInfo(info, cls, method, signature)) {
        ADD_FAILURE() << "no " << cls << "." << method;
        return out;
    }
    // The A form takes its arguments as an array of jvalue, one for each parameter of the
    // signature and in the same order. JNI does not check them against it.
    auto array = static_cast<jobjectArray>(
        info.env->CallStaticObjectMethodA(info.classID, info.methodID, args.data()));
    // This has to come before the loop, because most JNI calls are not allowed while an exception
    // is pending. When the method threw, array is null and the loop is passed over.
    EXPECT_FALSE(JniHelper::clearException(info.env, method));
    for (jsize i = 0; array && i < info.env->GetArrayLength(array); ++i) {
        // Each element is a new local reference. Releasing it within the loop keeps a long list
        // from filling the reference table.
        auto s = static_cast<jstring>(info.env->GetObjectArrayElement(array, i));
        out.push_back(JniHelper::jstring2string(info.env, s));
        info.env->DeleteLocalRef(s);
    }
    if (array) info.env->DeleteLocalRef(array);
    // The class reference that getStaticMethodInfo fills in is the caller's to release, here and
    // at the other lookups.
    info.env->DeleteLocalRef(info.classID);
    return out;
}

// Fetches the calls recorded since the last take and leaves the recorder empty. The tests depend
// on that: they take after each step and compare the whole list.
std::vector<std::string> takeCalls() { return texts("bridgetest/Record", "take", "()[Ljava/lang/String;"); }

// Calls a static Java method (a native of the bridge, or a helper) with the given arguments.
void callJava(const char* cls, const char* method, const char* signature, std::vector<jvalue> args = {}) {
    eng::JniMethodInfo info;
    // A fatal assertion leaves only this function, not the test that called it, so a test goes on
    // after a failed lookup and fails again at its own checks.
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, cls, method, signature)) << cls << "." << method;
    info.env->CallStaticVoidMethodA(info.classID, info.methodID, args.data());
    EXPECT_FALSE(JniHelper::clearException(info.env, method));
    info.env->DeleteLocalRef(info.classID);
}

// A Java string for the duration of a test (the JVM frees it when the test's frame ends).
jvalue jtext(const char* utf8) {
    jvalue v;
    // A null pointer becomes a null Java reference, not an empty string, which lets tests pass
    // null texts on purpose.
    v.l = utf8 ? JniHelper::newStringUTF(JniHelper::getEnv(), utf8) : nullptr;
    return v;
}
jvalue jint_(int i) {
    jvalue v;
    // jvalue is a union, so the member that is set has to be the one the signature names: i for I,
    // z for Z, l for objects.
    v.i = i;
    return v;
}
jvalue jbool(bool b) {
    jvalue v;
    v.z = b ? JNI_TRUE : JNI_FALSE;
    return v;
}

// What the test slots saw: one line per event, "slot|args", and whether each ran on the main thread.
std::vector<std::string> g_fired;
// Stays set once a slot has run on the wrong thread, so one check at the end of a test covers all
// its events. BridgeTest's SetUp clears it.
bool g_firedOffTheMainThread = false;
// The slots the tests register end here. The thread is looked at while the slot runs, which is
// what tells a direct call or a queued task from a slot run on a Java thread.
void note(const std::string& line) {
    g_fired.push_back(line);
    if (!eng::isMainThread()) g_firedOffTheMainThread = true;
}

// Calls the static method `native` of `cls` with the int and the texts as its parameters take them
// (see bridgetest.Jni.call), from this thread or from a Java thread of its own.
void callNative(const char* cls, const char* native, bool elsewhere, int number, const char* first,
                const char* second) {
    callJava("bridgetest/Jni", "call",
             "(Ljava/lang/String;Ljava/lang/String;ZILjava/lang/String;Ljava/lang/String;)V",
             {jtext(cls), jtext(native), jbool(elsewhere), jint_(number), jtext(first), jtext(second)});
}

class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but TearDown still runs.
        if (!startJvm(BB_BRIDGE_TEST_CLASSPATH)) GTEST_SKIP() << "this process's JVM has another class path";
        // Throws away what an earlier test in the same process left in the recorder.
        takeCalls();
        g_fired.clear();
        g_firedOffTheMainThread = false;
        JNIEnv* env = JniHelper::getEnv();
        ASSERT_NE(nullptr, env);
        // Room for at least 64 local references. The frame is pushed last, after every check that
        // can leave SetUp early.
        ASSERT_EQ(JNI_OK, env->PushLocalFrame(64));
    }
    void TearDown() override {
        // Pops only where SetUp got as far as pushing. After a skip the JVM has another class path
        // and no frame of ours is open, so popping would free references that belong to someone
        // else.
        if (JNIEnv* env = JniHelper::getEnv(); env && jvmClassPath() == BB_BRIDGE_TEST_CLASSPATH)
            env->PopLocalFrame(nullptr);
    }
};

// Calls each wrapper once and compares what the Java side recorded: the method's name, then its
// arguments, joined by bars. The Java name is often a short form, such as shB for showBanner.
TEST_F(BridgeTest, EveryWrapperReachesItsJavaMethodWithItsArgumentsInOrder) {
    const char* two[] = {"unit-a", "unit-b"};
    struct Case {
        // A wrapper that returns something checks its result inside the call: the recorder's
        // methods answer 7 for an int and kBmpAndBeyond for a text.
        std::function<void()> call;
        const char* recorded;
    };
    // Arrays are recorded in brackets. The same two units are passed with counts 2, 1 and 0 and
    // must arrive as [unit-a,unit-b], [unit-a] and [], which shows that the count decides and not
    // the array behind it. An empty text leaves two bars side by side, as in the mail case.
    const Case cases[] = {
        {[] { openPrivacyWeb("#", "1", "#", "#"); }, "openPrivacyWeb|#|1|#|#"},
        {[] { closeHtml(); }, "closeHtml"},
        {[] { initAmazon("app", "banner", "inter"); }, "iAzn|app|banner|inter"},
        {[&] { initBannerAndSetHeight(two, 2, 0, 0, 2, 776); }, "iBNavpx|[unit-a,unit-b]|2|0|0|2|776"},
        {[&] { initInterstitialGroup(two, 1); }, "iIG|[unit-a]"},
        {[&] { initRewardVideoGroup(two, 0); }, "iRVG|[]"},
        {[] { showBanner(); }, "shB"},
        {[] { hideBanner(); }, "hdB"},
        {[] { removeBanner(); }, "rvB"},
        {[] { EXPECT_EQ(7, isCanShowInterstitial()); }, "iCSIWA"},
        {[] { EXPECT_EQ(7, isCanShowInterstitialGroup()); }, "iCSIG"},
        {[] { EXPECT_EQ(7, isCanShowInterstitialGroupInterval(3)); }, "iCSIGI|3"},
        {[] { EXPECT_EQ(kBmpAndBeyond, showInterstitialGroup()); }, "shIG"},
        {[] { EXPECT_EQ(kBmpAndBeyond, showInterstitialGroupInterval(4)); }, "shIGI|4"},
        {[] { EXPECT_EQ(7, isCanShowRewardVideoGroup()); }, "iCSRVG"},
        {[] { showRewardVideoGroup(); }, "shRVG"},
        {[] { authenticateLocalPlayer(); }, "gcahLP"},
        {[] { submitScoreToCatagory(12, "best"); }, "sbScTC|12|best"},
        {[] { showLeaderboard("board"); }, "shLb|board"},
        {[] { showGameCenter(); }, "shGC"},
        {[] { showAchievements(); }, "shAm"},
        {[] { rateAppSystem("pkg", "123"); }, "sRaAp|pkg|123"},
        {[] { dianZan(); }, "QVDZn"},
        {[] { shareApp("t", "p", "a", "b"); }, "saA|t|p|a|b"},
        {[] { shareAppFacebook("t", "p", "a", "b"); }, "saAF|t|p|a|b"},
        {[] { shareAppTwitter("t", "p", "a", "b"); }, "saAT|t|p|a|b"},
        {[] { shareAppInstagram("t", "p", "a", "b"); }, "saAI|t|p|a|b"},
        {[] { sendMailUrl("to@x", "", "subject", "body"); }, "sdMaU|to@x||subject|body"},
        {[] { EXPECT_EQ(kBmpAndBeyond, getEmailBody()); }, "gElBd"},
        {[] { faceBook("page", "42"); }, "QVFB|page|42"},
        {[] { instagram("acct"); }, "QVIg|acct"},
        {[] { twitter("acct"); }, "QVTt|acct"},
        {[] { copyFileFromAssetsToSDCard("from", "to"); }, "cFFATSDC|from|to"},
        {[] { EXPECT_EQ(7, getVersion()); }, "QVgVe"},
        {[] { requestExternalStorage(); }, "QVRqES"},
        {[] { openUrl("https://x"); }, "QVOnU|https://x"},
        {[] { EXPECT_EQ(7, isIphoneX()); }, "iIneX"},
        {[] { TGAEvent("gga_game_play", "{\"a\":\"b\"}"); }, "TGE|gga_game_play|{\"a\":\"b\"}"},
        {[] { setTGAEventPublicProperties("{}"); }, "setTGEPP|{}"},
        {[] { setTGAUserProperties("{1}"); }, "setTGUP|{1}"},
        {[] { setTGAUserPropertiesOnce("{2}"); }, "setTGUPO|{2}"},
        {[] { addTGAUserProperties("{3}"); }, "addTGUP|{3}"},
        {[] { setIsNewUser(1); }, "setIsNeUr|1"},
        {[] { addDayCompleteLevel(); }, "aDClLl"},
        {[] { setGDPRResult(1); }, "sGRRlt|1"},
        {[] { clearQVSDKAllData(); }, "crAlDt"},
        {[] { sucPassLevel(); }, "SPLl"},
    };
    // Taking after each case makes the list exactly one entry long, so a wrapper that calls Java
    // twice, or not at all, fails at its own case and does not shift the ones after it.
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(std::vector<std::string>{c.recorded}, takeCalls());
    }
    // A pending exception would spoil the next JNI call on this thread, so none may be left behind
    // by the wrappers.
    EXPECT_EQ(nullptr, JniHelper::getEnv()->ExceptionOccurred());
}

// The same check for the wrappers whose Java method bears the wrapper's own name. Adding a wrapper
// here also takes a method of that name in the recorder.
TEST_F(BridgeTest, TheFurtherWrappersReachTheirJavaMethodsToo) {
    const char* two[] = {"unit-a", "unit-b"};
    struct Case {
        std::function<void()> call;
        const char* recorded;
    };
    // The long results are 1 << 40 and the vibrate argument is 1 << 33, recorded as 8589934592.
    // Neither fits in 32 bits, so a value cut down to an int on its way through would show.
    const Case cases[] = {
        {[&] { initAmazonVideo("s1"); }, "initAmazonVideo|s1"},
        {[&] { initBanner(two, 2); }, "initBanner|[unit-a,unit-b]"},
        {[&] { initBannerNav(two, 2); }, "initBannerNav|[unit-a,unit-b]"},
        {[&] { EXPECT_EQ(7, ifSucFetchBanner()); }, "ifSucFetchBanner"},
        {[&] { EXPECT_EQ(7, getBannerHeightPx()); }, "getBannerHeightPx"},
        {[&] { EXPECT_EQ(7, getBannerHeightPxHavePad()); }, "getBannerHeightPxHavePad"},
        {[&] { initInterstitial(two, 2); }, "initInterstitial|[unit-a,unit-b]"},
        {[&] { EXPECT_EQ(7, isCanShowInterstitialInterval(1)); }, "isCanShowInterstitialInterval|1"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, showInterstitial()); }, "showInterstitial"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, showInterstitialInterval(1)); }, "showInterstitialInterval|1"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, showInterstitialGroupWithName("s1")); },
         "showInterstitialGroupWithName|s1"},
        {[&] { initRewardVideo(two, 2); }, "initRewardVideo|[unit-a,unit-b]"},
        {[&] { EXPECT_EQ(7, isRewardVideoHP()); }, "isRewardVideoHP"},
        {[&] { EXPECT_EQ(7, isCanShowRewardvideo()); }, "isCanShowRewardvideo"},
        {[&] { showRewardvideo(); }, "showRewardvideo"},
        {[&] { showRewardVideoGroupWithName("s1"); }, "showRewardVideoGroupWithName|s1"},
        {[&] { initLocalVideo("s1"); }, "initLocalVideo|s1"},
        {[&] { EXPECT_EQ(7, ifSucFetchLocalVideo()); }, "ifSucFetchLocalVideo"},
        {[&] { showLocalVideo(); }, "showLocalVideo"},
        {[&] { initNativeAds(two, 2); }, "initNativeAds|[unit-a,unit-b]"},
        {[&] { EXPECT_EQ(7, isCanShowNativeAds()); }, "isCanShowNativeAds"},
        {[&] { showNativeAds(1, 2, 3, 4); }, "showNativeAds|1|2|3|4"},
        {[&] { hideNativeAds(); }, "hideNativeAds"},
        {[&] { hideAndRefreshNativeAds(); }, "hideAndRefreshNativeAds"},
        {[&] { hideAndRefreshNativeAdsInterval(1); }, "hideAndRefreshNativeAdsInterval|1"},
        {[&] { setAdLoadingViewText("s1"); }, "setAdLoadingViewText|s1"},
        {[&] { reachPlacementBanner("s1"); }, "reachPlacementBanner|s1"},
        {[&] { reachPlacementInterstitial("s1"); }, "reachPlacementInterstitial|s1"},
        {[&] { reachPlacementRewardVideo("s1"); }, "reachPlacementRewardVideo|s1"},
        {[&] { triggerPlacementInterstitial("s1"); }, "triggerPlacementInterstitial|s1"},
        {[&] { triggerPlacementRewardVideo("s1"); }, "triggerPlacementRewardVideo|s1"},
        {[&] { EXPECT_EQ(7, isFacebookAlreadyLogin()); }, "isFacebookAlreadyLogin"},
        {[&] { loginFacebook(); }, "loginFacebook"},
        {[&] { loginFacebookWithFriends(); }, "loginFacebookWithFriends"},
        {[&] { logoutFacebook(); }, "logoutFacebook"},
        {[&] { shareFacebook("s1", "s2", "s3", "s4"); }, "shareFacebook|s1|s2|s3|s4"},
        {[&] { inviteFacebook("s1", "s2"); }, "inviteFacebook|s1|s2"},
        {[&] { requestPublishPermission(); }, "requestPublishPermission"},
        {[&] { getFacebookFriendsImage("s1"); }, "getFacebookFriendsImage|s1"},
        {[&] { getFacebookUserGameFriends(); }, "getFacebookUserGameFriends"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, getFacebookUserID()); }, "getFacebookUserID"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, getFacebookUserName()); }, "getFacebookUserName"},
        {[&] { EXPECT_EQ(7, isGoogleAlreadyLogin()); }, "isGoogleAlreadyLogin"},
        {[&] { loginGoogle(); }, "loginGoogle"},
        {[&] { logoutGoogle(); }, "logoutGoogle"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, getGoogleUserID()); }, "getGoogleUserID"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, getGoogleUserName()); }, "getGoogleUserName"},
        {[&] { shareAppAllUrl("s1", "s2"); }, "shareAppAllUrl|s1|s2"},
        {[&] { mailWithAttach("s1", "s2", "s3", "s4"); }, "mailWithAttach|s1|s2|s3|s4"},
        {[&] { oneLink("s1"); }, "oneLink|s1"},
        {[&] { copyToClipboard("s1"); }, "copyToClipboard|s1"},
        {[&] { tenjinEvent("s1"); }, "tenjinEvent|s1"},
        {[&] { tenjinEventWithValue("s1", 2); }, "tenjinEventWithValue|s1|2"},
        {[&] { firebaseEvent("s1"); }, "firebaseEvent|s1"},
        {[&] { firebaseEventWithValue("s1", "s2"); }, "firebaseEventWithValue|s1|s2"},
        {[&] { firebaseSetUserProperty("s1", "s2"); }, "firebaseSetUserProperty|s1|s2"},
        {[&] { FacebookEvent("s1"); }, "FacebookEvent|s1"},
        {[&] { addEventSentCountry("s1"); }, "addEventSentCountry|s1"},
        {[&] { sendLevelEventToFB(1); }, "sendLevelEventToFB|1"},
        {[&] { sendAdEventToFB("s1"); }, "sendAdEventToFB|s1"},
        {[&] { addDayStartLevel(); }, "addDayStartLevel"},
        {[&] { startLevel(1); }, "startLevel|1"},
        {[&] { finishLevel(1); }, "finishLevel|1"},
        {[&] { gameLoadFinish(); }, "gameLoadFinish"},
        {[&] { irateEvent(); }, "irateEvent"},
        {[&] { KDSEvent("s1", "s2"); }, "KDSEvent|s1|s2"},
        {[&] { setKDSEventPublicProperties("s1"); }, "setKDSEventPublicProperties|s1"},
        {[&] { setKDSUserProperties("s1"); }, "setKDSUserProperties|s1"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, getFireBaseCfgString("s1")); }, "getFireBaseCfgString|s1"},
        {[&] { EXPECT_EQ(int64_t(1) << 40, getFireBaseCfgLong("s1")); }, "getFireBaseCfgLong|s1"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, getFirebaseTestVaule1()); }, "getFirebaseTestVaule1"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, getFirebaseTestVaule2()); }, "getFirebaseTestVaule2"},
        {[&] { EXPECT_EQ(7, getFirebaseTestGroupID()); }, "getFirebaseTestGroupID"},
        {[&] { EXPECT_EQ(7, getFirebaseTestTestID()); }, "getFirebaseTestTestID"},
        {[&] { EXPECT_EQ(7, getInfoboxVersion()); }, "getInfoboxVersion"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, getFirebaseRankID()); }, "getFirebaseRankID"},
        {[&] { getFireBaseDBData("s1"); }, "getFireBaseDBData|s1"},
        {[&] { submitFireBaseScore("s1", 2); }, "submitFireBaseScore|s1|2"},
        {[&] { getFireBaseScores("s1", 2); }, "getFireBaseScores|s1|2"},
        {[&] { getFireBaseScoreByFBUserID("s1"); }, "getFireBaseScoreByFBUserID|s1"},
        {[&] { getFireBaseInfoboxVersion(); }, "getFireBaseInfoboxVersion"},
        {[&] { getFireBaseInfoboxUpdate(); }, "getFireBaseInfoboxUpdate"},
        {[&] { uploadFirebaseFile("s1"); }, "uploadFirebaseFile|s1"},
        {[&] { forceUploadFirebaseFile("s1"); }, "forceUploadFirebaseFile|s1"},
        {[&] { downloadFirebaseFile("s1"); }, "downloadFirebaseFile|s1"},
        {[&] { forceDownloadFirebaseFile("s1"); }, "forceDownloadFirebaseFile|s1"},
        {[&] { setFirebaseReplaceDataComplete(); }, "setFirebaseReplaceDataComplete"},
        {[&] { getFirebaseMetaData("s1"); }, "getFirebaseMetaData|s1"},
        {[&] { cancelDownloadFirebaseFile(); }, "cancelDownloadFirebaseFile"},
        {[&] { isNeedDownloadFirebaseFile("s1"); }, "isNeedDownloadFirebaseFile|s1"},
        {[&] { EXPECT_EQ(7, renameFile("s1", "s2")); }, "renameFile|s1|s2"},
        {[&] { deleteFirebaseFile("s1"); }, "deleteFirebaseFile|s1"},
        {[&] { setSyncType(1); }, "setSyncType|1"},
        {[&] { reportAchievement("s1", 2); }, "reportAchievement|s1|2"},
        {[&] { getGameCenterPlayerCenteredScores("s1"); }, "getGameCenterPlayerCenteredScores|s1"},
        {[&] { getGameCenterTopScores("s1"); }, "getGameCenterTopScores|s1"},
        {[&] { EXPECT_EQ(7, getPlayerScore("s1")); }, "getPlayerScore|s1"},
        {[&] { startNotification("s1", 2, 3); }, "startNotification|s1|2|3"},
        {[&] { startNotificationNew(two, 2, two, 2); },
         "startNotificationNew|[unit-a,unit-b]|[unit-a,unit-b]"},
        {[&] { cancelAllNotifications(); }, "cancelAllNotifications"},
        {[&] { cancelNotificationById(1); }, "cancelNotificationById|1"},
        {[&] { EXPECT_EQ(7, isNotificationEnabled()); }, "isNotificationEnabled"},
        {[&] { goToSet(); }, "goToSet"},
        {[&] { EXPECT_EQ(int64_t(1) << 40, getTotalMemory()); }, "getTotalMemory"},
        {[&] { EXPECT_EQ(int64_t(1) << 40, getAvailMemory()); }, "getAvailMemory"},
        {[&] { EXPECT_EQ(7, isLangZh()); }, "isLangZh"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, getVersionName()); }, "getVersionName"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, getLocalLanguage()); }, "getLocalLanguage"},
        {[&] { EXPECT_EQ(kBmpAndBeyond, getAllLocalLanguage()); }, "getAllLocalLanguage"},
        {[&] { EXPECT_EQ(int64_t(1) << 40, getNetUTCTimeSec()); }, "getNetUTCTimeSec"},
        {[&] { EXPECT_EQ(7, isNetworkConnected()); }, "isNetworkConnected"},
        {[&] { EXPECT_EQ(7, isPad()); }, "isPad"},
        {[&] { vibrate(int64_t(1) << 33); }, "vibrate|8589934592"},
        {[&] { requestCamera(); }, "requestCamera"},
        {[&] { requestAlbum(); }, "requestAlbum"},
        {[&] { EXPECT_EQ(7, isPermissionCameraGranted()); }, "isPermissionCameraGranted"},
        {[&] { EXPECT_EQ(7, isPermissionAlbumGranted()); }, "isPermissionAlbumGranted"},
        {[&] { requestPermission("s1"); }, "requestPermission|s1"},
        {[&] { EXPECT_EQ(7, isPermissionGranted("s1")); }, "isPermissionGranted|s1"},
        {[&] { saveImageToPhotoAlbum("s1"); }, "saveImageToPhotoAlbum|s1"},
        {[&] { selectFromAlbum(); }, "selectFromAlbum"},
        {[&] { EXPECT_EQ(7, ifInstallSoftware("s1")); }, "ifInstallSoftware|s1"},
        {[&] { openStore("s1"); }, "openStore|s1"},
        {[&] { openStoreApp("s1"); }, "openStoreApp|s1"},
        {[&] { requestImpressionUrl("s1"); }, "requestImpressionUrl|s1"},
        {[&] { EXPECT_EQ(7, getIsGDPROK()); }, "getIsGDPROK"},
        {[&] { EXPECT_EQ(7, isGDPRRegion()); }, "isGDPRRegion"},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(std::vector<std::string>{c.recorded}, takeCalls());
    }
    // emailTo has no Java method of its own: it goes through the one sendMailUrl uses. Its text
    // arrives in the third place, with the second and fourth left empty.
    emailTo("to@x", "hello");
    EXPECT_EQ(std::vector<std::string>{"sdMaU|to@x||hello|"}, takeCalls());
    EXPECT_EQ(nullptr, JniHelper::getEnv()->ExceptionOccurred());
}

// Goes one layer higher: MySdkTool's methods must end in the same Java calls as the wrappers
// beneath them, in the expected order.
TEST_F(BridgeTest, TheFacadeSpeaksThroughTheWrappers) {
    MySdkTool* sdk = MySdkTool::getMySdkTool();
    // Drops whatever getting the facade may have recorded, so the list below holds just the three
    // calls under test.
    takeCalls();
    sdk->mySendEmailPrivacy();
    sdk->myTGAEvent("gga_ads_cov", MySdkTool::getJsonString("location", "inter_should"));
    // The recorder answers 7 to iCSRVG, and the facade turns that into true.
    EXPECT_TRUE(sdk->myIfSucFetchIncentivizedVideo());
    // Four records for three calls, because the privacy mail first asks Java for its body (gElBd)
    // and then passes that answer on as the last text of sdMaU. The recorder's text therefore
    // travels from Java to C++ and back within one call.
    EXPECT_EQ((std::vector<std::string>{"gElBd",
                                        std::string("sdMaU|privacy@bootbrawl.example||Boot "
                                                    "Brawl_ANDROID_4.40_PrivacyFeedBack|") +
                                            kBmpAndBeyond,
                                        "TGE|gga_ads_cov|{\"location\":\"inter_should\"}", "iCSRVG"}),
              takeCalls());
    delete sdk;
}

TEST_F(BridgeTest, AThrowingMethodGivesTheDefaultAndLeavesNoException) {
    // Sets a static flag in the recorder that makes its next call throw. It works for one call
    // only, so it is set again before each wrapper.
    auto setThrow = [] {
        JNIEnv* env = JniHelper::getEnv();
        jclass record = env->FindClass("bridgetest/Record");
        env->SetStaticBooleanField(record, env->GetStaticFieldID(record, "throwNext", "Z"), JNI_TRUE);
        env->DeleteLocalRef(record);
    };
    setThrow();
    // One wrapper of each kind: an int falls back to 0, a text to the empty string, and a call
    // without a result just returns.
    EXPECT_EQ(0, getVersion());
    setThrow();
    EXPECT_EQ("", getEmailBody());
    setThrow();
    showBanner();
    // Asked after the last throwing call, before anything else could clear the exception: the
    // wrapper itself has to have done it.
    EXPECT_EQ(nullptr, JniHelper::getEnv()->ExceptionOccurred());
    EXPECT_EQ(7, getVersion());  // and the next call works
}

TEST_F(BridgeTest, TextsOutsideThePlaneNullsAndBadBytesPassSafely) {
    // Mixes characters of two bytes (U+00E9) and four bytes (U+1D11E, U+1F3C6) in UTF-8, so a
    // conversion that treats only one length correctly is caught.
    const char* music = "\U0001D11E clef, \u00E9t\u00E9, \U0001F3C6 cup";
    // The null second text reaches Java as an empty one, hence the record that ends with a bar.
    TGAEvent(music, nullptr);
    // 0xFF never occurs in UTF-8, and 0xC3 needs a continuation byte where "(" follows. Each
    // becomes one U+FFFD and the readable "(bad" is kept. The three surrogate bytes together
    // become a single U+FFFD.
    TGAEvent("\xFF\xC3(bad", "\xED\xA0\x80");  // stray bytes and a surrogate written as UTF-8
    EXPECT_EQ((std::vector<std::string>{std::string("TGE|") + music + "|", "TGE|\uFFFD\uFFFD(bad|\uFFFD"}),
              takeCalls());

    setRewardVedioCallBack([](const char* s) { note(std::string("finish|") + s); }, nullptr);
    // Calls the native straight from this thread, which is the game's, so the slot has run by the
    // time callJava returns.
    callJava(QVSDK_CALLBACK_CLASS, "nativeFinishReward", "(Ljava/lang/String;)V", {jtext(music)});
    callJava(QVSDK_CALLBACK_CLASS, "nativeFinishReward", "(Ljava/lang/String;)V", {jtext(nullptr)});
    // The null Java string arrives in the slot as an empty text. A null pointer would not do, as
    // the slot appends its argument to a std::string.
    EXPECT_EQ((std::vector<std::string>{std::string("finish|") + music, "finish|"}), g_fired);

    // A lone surrogate from Java arrives as U+FFFD, not as bytes no decoder accepts.
    const jchar lone[] = {'a', 0xD83D, 'b'};
    // 0xD83D opens a surrogate pair, but "b" cannot close it. Only the lone unit is replaced; the
    // letters on both sides stay.
    EXPECT_EQ("a\uFFFDb", eng::utf16ToUtf8(lone, 3));
}

// Every slot with its registration, the native that fires it and the arguments it is fired with
// (an int and two texts, taken as the native's parameters take them).
struct NativeCase {
    // The class as JNI writes it, with slashes, and below it the native's name exactly as Java
    // declares it. Both are looked up as text, so the spelling must match.
    const char* cls;
    const char* native;
    // The number and the two texts are there for every case. A native that takes fewer leaves the
    // rest unused, and the table fills those with 0 and "".
    int number;
    const char* first;
    const char* second;
    std::function<void(bool on)> reg;  // fills (on) or empties the slot
    // The line the slot must leave in g_fired, made of a word for the slot and the arguments it
    // was given.
    const char* fired;
};

// Built once and shared by the test on the game's thread and the one on other threads. The plus
// before each lambda turns it into a plain function pointer, the type the slots take and one that
// can stand beside nullptr in the conditional.
const std::vector<NativeCase>& nativeCases() {
    static const std::vector<NativeCase> cases = {
        {QVSDK_CALLBACK_CLASS, "nativeShowBanner", 0, "", "",
         [](bool on) { setBannerShowCallBack(on ? +[] { note("banner"); } : nullptr); }, "banner"},
        {QVSDK_CALLBACK_CLASS, "nativeShowAd", 0, "", "",
         [](bool on) { setAdShowCloseClickCallBack(on ? +[] { note("show"); } : nullptr, nullptr, nullptr); },
         "show"},
        {QVSDK_CALLBACK_CLASS, "nativeHideAd", 0, "", "",
         [](bool on) { setAdShowCloseClickCallBack(nullptr, on ? +[] { note("hide"); } : nullptr, nullptr); },
         "hide"},
        {QVSDK_CALLBACK_CLASS, "nativeClickAd", 0, "", "",
         [](bool on) {
             // One registration function fills the show, hide and click slots together. Each of
             // the three cases fills only its own and passes null for the other two, so a native
             // wired to its neighbour's slot would leave no line.
             setAdShowCloseClickCallBack(nullptr, nullptr, on ? +[] { note("click"); } : nullptr);
         },
         "click"},
        {QVSDK_CALLBACK_CLASS, "nativeFinishReward", 0, "watched", "",
         [](bool on) {
             // Finished and unfinished rewards share a registration in the same way: this case
             // fills the first slot, the next one the second.
             setRewardVedioCallBack(on ? +[](const char* s) { note(std::string("finish|") + s); } : nullptr,
                                    nullptr);
         },
         "finish|watched"},
        {QVSDK_CALLBACK_CLASS, "nativeNotFinishReward", 0, "cut", "",
         [](bool on) {
             setRewardVedioCallBack(nullptr,
                                    on ? +[](const char* s) { note(std::string("not|") + s); } : nullptr);
         },
         "not|cut"},
        {QVSDK_CALLBACK_CLASS, "nativeShowGDPRDialog", 1, "first", "second",
         [](bool on) {
             // The case with the most arguments: an int and two texts, which the slot writes in
             // the order it gets them, so swapped texts would show.
             setShowGDPRDialogCallBack(
                 on ? +[](int i, const char* a,
                          const char* b) { note("gdpr|" + std::to_string(i) + "|" + a + "|" + b); }
                    : nullptr);
         },
         "gdpr|1|first|second"},
        {PRIVACY_WEB_CLASS, "deletePlayerData", 0, "please", "",
         [](bool on) {
             setDeletePlayerDataCallBack(on ? +[](const char* s) { note(std::string("delete|") + s); }
                                            : nullptr);
         },
         "delete|please"},
        {PRIVACY_WEB_CLASS, "openEmail", 0, "mail", "",
         [](bool on) {
             setOpenEmailCallBack(on ? +[](const char* s) { note(std::string("email|") + s); } : nullptr);
         },
         "email|mail"},
        {PRIVACY_WEB_CLASS, "openWebState", 0, "open", "",
         [](bool on) {
             setOpenWebStateCallBack(on ? +[](const char* s) { note(std::string("web|") + s); } : nullptr);
         },
         "web|open"},
        {QVSDK_CALLBACK_CLASS, "nativGetGameCenterScores", 9, "top", "",
         [](bool on) {
             setGetGameCenterScoresCallBack(
                 on ? +[](int i, const char* s) { note("scores|" + std::to_string(i) + "|" + s); } : nullptr);
         },
         "scores|9|top"},
        {QVSDK_CALLBACK_CLASS, "nativefirebaseDownloadFileFailed", -3, "", "",
         [](bool on) {
             // A negative number shows that the sign survives the trip. Only the failure slot is
             // filled; the one before it stays empty.
             setFireBaseDownloadFileCallBack(
                 nullptr, on ? +[](int i) { note("download|" + std::to_string(i)); } : nullptr);
         },
         "download|-3"},
        {QVSDK_CALLBACK_CLASS, "nativefirebaseIsNeedDownloadFile", 1, "", "",
         [](bool on) {
             setFireBaseIsNeedDownloadFileCallBack(on ? +[](int i) { note("need|" + std::to_string(i)); }
                                                      : nullptr);
         },
         "need|1"},
        {QVSDK_CALLBACK_CLASS, "nativeTenjinDeeplink", 0, "link", "",
         [](bool on) {
             setTenjinDeepLinkCallBack(on ? +[](const char* s) { note(std::string("tenjin|") + s); }
                                          : nullptr);
         },
         "tenjin|link"},
        {QVSDK_CALLBACK_CLASS, "nativeFetchFailedAd", 0, "", "",
         [](bool on) { setAdFetchCallBack(nullptr, on ? +[] { note("fetch failed"); } : nullptr); },
         "fetch failed"},
        {QVSDK_CALLBACK_CLASS, "nativeGoogleLoginSuccess", 0, "", "",
         [](bool on) { setGoogleLoginCallBack(on ? +[] { note("google"); } : nullptr, nullptr); }, "google"},
        {APP_ACTIVITY_CLASS, "nativeHomeCallBack", 0, "", "",
         [](bool on) { setHomeCallBack(on ? +[] { note("home"); } : nullptr); }, "home"},
        {APP_ACTIVITY_CLASS, "nativeLauncherBugCallBack", 0, "", "",
         [](bool on) { setLauncherBugCallBack(on ? +[] { note("bug"); } : nullptr); }, "bug"},
    };
    return cases;
}

// Runs each native twice on the game's thread: first with its slot empty, where nothing may
// happen, then with it filled, where its line must be there as soon as the call returns.
TEST_F(BridgeTest, EveryNativeFiresItsSlotWithTheJavaArgumentsAndEmptySlotsDropTheirEvents) {
    for (const NativeCase& c : nativeCases()) {
        // Empties the slot explicitly, since slots belong to the process and not to a test.
        c.reg(false);
        callNative(c.cls, c.native, false, c.number, c.first, c.second);
        EXPECT_TRUE(g_fired.empty()) << c.native << " fired an empty slot";
        c.reg(true);
        callNative(c.cls, c.native, false, c.number, c.first, c.second);
        EXPECT_EQ(std::vector<std::string>{c.fired}, g_fired) << c.native;  // at once, on this thread
        g_fired.clear();
        // Leaves the slot empty for the next case. Registrations that fill several slots at once
        // would otherwise carry over.
        c.reg(false);
    }
    // Natives without a slot are accepted and do nothing.
    callNative(QVSDK_CALLBACK_CLASS, "nativeBackPressed", false, 0, "", "");
    // Java declares these as well, so they have to be callable. With no slot to fire, the list
    // must still be empty afterwards.
    callNative(QVSDK_CALLBACK_CLASS, "nativeGoogleLoginFailed", false, 0, "", "");
    callNative(QVSDK_CALLBACK_CLASS, "nativeNetworkStateChanged", false, 2, "", "");
    callNative(QVSDK_CALLBACK_CLASS, "nativeJoinActiveCallback", false, 1, "x", "");
    EXPECT_TRUE(g_fired.empty());
    EXPECT_FALSE(g_firedOffTheMainThread);
}

// A phone's services report on threads of their own: the event waits, with copies of its texts
// (the Java strings are gone by then), and its slot runs on the game's thread at the start of the
// next frame, in the order the events came.
TEST_F(BridgeTest, EveryNativeCalledOnAnotherThreadFiresItsSlotOnTheGameThreadInOrder) {
    // The same table, with each native called on a Java thread of its own. Its slot may not run
    // until the game's thread runs its tasks.
    for (const NativeCase& c : nativeCases()) {
        c.reg(true);
        callNative(c.cls, c.native, true, c.number, c.first, c.second);
        EXPECT_TRUE(g_fired.empty()) << c.native << " ran on the Java thread";
        // The count of 1 shows that the event is already queued when callNative returns, and that
        // one event makes exactly one task.
        EXPECT_EQ(1u, eng::runMainThreadTasks()) << c.native;
        EXPECT_EQ(std::vector<std::string>{c.fired}, g_fired) << c.native;
        g_fired.clear();
        // Emptied before the second event is sent, so that event meets an empty slot when its task
        // runs. The slot is looked up at that moment, not when the event comes in.
        c.reg(false);
        // An event whose slot is empty when the game gets to it is dropped.
        callNative(c.cls, c.native, true, c.number, c.first, c.second);
        eng::runMainThreadTasks();
        EXPECT_TRUE(g_fired.empty()) << c.native;
    }
    // Several events of several kinds, from several threads, keep their order.
    setAdShowCloseClickCallBack([] { note("show"); }, [] { note("hide"); }, nullptr);
    // Four registrations fill five slots whose arguments differ in kind: none, one text, an int
    // with two texts, and an int. They have to share one queue for the order below to hold.
    setRewardVedioCallBack([](const char* s) { note(std::string("finish|") + s); }, nullptr);
    setShowGDPRDialogCallBack(
        [](int i, const char* a, const char* b) { note("gdpr|" + std::to_string(i) + "|" + a + "|" + b); });
    setFireBaseIsNeedDownloadFileCallBack([](int i) { note("need|" + std::to_string(i)); });
    callNative(QVSDK_CALLBACK_CLASS, "nativeShowAd", true, 0, "", "");
    // The emoji has to survive in the copy made for the queue, not only in a direct call.
    callNative(QVSDK_CALLBACK_CLASS, "nativeShowGDPRDialog", true, 1, "\U0001F600", "b");
    callNative(QVSDK_CALLBACK_CLASS, "nativeFinishReward", true, 0, "video", "");
    callNative(QVSDK_CALLBACK_CLASS, "nativefirebaseIsNeedDownloadFile", true, 4, "", "");
    callNative(QVSDK_CALLBACK_CLASS, "nativeHideAd", true, 0, "", "");
    EXPECT_TRUE(g_fired.empty());
    // All five events run in one round of tasks, and the count shows that none was merged or lost.
    EXPECT_EQ(5u, eng::runMainThreadTasks());
    // The same order as the five calls above. With a queue for each kind of event, "hide" could
    // come straight after "show".
    EXPECT_EQ((std::vector<std::string>{"show", "gdpr|1|\U0001F600|b", "finish|video", "need|4", "hide"}),
              g_fired);
    EXPECT_FALSE(g_firedOffTheMainThread);
    // Empties the slots again, since they outlive the test and would write to g_fired for any
    // later one in this process.
    setAdShowCloseClickCallBack(nullptr, nullptr, nullptr);
    setRewardVedioCallBack(nullptr, nullptr);
    setShowGDPRDialogCallBack(nullptr);
    setFireBaseIsNeedDownloadFileCallBack(nullptr);
}

// The number of threads the VM knows.
int javaThreads() {
    eng::JniMethodInfo info;
    // -1 stands for a failed lookup, a count no VM can have, so the comparisons of the caller
    // fail.
    if (!JniHelper::getStaticMethodInfo(info, "bridgetest/Jni", "threads", "()I")) return -1;
    int n = info.env->CallStaticIntMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
    return n;
}

// A thread of the game's that calls Java is attached for the call's sake and leaves the VM when it
// ends; it finds the app's classes (kept since the library was loaded).
TEST_F(BridgeTest, AThreadTheBridgeAttachesFindsTheClassesAndLeavesTheVmWhenItEnds) {
    // Counted before the worker exists, as the VM may have threads of its own. The test compares
    // differences, not fixed numbers.
    const int before = javaThreads();
    int during = 0;
    // Three calls into Java from one new thread. The first attaches it and the later ones find it
    // attached, which is why the count rises by one and not by three.
    std::thread worker([&during] {
        showBanner();
        EXPECT_EQ(7, getVersion());
        during = javaThreads();
    });
    // The thread leaves the VM as it ends, so the second count is only right after the join. The
    // join also makes it proper to read during here.
    worker.join();
    EXPECT_EQ(before + 1, during);
    EXPECT_EQ(before, javaThreads());
    EXPECT_EQ((std::vector<std::string>{"shB", "QVgVe"}), takeCalls());
}

// Passes the native a null context first and a real one second, and looks after each at whether a
// class loader is kept.
TEST_F(BridgeTest, TheInitEnvironmentKeepsTheContextsClassLoaderForThreadsOfTheGame) {
    JNIEnv* env = JniHelper::getEnv();
    // A value-initialised jvalue is all zero, which makes the object argument a null reference.
    callJava(QVSDK_CALLBACK_CLASS, "nativeSetInitEnvironment", "(Ljava/lang/Object;)V", {jvalue{}});
    EXPECT_FALSE(JniHelper::hasClassLoader());  // a null context ends it quietly
    jclass contextClass = env->FindClass("android/content/Context");
    ASSERT_NE(nullptr, contextClass);
    // JNI names a constructor <init> and gives it the return type V.
    jobject context = env->NewObject(contextClass, env->GetMethodID(contextClass, "<init>", "()V"));
    jvalue arg;
    arg.l = context;
    callJava(QVSDK_CALLBACK_CLASS, "nativeSetInitEnvironment", "(Ljava/lang/Object;)V", {arg});
    EXPECT_TRUE(JniHelper::hasClassLoader());
    // A class not kept at load time is found through it, from a thread of the game's own.
    std::thread worker([] {
        // A plain FindClass on a thread attached from native code asks the system class loader,
        // which on a phone does not know the app's classes. The kept loader is what makes this
        // lookup work there.
        eng::JniMethodInfo info;
        EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, "android/content/Context", "asked",
                                                   "()[Ljava/lang/String;"));
        // The expectation above does not stop the thread, so after a failed lookup there may be no
        // class to release.
        if (info.classID) info.env->DeleteLocalRef(info.classID);
    });
    worker.join();
    // Lists the classes the context's loader was asked for. The name has dots, as Java's loadClass
    // takes it, not the slashes of JNI. One entry means that only the worker's lookup went through
    // the loader; the lookup texts makes here, before it calls asked, adds none.
    EXPECT_EQ(std::vector<std::string>{"android.content.Context"},
              texts("android/content/Context", "asked", "()[Ljava/lang/String;"));
}

// Without the Java classes (an empty class path) every wrapper yields its default.
TEST(BridgeWithoutClasses, EveryWrapperGivesItsDefault) {
    // The JVM starts with a class path that leads nowhere, so the failures come from the lookup of
    // the classes and not from a missing VM.
    if (!startJvm("/nonexistent-bootbrawl-classes"))
        GTEST_SKIP() << "this process's JVM has another class path";
    EXPECT_EQ("", showInterstitialGroup());
    EXPECT_EQ("", getEmailBody());
    EXPECT_EQ(0, isCanShowRewardVideoGroup());
    EXPECT_EQ(0, getVersion());
    // Calls without a result, one of them passing an array: they have nothing to return, so it is
    // enough that they come back.
    showBanner();
    openPrivacyWeb("#", "0", "#", "#");
    const char* none[] = {"x"};
    initBannerAndSetHeight(none, 1, 0, 0, 2, 10);
    // A class that is not found leaves an exception pending in JNI. None may remain after the
    // calls above.
    EXPECT_EQ(nullptr, JniHelper::getEnv()->ExceptionOccurred());
}

// While the VM starts, the calls that return nothing wait and are made in order once it is up; a
// call that returns something answers its default at once.
TEST(BridgeWhileTheVmStarts, CallsWaitForItInOrderAndResultsAreTheirDefaults) {
    // The state between no VM and a running one occurs once in a process, so this test can only
    // run where nothing has started the JVM yet.
    if (JniHelper::getJavaVM()) GTEST_SKIP() << "this process has its VM already";
    JniHelper::startJavaVMInBackground(BB_BRIDGE_TEST_CLASSPATH, {});
    // Set by hand because the start does not go through startJvm. Otherwise later tests in this
    // process would compare with an empty path and skip.
    jvmClassPath() = BB_BRIDGE_TEST_CLASSPATH;
    ASSERT_TRUE(JniHelper::isStarting());
    // Three calls without a result are mixed with two that return something. Only the three appear
    // in the record at the end: the other two were answered with 0 and "" and are not made up for
    // later.
    setIsNewUser(1);
    const char* units[] = {"unit-a"};
    initRewardVideoGroup(units, 1);
    EXPECT_EQ(0, getVersion());
    EXPECT_EQ("", getEmailBody());
    TGAEvent("gga_first_login", "{\"first_login\":\"now\"}");
    // Bounds the wait, so that a start that hangs fails at the assertion after the loop and does
    // not block the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (JniHelper::isStarting() && std::chrono::steady_clock::now() < deadline) {
        // Goes on running the game thread's tasks during the wait, as the game's frames would.
        eng::runMainThreadTasks();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(JniHelper::isStarting());
    JniHelper::finishStart();
    ASSERT_NE(nullptr, JniHelper::getJavaVM());
    // The calls arrive in the order they were made, with the array and the texts whole.
    EXPECT_EQ((std::vector<std::string>{"setIsNeUr|1", "iRVG|[unit-a]",
                                        "TGE|gga_first_login|{\"first_login\":\"now\"}"}),
              takeCalls());
    EXPECT_EQ(7, getVersion());  // and now the answers are Java's
}

// --- against the real Java part ----------------------------------------------------------------------

class BridgeAgainstTheJavaPart : public ::testing::Test {
  protected:
    // Unlike BridgeTest this fixture clears neither the list of fired slots nor any recorder, so
    // tests that look at g_fired clear it themselves.
    void SetUp() override {
        // The start runs JNI_OnLoad, which fails when a class refuses its natives.
        if (!startJvm(BB_BRIDGE_REAL_CLASSPATH)) GTEST_SKIP() << "this process's JVM has another class path";
    }
    // One of the settings the game passes the Java part.
    static void setProperty(const char* name, const char* value) {
        eng::JniMethodInfo info;
        ASSERT_TRUE(
            JniHelper::getStaticMethodInfo(info, "java/lang/System", "setProperty",
                                           "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"));
        // Java's setProperty returns the value it replaced, or null if there was none. That makes
        // a local reference to release, though the value itself is of no use here.
        jvalue args[] = {jtext(name), jtext(value)};
        jobject before = info.env->CallStaticObjectMethodA(info.classID, info.methodID, args);
        if (before) info.env->DeleteLocalRef(before);
        info.env->DeleteLocalRef(info.classID);
    }
    // Runs the game thread's tasks until something fired, or 30 s.
    static void waitForAReport() {
        // Running out of time is not reported here. The caller then finds g_fired empty, and its
        // comparison fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (g_fired.empty() && std::chrono::steady_clock::now() < deadline) {
            eng::runMainThreadTasks();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(BridgeAgainstTheJavaPart, EveryWrapperFindsItsJavaMethod) {
    std::set<std::string> names;
    for (const BridgeJavaMethod& m : bridgeJavaMethods()) {
        eng::JniMethodInfo info;
        // Only looks the method up by class, name and signature and does not call it, so nothing
        // of the real Java part runs.
        EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, m.className, m.name, m.signature))
            << m.className << "." << m.name << " " << m.signature;
        if (info.classID) info.env->DeleteLocalRef(info.classID);
        names.insert(std::string(m.className) + "." + m.name);
    }
    // The set drops repeats, so it is as large as the table only if each class and name occurs
    // once. Two entries that differ only in signature count as a repeat as well.
    EXPECT_EQ(bridgeJavaMethods().size(), names.size()) << "two wrappers call one Java method";
}

// Every native a Java class declares has its export here (the function that is registered), and
// every export of ours is declared by its Java class, name and signature alike.
TEST_F(BridgeAgainstTheJavaPart, EveryNativeJavaDeclaresIsExportedAndEveryExportIsDeclared) {
    for (const char* cls : {QVSDK_CALLBACK_CLASS, PRIVACY_WEB_CLASS, APP_ACTIVITY_CLASS}) {
        // Jni.natives returns each native the class declares as its name, a space and its
        // signature, the form ours is built in below.
        std::vector<std::string> declared =
            texts("bridgetest/Jni", "natives", "(Ljava/lang/String;)[Ljava/lang/String;", {jtext(cls)});
        std::vector<std::string> ours;
        for (const BridgeNative& n : bridgeNatives()) {
            if (std::string(n.className) != cls) continue;
            ours.push_back(std::string(n.name) + " " + n.signature);
            // Looks the name up among the symbols of the whole process. It must be found and be
            // the very function in the table; a function that is not exported gives null, and a
            // second one of the same name another address.
            EXPECT_EQ(n.function, dlsym(RTLD_DEFAULT, n.exportName)) << n.exportName << " is not exported";
        }
        // Both lists are sorted because Java promises no order for a class's methods. The
        // comparison then shows what is missing on either side.
        std::sort(declared.begin(), declared.end());
        std::sort(ours.begin(), ours.end());
        // Two empty lists would be equal, so without this a class whose natives were not found
        // could pass.
        EXPECT_FALSE(declared.empty()) << cls;
        EXPECT_EQ(declared, ours) << cls;
    }
}

// The desktop's stand-in reward video reports from a thread of its own; the reward reaches the
// game on its thread, after the notice came and went.
TEST_F(BridgeAgainstTheJavaPart, TheStandInRewardVideoReportsOnTheGameThread) {
    const bbtest::TempDir temp("bbbridge");
    ASSERT_TRUE(temp.made());
    const std::string folder = temp.path().string();
    // The Java part reads its settings from system properties, so they are set before the first
    // call that needs them. The short ad time keeps the test quick.
    setProperty("bootbrawl.dataDir", folder.c_str());
    setProperty("bootbrawl.adSeconds", "0.05");
    g_fired.clear();
    setRewardVedioCallBack([](const char* s) { note(std::string("finish|") + s); }, nullptr);
    // The slot is filled before the video is asked for, so its report cannot come too early and be
    // dropped.
    ASSERT_EQ(1, isCanShowRewardVideoGroup());
    showRewardVideoGroup();
    // Nothing may have fired yet, however fast the video's thread is: its report waits for the
    // game's thread to run its tasks, which waitForAReport does.
    EXPECT_TRUE(g_fired.empty());
    waitForAReport();
    EXPECT_EQ(std::vector<std::string>{"finish|desktop_reward_video"}, g_fired);
    EXPECT_FALSE(g_firedOffTheMainThread);
    setRewardVedioCallBack(nullptr, nullptr);
}

// A link the desktop cannot open (here: no display) comes back to the game as a page's state, on
// the game's thread, so that the game can say so.
TEST_F(BridgeAgainstTheJavaPart, ALinkThatCannotOpenIsReportedBackToTheGame) {
    // Makes the Java part act as on a machine without a display, so the link fails here the same
    // way on every machine and no browser opens.
    setProperty("bootbrawl.display", "0");
    g_fired.clear();
    setOpenWebStateCallBack([](const char* s) { note(std::string("web|") + s); });
    openUrl("https://bootbrawl.example/page");
    waitForAReport();
    // The report carries the link after a fixed beginning, and it comes through the same slot as
    // the states of the privacy page.
    EXPECT_EQ(std::vector<std::string>{"web|not opened: https://bootbrawl.example/page"}, g_fired);
    EXPECT_FALSE(g_firedOffTheMainThread);
    setOpenWebStateCallBack(nullptr);
}

// A native whose Java method was renamed or re-signed is refused, and JNI_OnLoad reports it.
TEST_F(BridgeAgainstTheJavaPart, ANativeThatNoLongerMatchesItsJavaMethodIsRefused) {
    JNIEnv* env = JniHelper::getEnv();
    jclass cls = JniHelper::cacheClass(env, QVSDK_CALLBACK_CLASS);
    ASSERT_NE(nullptr, cls);
    // Takes the real function from the bridge's own table, so the attempts below differ from the
    // valid entry in nothing but name or signature.
    const BridgeNative* showBanner = nullptr;
    for (const BridgeNative& n : bridgeNatives())
        if (std::string(n.name) == "nativeShowBanner") showBanner = &n;
    ASSERT_NE(nullptr, showBanner);
    // The casts are needed because JNINativeMethod has plain char pointers. The signature says one
    // int where Java declares no parameter.
    const JNINativeMethod resigned[] = {
        {const_cast<char*>("nativeShowBanner"), const_cast<char*>("(I)V"), showBanner->function}};
    const JNINativeMethod renamed[] = {
        {const_cast<char*>("nativeShowBanners"), const_cast<char*>("()V"), showBanner->function}};
    // RegisterNatives raises NoSuchMethodError when the class has no native of that name and
    // signature. The helper must turn this into false and, as checked below, clear the exception.
    EXPECT_FALSE(JniHelper::registerNatives(env, cls, QVSDK_CALLBACK_CLASS, resigned, 1));
    EXPECT_FALSE(JniHelper::registerNatives(env, cls, QVSDK_CALLBACK_CLASS, renamed, 1));
    EXPECT_EQ(nullptr, env->ExceptionOccurred());
    // The counterpart: the same function with its true name and signature is accepted, so the two
    // refusals were due to what was changed. It also leaves the native registered as before.
    const JNINativeMethod same[] = {
        {const_cast<char*>("nativeShowBanner"), const_cast<char*>("()V"), showBanner->function}};
    EXPECT_TRUE(JniHelper::registerNatives(env, cls, QVSDK_CALLBACK_CLASS, same, 1));
}

}  // namespace
