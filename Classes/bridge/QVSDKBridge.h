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

#define QVSDK_CLASS "com/vzrk/sdk/base/QVSDK"
#define QVSDK_CALLBACK_CLASS "com/vzrk/sdk/base/CallBackInterfaceForPlaso"
#define PRIVACY_WEB_CLASS "com/lumbrix/privacywebtoolsC/WebViewToolsWrapper"
#define APP_ACTIVITY_CLASS "org/bootbrawl/game/AppActivity"

// The five kinds of slot functions.
typedef void (*BridgeCallBack)();
typedef void (*BridgeIntCallBack)(int);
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
void initBannerAndSetHeight(const char** ids, int count, int a, int b, int c, int height);
void initInterstitialGroup(const char** ids, int count);
void initRewardVideoGroup(const char** ids, int count);
void showBanner();
void hideBanner();
void removeBanner();
int isCanShowInterstitial();
int isCanShowInterstitialGroup();
int isCanShowInterstitialGroupInterval(int placement);
std::string showInterstitialGroup();
std::string showInterstitialGroupInterval(int placement);
int isCanShowRewardVideoGroup();
void showRewardVideoGroup();
void authenticateLocalPlayer();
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

// --- registration of the callback slots ---------------------------------------------------------
void setAdShowCloseClickCallBack(BridgeCallBack show, BridgeCallBack hide, BridgeCallBack click);
void setRewardVedioCallBack(BridgeTextCallBack finish, BridgeTextCallBack notFinish);
void setBannerShowCallBack(BridgeCallBack show);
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
void setFireBaseDownloadFileCallBack(BridgeCallBack success, BridgeIntCallBack failed);
void setFireBaseGetMetaDataCallBack(BridgeTextCallBack success, BridgeCallBack failed);
void setFireBaseIsNeedDownloadFileCallBack(BridgeIntCallBack need);
void setFireBaseInfoboxIsNeedUpdateCallBack(BridgeIntCallBack need);
void setFireBaseInfoboxGetUpdateCallBack(BridgeTextCallBack success, BridgeCallBack failed);
void setGoogleLoginCallBack(BridgeCallBack success, BridgeCallBack failed);  // no native fires `failed`
void setHomeCallBack(BridgeCallBack home);
void setLauncherBugCallBack(BridgeCallBack bug);
void setSelectAlbumCallBack(BridgeTextCallBack success);
void setTenjinDeepLinkCallBack(BridgeTextCallBack link);
void setGetGameCenterScoresCallBack(BridgeIntTextCallBack scores);
void setOpenWebStateCallBack(BridgeTextCallBack state);

}  // extern "C"

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
