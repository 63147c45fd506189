package com.vzrk.sdk.base;

import org.bootbrawl.desktop.Desktop;

/**
 * The SDK entry class the game calls (static methods, short names agreed with the game's bridge).
 * This is the desktop build: each service is a stand-in from {@link Desktop}.
 */
public final class QVSDK {
    private QVSDK() {}

    private static final String STORE_PAGE = "https://play.google.com/store/apps/details?id=";

    // --- ads ------------------------------------------------------------------------------------
    public static void iAzn(String appId, String bannerId, String interstitialId) {
        Desktop.record("init_amazon", appId);
    }

    public static void iBNavpx(String[] ids, int count, int a, int b, int c, int height) {
        Desktop.record("init_banner", String.join(",", ids), Integer.toString(height));
    }

    public static void iIG(String[] ids) {
        Desktop.record("init_interstitial", String.join(",", ids));
    }

    public static void iRVG(String[] ids) {
        Desktop.record("init_reward_video", String.join(",", ids));
        Desktop.askConsentIfNeeded();
    }

    public static void shB() {
        Desktop.report(CallBackInterfaceForPlaso::nativeShowBanner);
    }

    public static void hdB() {}

    public static void rvB() {}

    public static int iCSIWA() {
        return Desktop.isAdRunning() || Desktop.isDemo() ? 0 : 1;
    }

    public static int iCSIG() {
        return iCSIWA();
    }

    public static int iCSIGI(int placement) {
        return iCSIWA();
    }

    public static String shIG() {
        Desktop.record("show_interstitial");
        Desktop.showInterstitial();
        return "desktop";
    }

    public static String shIGI(int placement) {
        return shIG();
    }

    public static int iCSRVG() {
        return Desktop.isAdRunning() ? 0 : 1;
    }

    public static void shRVG() {
        Desktop.record("show_reward_video");
        Desktop.showRewardVideo();
    }

    // --- leaderboards -----------------------------------------------------------------------------
    public static void gcahLP() {}

    public static void sbScTC(int score, String category) {
        Desktop.record("score", category, Integer.toString(score));
    }

    public static void shLb(String board) {}

    public static void shGC() {}

    public static void shAm() {}

    // --- social -----------------------------------------------------------------------------------
    public static void sRaAp(String packageName, String appId) {
        Desktop.open(STORE_PAGE + packageName);
    }

    public static void QVDZn() {
        Desktop.record("like");
    }

    public static void saA(String text, String picture, String a, String b) {
        Desktop.record("share", picture);
        Desktop.share(text, picture);
    }

    public static void saAF(String text, String picture, String a, String b) {
        saA(text, picture, a, b);
    }

    public static void saAT(String text, String picture, String a, String b) {
        saA(text, picture, a, b);
    }

    public static void saAI(String text, String picture, String a, String b) {
        saA(text, picture, a, b);
    }

    public static void sdMaU(String recipient, String second, String subject, String body) {
        Desktop.mail(recipient, subject, body);
    }

    public static String gElBd() {
        return "\n\n--\nBoot Brawl on the desktop; Java " + System.getProperty("java.version") + ", "
            + System.getProperty("os.name") + " " + System.getProperty("os.version");
    }

    public static void QVFB(String pageName, String pageId) {
        Desktop.open("https://www.facebook.com/" + pageName);
    }

    public static void QVIg(String account) {
        Desktop.open("https://www.instagram.com/" + account);
    }

    public static void QVTt(String account) {
        Desktop.open("https://twitter.com/" + account);
    }

    public static void cFFATSDC(String from, String to) {}

    public static int QVgVe() {
        return 440;
    }

    public static void QVRqES() {}

    public static void QVOnU(String url) {
        Desktop.open(url);
    }

    public static int iIneX() {
        return 0;
    }

    // --- analytics ----------------------------------------------------------------------------------
    public static void TGE(String name, String properties) {
        Desktop.record("event", name, properties);
    }

    public static void setTGEPP(String json) {
        Desktop.record("public_properties", json);
    }

