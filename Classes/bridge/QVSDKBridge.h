/*
 * Gives the game plain functions for reaching the Java side and plain function pointers for
 * hearing back, so no JNI type appears in any signature here. Control goes out through a wrapper,
 * whose direct answer, if it has one, is its return value. Events come back separately, through
 * the slots. Each slot holds one function, so registering again replaces the earlier one. Register
 * a slot before making the call whose event it should receive, because a dropped event is not kept
 * for a later registration.
 */
#pragma once
// The native bridge to the app's Java part.
//
// Outgoing: one free function (plain exported name) per Java service, each calling one static
// method of the SDK entry class "com/vzrk/sdk/base/QVSDK" (openPrivacyWeb and closeHtml: the privacy
// page class "com/lumbrix/privacywebtoolsC/WebViewToolsWrapper"). Texts are NUL-terminated UTF-8; a
// text list is an array of texts with its count. Without the class or method (or without a JVM)
// a call does nothing and yields its default: 0, false or an empty text.
//
// Incoming: the Java part's native methods (QVSDKNatives.cpp) fire the callback slots filled by the
// registration functions below. An event whose slot is empty is dropped. Texts handed to a slot's
// function are valid until it returns.
#include <cstdint>
#include <string>
#include <vector>

// Class names are written with slashes, the form JNI's class lookup takes; the dotted Java form
// would not be found.
#define QVSDK_CLASS "com/vzrk/sdk/base/QVSDK"
// Declares most of the incoming natives. The exported function names in QVSDKNatives.cpp spell the
// same path with underscores, so a move or rename of the Java class has to be made in both places.
#define QVSDK_CALLBACK_CLASS "com/vzrk/sdk/base/CallBackInterfaceForPlaso"
// Serves both directions: the two privacy calls go out to it, and its natives openWebState,
// deletePlayerData and openEmail come in.
#define PRIVACY_WEB_CLASS "com/lumbrix/privacywebtoolsC/WebViewToolsWrapper"
#define APP_ACTIVITY_CLASS "org/bootbrawl/game/AppActivity"

// The Java method a wrapper calls.
struct BridgeJavaMethod {
    // The struct only points to its texts and frees nothing, so they have to outlive it, as string
    // literals do.
    const char* className;
    const char* name;
    // A JNI descriptor, with parameter types in parentheses and the result after them:
    // "(Ljava/lang/String;I)V" takes a String and an int and returns nothing. A lookup succeeds
    // only when name and descriptor both match the Java method.
    const char* signature;
};
// Those of every wrapper, in the order of this header.
const std::vector<BridgeJavaMethod>& bridgeJavaMethods();

// The five kinds of slot functions.
typedef void (*BridgeCallBack)();
// A bare function pointer carries no context, so the function has to find the game's objects by
// itself. A lambda converts to this type only if it captures nothing.
typedef void (*BridgeIntCallBack)(int);
// The pointer is never null, since it comes from a std::string's c_str(). A receiver that wants
// the text later has to copy it.
typedef void (*BridgeTextCallBack)(const char*);
typedef void (*BridgeIntTextCallBack)(int, const char*);
typedef void (*BridgeIntTextTextCallBack)(int, const char*, const char*);

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"  // text results are owned strings
#endif