    public static void setTGUP(String json) {
        Desktop.record("user_properties", json);
    }

    public static void setTGUPO(String json) {
        Desktop.record("user_properties_once", json);
    }

    public static void addTGUP(String json) {
        Desktop.record("add_user_properties", json);
    }

    public static void setIsNeUr(int isNew) {
        Desktop.record("new_user", Integer.toString(isNew));
    }

    public static void aDClLl() {
        Desktop.record("day_complete_level");
    }

    public static void SPLl() {
        Desktop.record("pass_level");
    }

    // --- privacy --------------------------------------------------------------------------------
    public static void sGRRlt(int result) {
        Desktop.record("gdpr_result", Integer.toString(result));
        Desktop.consentGiven(result);
    }

    public static void crAlDt() {
        Desktop.clearAll();
    }

    // --- services the game does not use: nothing on the desktop -----------------------------
    public static void initAmazonVideo(String a1) {}
    public static void initBanner(String[] a1) {}
    public static void initBannerNav(String[] a1) {}
    public static int ifSucFetchBanner() {
        return 0;
    }
    public static int getBannerHeightPx() {
        return 0;
    }
    public static int getBannerHeightPxHavePad() {
        return 0;
    }
    public static void initInterstitial(String[] a1) {}
    public static int isCanShowInterstitialInterval(int a1) {
        return 0;
    }
    public static String showInterstitial() {
        return "";
    }
    public static String showInterstitialInterval(int a1) {
        return "";
    }
    public static String showInterstitialGroupWithName(String a1) {
        return "";
    }
    public static void initRewardVideo(String[] a1) {}
    public static int isRewardVideoHP() {
        return 0;
    }
    public static int isCanShowRewardvideo() {
        return 0;
    }
    public static void showRewardvideo() {}
    public static void showRewardVideoGroupWithName(String a1) {}
    public static void initLocalVideo(String a1) {}
    public static int ifSucFetchLocalVideo() {
        return 0;
    }
    public static void showLocalVideo() {}
    public static void initNativeAds(String[] a1) {}
    public static int isCanShowNativeAds() {
        return 0;
    }
    public static void showNativeAds(int a1, int a2, int a3, int a4) {}
    public static void hideNativeAds() {}
    public static void hideAndRefreshNativeAds() {}
    public static void hideAndRefreshNativeAdsInterval(int a1) {}
    public static void setAdLoadingViewText(String a1) {}
    public static void reachPlacementBanner(String a1) {}
    public static void reachPlacementInterstitial(String a1) {}
    public static void reachPlacementRewardVideo(String a1) {}
    public static void triggerPlacementInterstitial(String a1) {}
    public static void triggerPlacementRewardVideo(String a1) {}
    public static int isFacebookAlreadyLogin() {
        return 0;
    }
    public static void loginFacebook() {}
    public static void loginFacebookWithFriends() {}
    public static void logoutFacebook() {}
    public static void shareFacebook(String a1, String a2, String a3, String a4) {}
    public static void inviteFacebook(String a1, String a2) {}
    public static void requestPublishPermission() {}
    public static void getFacebookFriendsImage(String a1) {}
    public static void getFacebookUserGameFriends() {}
    public static String getFacebookUserID() {
        return "";
    }
    public static String getFacebookUserName() {
        return "";
    }
    public static int isGoogleAlreadyLogin() {
        return 0;
    }
    public static void loginGoogle() {}
    public static void logoutGoogle() {}
    public static String getGoogleUserID() {
        return "";
    }
    public static String getGoogleUserName() {
        return "";
    }
    public static void shareAppAllUrl(String a1, String a2) {}
    public static void mailWithAttach(String a1, String a2, String a3, String a4) {}
    public static void oneLink(String a1) {}
    public static void copyToClipboard(String a1) {}
    public static void tenjinEvent(String a1) {}
    public static void tenjinEventWithValue(String a1, int a2) {}
    public static void firebaseEvent(String a1) {}
    public static void firebaseEventWithValue(String a1, String a2) {}
    public static void firebaseSetUserProperty(String a1, String a2) {}
    public static void FacebookEvent(String a1) {}
    public static void addEventSentCountry(String a1) {}
    public static void sendLevelEventToFB(int a1) {}
    public static void sendAdEventToFB(String a1) {}
    public static void addDayStartLevel() {}
    public static void startLevel(int a1) {}
    public static void finishLevel(int a1) {}
    public static void gameLoadFinish() {}
    public static void irateEvent() {}
    public static void KDSEvent(String a1, String a2) {}
    public static void setKDSEventPublicProperties(String a1) {}
    public static void setKDSUserProperties(String a1) {}
    public static String getFireBaseCfgString(String a1) {
        return "";
    }
    public static long getFireBaseCfgLong(String a1) {
        return 0;
    }
    public static String getFirebaseTestVaule1() {
        return "";
    }
    public static String getFirebaseTestVaule2() {
        return "";
    }
    public static int getFirebaseTestGroupID() {
        return 0;
    }
    public static int getFirebaseTestTestID() {
        return 0;
    }
    public static int getInfoboxVersion() {
        return 0;
    }
    public static String getFirebaseRankID() {
        return "";
    }
    public static void getFireBaseDBData(String a1) {}
    public static void submitFireBaseScore(String a1, int a2) {}
    public static void getFireBaseScores(String a1, int a2) {}
    public static void getFireBaseScoreByFBUserID(String a1) {}
    public static void getFireBaseInfoboxVersion() {}
    public static void getFireBaseInfoboxUpdate() {}
    public static void uploadFirebaseFile(String a1) {}
    public static void forceUploadFirebaseFile(String a1) {}
    public static void downloadFirebaseFile(String a1) {}
    public static void forceDownloadFirebaseFile(String a1) {}
    public static void setFirebaseReplaceDataComplete() {}
    public static void getFirebaseMetaData(String a1) {}
    public static void cancelDownloadFirebaseFile() {}
    public static void isNeedDownloadFirebaseFile(String a1) {}
    public static int renameFile(String a1, String a2) {
        return 0;
    }
    public static void deleteFirebaseFile(String a1) {}
    public static void setSyncType(int a1) {}
    public static void reportAchievement(String a1, int a2) {}
    public static void getGameCenterPlayerCenteredScores(String a1) {}
    public static void getGameCenterTopScores(String a1) {}
    public static int getPlayerScore(String a1) {
        return 0;
    }
    public static void startNotification(String a1, int a2, int a3) {}
    public static void startNotificationNew(String[] a1, String[] a2) {}
    public static void cancelAllNotifications() {}
    public static void cancelNotificationById(int a1) {}
    public static int isNotificationEnabled() {
        return 0;
    }
    public static void goToSet() {}
    public static long getTotalMemory() {
        return 0;
    }
    public static long getAvailMemory() {
        return 0;
    }
    public static int isLangZh() {
        return 0;
    }
    public static String getVersionName() {
        return "";
    }
    public static String getLocalLanguage() {
        return "";
    }
    public static String getAllLocalLanguage() {
        return "";
    }
    public static long getNetUTCTimeSec() {
        return 0;
    }
    public static int isNetworkConnected() {
        return 0;
    }
    public static int isPad() {
        return 0;
    }
    public static void vibrate(long a1) {}
    public static void requestCamera() {}
    public static void requestAlbum() {}
    public static int isPermissionCameraGranted() {
        return 0;
    }
    public static int isPermissionAlbumGranted() {
        return 0;
    }
    public static void requestPermission(String a1) {}
    public static int isPermissionGranted(String a1) {
        return 0;
    }
    public static void saveImageToPhotoAlbum(String a1) {}
    public static void selectFromAlbum() {}
    public static int ifInstallSoftware(String a1) {
        return 0;
    }
    public static void openStore(String a1) {}
    public static void openStoreApp(String a1) {}
    public static void requestImpressionUrl(String a1) {}
    public static int getIsGDPROK() {
        return 0;
    }
    public static int isGDPRRegion() {
        return 0;
    }
}