extern "C" {

// --- outgoing calls that the game makes -----------------------------------------------------------
void openPrivacyWeb(const char* a, const char* b, const char* c, const char* d);
void initAmazon(const char* appId, const char* bannerId, const char* interstitialId);
// The array carries no length of its own, so count must not exceed the entries really there: for
// {"a", "b"} pass 2. The height stands last, after three other ints, and the compiler will not
// notice if they are swapped.
void initBannerAndSetHeight(const char** ids, int count, int a, int b, int c, int height);
void initInterstitialGroup(const char** ids, int count);
void initRewardVideoGroup(const char** ids, int count);
void showBanner();
void hideBanner();
void removeBanner();
// Yes-or-no answers travel as int. The default 0 therefore reads as "no" when the Java side is
// absent, and a caller that asks first simply skips the show call.
int isCanShowInterstitial();
int isCanShowInterstitialGroup();
int isCanShowInterstitialGroupInterval(int placement);
// The caller owns the returned text. The C linkage fixes only the exported name; a std::string
// result still needs a C++ caller.
std::string showInterstitialGroup();
std::string showInterstitialGroupInterval(int placement);
int isCanShowRewardVideoGroup();
void showRewardVideoGroup();
void authenticateLocalPlayer();
// The spelling is part of the exported name, so correcting it would break whatever links to it.
void submitScoreToCatagory(int score, const char* category);
void showLeaderboard(const char* board);
void showGameCenter();
void showAchievements();
void rateAppSystem(const char* packageName, const char* appId);
void dianZan();
void shareApp(const char* text, const char* picture, const char* a, const char* b);
void shareAppFacebook(const char* text, const char* picture, const char* a, const char* b);
void shareAppTwitter(const char* text, const char* picture, const char* a, const char* b);
void shareAppInstagram(const char* text, const char* picture, const char* a, const char* b);
void sendMailUrl(const char* recipient, const char* second, const char* subject, const char* body);
// An empty result can mean an empty body as well as an absent Java method; the two look the same
// here.
std::string getEmailBody();
void faceBook(const char* pageName, const char* pageId);
void instagram(const char* account);
void twitter(const char* account);
void copyFileFromAssetsToSDCard(const char* from, const char* to);
int getVersion();
void requestExternalStorage();
void openUrl(const char* url);
int isIphoneX();
void TGAEvent(const char* name, const char* properties);
void setTGAEventPublicProperties(const char* json);
void setTGAUserProperties(const char* json);
void setTGAUserPropertiesOnce(const char* json);
void addTGAUserProperties(const char* json);
void setIsNewUser(int isNew);
void addDayCompleteLevel();
void setGDPRResult(int result);
void clearQVSDKAllData();
void sucPassLevel();
void closeHtml();

// --- further wrappers the bridge offers and the game does not call -------------------------------
// Each calls the SDK entry class's static method of the same name (the names and signatures agreed
// with the Java part); emailTo is sendMailUrl(recipient, "", text, "").
void initAmazonVideo(const char* t1);
// In this group parameter names give only kind and position: t is a text, i an int, l a 64-bit
// integer, and list a text array followed by its count. So (t1, i2) means a text first and an int
// second.
void initBanner(const char** list1, int count1);
void initBannerNav(const char** list1, int count1);
int ifSucFetchBanner();
int getBannerHeightPx();
int getBannerHeightPxHavePad();
void initInterstitial(const char** list1, int count1);
int isCanShowInterstitialInterval(int i1);
std::string showInterstitial();
std::string showInterstitialInterval(int i1);
std::string showInterstitialGroupWithName(const char* t1);
void initRewardVideo(const char** list1, int count1);
int isRewardVideoHP();
int isCanShowRewardvideo();
void showRewardvideo();
void showRewardVideoGroupWithName(const char* t1);
void initLocalVideo(const char* t1);
int ifSucFetchLocalVideo();
void showLocalVideo();
void initNativeAds(const char** list1, int count1);
int isCanShowNativeAds();
void showNativeAds(int i1, int i2, int i3, int i4);
void hideNativeAds();
void hideAndRefreshNativeAds();
void hideAndRefreshNativeAdsInterval(int i1);
void setAdLoadingViewText(const char* t1);
void reachPlacementBanner(const char* t1);
void reachPlacementInterstitial(const char* t1);
void reachPlacementRewardVideo(const char* t1);
void triggerPlacementInterstitial(const char* t1);
void triggerPlacementRewardVideo(const char* t1);
int isFacebookAlreadyLogin();
void loginFacebook();
void loginFacebookWithFriends();
void logoutFacebook();
void shareFacebook(const char* t1, const char* t2, const char* t3, const char* t4);
void inviteFacebook(const char* t1, const char* t2);
void requestPublishPermission();
void getFacebookFriendsImage(const char* t1);
void getFacebookUserGameFriends();
std::string getFacebookUserID();
std::string getFacebookUserName();
int isGoogleAlreadyLogin();
void loginGoogle();
void logoutGoogle();
std::string getGoogleUserID();
std::string getGoogleUserName();
void shareAppAllUrl(const char* t1, const char* t2);
void mailWithAttach(const char* t1, const char* t2, const char* t3, const char* t4);
void oneLink(const char* t1);
void copyToClipboard(const char* t1);
void tenjinEvent(const char* t1);
void tenjinEventWithValue(const char* t1, int i2);
void firebaseEvent(const char* t1);
void firebaseEventWithValue(const char* t1, const char* t2);
void firebaseSetUserProperty(const char* t1, const char* t2);
void FacebookEvent(const char* t1);
void addEventSentCountry(const char* t1);
void sendLevelEventToFB(int i1);
void sendAdEventToFB(const char* t1);
void addDayStartLevel();
void startLevel(int i1);
void finishLevel(int i1);
void gameLoadFinish();
void irateEvent();
void KDSEvent(const char* t1, const char* t2);
void setKDSEventPublicProperties(const char* t1);
void setKDSUserProperties(const char* t1);
std::string getFireBaseCfgString(const char* t1);
// 64 bits wide, to match a Java long. The result type belongs to the JNI descriptor, so narrowing
// it to int here would no longer fit the Java method.
int64_t getFireBaseCfgLong(const char* t1);
std::string getFirebaseTestVaule1();
std::string getFirebaseTestVaule2();
int getFirebaseTestGroupID();
int getFirebaseTestTestID();
int getInfoboxVersion();
std::string getFirebaseRankID();
void getFireBaseDBData(const char* t1);
void submitFireBaseScore(const char* t1, int i2);
void getFireBaseScores(const char* t1, int i2);
void getFireBaseScoreByFBUserID(const char* t1);
void getFireBaseInfoboxVersion();
void getFireBaseInfoboxUpdate();
void uploadFirebaseFile(const char* t1);
void forceUploadFirebaseFile(const char* t1);
void downloadFirebaseFile(const char* t1);
void forceDownloadFirebaseFile(const char* t1);
void setFirebaseReplaceDataComplete();
void getFirebaseMetaData(const char* t1);
void cancelDownloadFirebaseFile();
void isNeedDownloadFirebaseFile(const char* t1);
int renameFile(const char* t1, const char* t2);
void deleteFirebaseFile(const char* t1);
void setSyncType(int i1);
void reportAchievement(const char* t1, int i2);
void getGameCenterPlayerCenteredScores(const char* t1);
void getGameCenterTopScores(const char* t1);
int getPlayerScore(const char* t1);
void startNotification(const char* t1, int i2, int i3);
// Each list has its own count, and nothing in the signature makes the two equal; a caller whose
// lists belong together has to keep them the same length.
void startNotificationNew(const char** list1, int count1, const char** list2, int count2);
void cancelAllNotifications();
void cancelNotificationById(int i1);
int isNotificationEnabled();
void goToSet();
// An int would end at 2147483647, which a memory size in bytes easily passes: 3 GiB is 3221225472.
int64_t getTotalMemory();
int64_t getAvailMemory();
int isLangZh();
std::string getVersionName();
std::string getLocalLanguage();
std::string getAllLocalLanguage();
// The default 0 would read as the start of 1970 if taken for Unix seconds, so check for 0 before
// calculating with the result.
int64_t getNetUTCTimeSec();
int isNetworkConnected();
int isPad();
void vibrate(int64_t l1);
void requestCamera();
void requestAlbum();
int isPermissionCameraGranted();
int isPermissionAlbumGranted();
void requestPermission(const char* t1);
int isPermissionGranted(const char* t1);
void saveImageToPhotoAlbum(const char* t1);
void selectFromAlbum();
int ifInstallSoftware(const char* t1);
void openStore(const char* t1);
void openStoreApp(const char* t1);
void requestImpressionUrl(const char* t1);
int getIsGDPROK();
int isGDPRRegion();
void emailTo(const char* recipient, const char* text);

// --- registration of the callback slots ---------------------------------------------------------
void setAdShowCloseClickCallBack(BridgeCallBack show, BridgeCallBack hide, BridgeCallBack click);
// Sets both slots in one go. Passing null for one of them empties that slot, so a caller that
// wants to change only one has to pass the other again.
void setRewardVedioCallBack(BridgeTextCallBack finish, BridgeTextCallBack notFinish);
void setBannerShowCallBack(BridgeCallBack show);
// The int arrives as the Java part sent it, without being reduced to true or false, and the two
// texts follow in the Java order.
void setShowGDPRDialogCallBack(BridgeIntTextTextCallBack show);
void setDeletePlayerDataCallBack(BridgeTextCallBack remove);
void setOpenEmailCallBack(BridgeTextCallBack open);
void setBannerFailedCallBack(BridgeCallBack failed);
void setBannerClickCallBack(BridgeCallBack click);
void setAdFetchCallBack(BridgeCallBack success, BridgeCallBack failed);
void setLocalVideoCallBack(BridgeCallBack close);
void setFacebookLoginCallBack(BridgeCallBack success, BridgeCallBack failed);
void setFacebookReqPublishPermissionCallBack(BridgeCallBack success, BridgeCallBack failed);
void setFacebookGetFriendsImageCallBack(BridgeTextCallBack success, BridgeCallBack failed);
void setFacebookShareCallBack(BridgeCallBack success, BridgeCallBack failed);
void setFacebookInviteCallBack(BridgeCallBack success, BridgeCallBack failed);
void setFacebookGetGameFriendsCallBack(BridgeTextCallBack success, BridgeCallBack failed);
void setFireBaseGetScoresCallBack(BridgeTextCallBack success, BridgeCallBack failed);
// Only the failure carries a number, so the two functions have different types and cannot be
// swapped by mistake.
void setFireBaseDownloadFileCallBack(BridgeCallBack success, BridgeIntCallBack failed);
void setFireBaseGetMetaDataCallBack(BridgeTextCallBack success, BridgeCallBack failed);
// Both answers arrive through this one function, with the int telling them apart; there is no
// separate failure slot.
void setFireBaseIsNeedDownloadFileCallBack(BridgeIntCallBack need);
void setFireBaseInfoboxIsNeedUpdateCallBack(BridgeIntCallBack need);
void setFireBaseInfoboxGetUpdateCallBack(BridgeTextCallBack success, BridgeCallBack failed);
void setGoogleLoginCallBack(BridgeCallBack success, BridgeCallBack failed);  // no native fires `failed`
// This slot and the next are fired by natives of the app's activity class, not of the SDK's
// callback class.
void setHomeCallBack(BridgeCallBack home);
void setLauncherBugCallBack(BridgeCallBack bug);
void setSelectAlbumCallBack(BridgeTextCallBack success);
void setTenjinDeepLinkCallBack(BridgeTextCallBack link);
void setGetGameCenterScoresCallBack(BridgeIntTextCallBack scores);
// Fired by the privacy page class, like the slots for deleting player data and opening an email.
void setOpenWebStateCallBack(BridgeTextCallBack state);

}  // extern "C"

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
