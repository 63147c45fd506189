package com.vzrk.sdk.base;

import bridgetest.Record;

/** The SDK entry class, recording every call; results are fixed so the tests can check them. */
public final class QVSDK {
    private QVSDK() {}

    /** What the text methods return: characters outside the BMP on purpose. */
    public static String text = "ok \u26BD \uD83D\uDE00";
    public static int number = 7;

    public static void iAzn(String a, String b, String c) {
        Record.call("iAzn", a, b, c);
    }

    public static void iBNavpx(String[] ids, int count, int a, int b, int c, int h) {
        Record.call("iBNavpx", ids, count, a, b, c, h);
    }

    public static void iIG(String[] ids) {
        Record.call("iIG", (Object) ids);
    }

    public static void iRVG(String[] ids) {
        Record.call("iRVG", (Object) ids);
    }

    public static void shB() {
        Record.call("shB");
    }

    public static void hdB() {
        Record.call("hdB");
    }

    public static void rvB() {
        Record.call("rvB");
    }

    public static int iCSIWA() {
        Record.call("iCSIWA");
        return number;
    }

    public static int iCSIG() {
        Record.call("iCSIG");
        return number;
    }

    public static int iCSIGI(int p) {
        Record.call("iCSIGI", p);
        return number;
    }

    public static String shIG() {
        Record.call("shIG");
        return text;
    }

    public static String shIGI(int p) {
        Record.call("shIGI", p);
        return text;
    }

    public static int iCSRVG() {
        Record.call("iCSRVG");
        return number;
    }

    public static void shRVG() {
        Record.call("shRVG");
    }

    public static void gcahLP() {
        Record.call("gcahLP");
    }

    public static void sbScTC(int score, String c) {
        Record.call("sbScTC", score, c);
    }

    public static void shLb(String b) {
        Record.call("shLb", b);
    }

    public static void shGC() {
        Record.call("shGC");
    }

    public static void shAm() {
        Record.call("shAm");
    }

    public static void sRaAp(String p, String id) {
        Record.call("sRaAp", p, id);
    }

    public static void QVDZn() {
        Record.call("QVDZn");
    }

    public static void saA(String a, String b, String c, String d) {
        Record.call("saA", a, b, c, d);
    }

    public static void saAF(String a, String b, String c, String d) {
        Record.call("saAF", a, b, c, d);
    }

    public static void saAT(String a, String b, String c, String d) {
        Record.call("saAT", a, b, c, d);
    }

    public static void saAI(String a, String b, String c, String d) {
        Record.call("saAI", a, b, c, d);
    }

    public static void sdMaU(String a, String b, String c, String d) {
        Record.call("sdMaU", a, b, c, d);
    }

    public static String gElBd() {
        Record.call("gElBd");
        return text;
    }

    public static void QVFB(String a, String b) {
        Record.call("QVFB", a, b);
    }

    public static void QVIg(String a) {
        Record.call("QVIg", a);
    }

    public static void QVTt(String a) {
        Record.call("QVTt", a);
    }

    public static void cFFATSDC(String a, String b) {
        Record.call("cFFATSDC", a, b);
    }

    public static int QVgVe() {
        Record.call("QVgVe");
        return number;
    }

    public static void QVRqES() {
        Record.call("QVRqES");
    }

    public static void QVOnU(String a) {
        Record.call("QVOnU", a);
    }

    public static int iIneX() {
        Record.call("iIneX");
        return number;
    }

    public static void TGE(String a, String b) {
        Record.call("TGE", a, b);
    }

    public static void setTGEPP(String a) {
        Record.call("setTGEPP", a);
    }

    public static void setTGUP(String a) {
        Record.call("setTGUP", a);
    }

    public static void setTGUPO(String a) {
        Record.call("setTGUPO", a);
    }

    public static void addTGUP(String a) {
        Record.call("addTGUP", a);
    }

    public static void setIsNeUr(int a) {
        Record.call("setIsNeUr", a);
    }

    public static void aDClLl() {
        Record.call("aDClLl");
    }

    public static void sGRRlt(int a) {
        Record.call("sGRRlt", a);
    }

    public static void crAlDt() {
        Record.call("crAlDt");
    }

    public static void SPLl() {
        Record.call("SPLl");
    }

    public static void initAmazonVideo(String a1) {
        Record.call("initAmazonVideo", a1);
    }

    public static void initBanner(String[] a1) {
        Record.call("initBanner", (Object) a1);
    }

    public static void initBannerNav(String[] a1) {
        Record.call("initBannerNav", (Object) a1);
    }

    public static int ifSucFetchBanner() {
        Record.call("ifSucFetchBanner");
        return number;
    }

    public static int getBannerHeightPx() {
        Record.call("getBannerHeightPx");
        return number;
    }

    public static int getBannerHeightPxHavePad() {
        Record.call("getBannerHeightPxHavePad");
        return number;
    }

    public static void initInterstitial(String[] a1) {
        Record.call("initInterstitial", (Object) a1);
    }

    public static int isCanShowInterstitialInterval(int a1) {
        Record.call("isCanShowInterstitialInterval", a1);
        return number;
    }

    public static String showInterstitial() {
        Record.call("showInterstitial");
        return text;
    }

    public static String showInterstitialInterval(int a1) {
        Record.call("showInterstitialInterval", a1);
        return text;
    }

    public static String showInterstitialGroupWithName(String a1) {
        Record.call("showInterstitialGroupWithName", a1);
        return text;
    }

    public static void initRewardVideo(String[] a1) {
        Record.call("initRewardVideo", (Object) a1);
    }

    public static int isRewardVideoHP() {
        Record.call("isRewardVideoHP");
        return number;
    }

    public static int isCanShowRewardvideo() {
        Record.call("isCanShowRewardvideo");
        return number;
    }

    public static void showRewardvideo() {
        Record.call("showRewardvideo");
    }

    public static void showRewardVideoGroupWithName(String a1) {
        Record.call("showRewardVideoGroupWithName", a1);
    }

    public static void initLocalVideo(String a1) {
        Record.call("initLocalVideo", a1);
    }

    public static int ifSucFetchLocalVideo() {
        Record.call("ifSucFetchLocalVideo");
        return number;
    }

    public static void showLocalVideo() {
        Record.call("showLocalVideo");
    }

    public static void initNativeAds(String[] a1) {
        Record.call("initNativeAds", (Object) a1);
    }

    public static int isCanShowNativeAds() {
        Record.call("isCanShowNativeAds");
        return number;
    }

    public static void showNativeAds(int a1, int a2, int a3, int a4) {
        Record.call("showNativeAds", a1, a2, a3, a4);
    }

    public static void hideNativeAds() {
        Record.call("hideNativeAds");
    }

    public static void hideAndRefreshNativeAds() {
        Record.call("hideAndRefreshNativeAds");
    }

    public static void hideAndRefreshNativeAdsInterval(int a1) {
        Record.call("hideAndRefreshNativeAdsInterval", a1);
    }

    public static void setAdLoadingViewText(String a1) {
        Record.call("setAdLoadingViewText", a1);
    }

    public static void reachPlacementBanner(String a1) {
        Record.call("reachPlacementBanner", a1);
    }

    public static void reachPlacementInterstitial(String a1) {
        Record.call("reachPlacementInterstitial", a1);
    }

    public static void reachPlacementRewardVideo(String a1) {
        Record.call("reachPlacementRewardVideo", a1);
    }

    public static void triggerPlacementInterstitial(String a1) {
        Record.call("triggerPlacementInterstitial", a1);
    }

    public static void triggerPlacementRewardVideo(String a1) {
        Record.call("triggerPlacementRewardVideo", a1);
    }

    public static int isFacebookAlreadyLogin() {
        Record.call("isFacebookAlreadyLogin");
        return number;
    }

    public static void loginFacebook() {
        Record.call("loginFacebook");
    }

    public static void loginFacebookWithFriends() {
        Record.call("loginFacebookWithFriends");
    }

    public static void logoutFacebook() {
        Record.call("logoutFacebook");
    }

    public static void shareFacebook(String a1, String a2, String a3, String a4) {
        Record.call("shareFacebook", a1, a2, a3, a4);
    }

    public static void inviteFacebook(String a1, String a2) {
        Record.call("inviteFacebook", a1, a2);
    }

    public static void requestPublishPermission() {
        Record.call("requestPublishPermission");
    }

    public static void getFacebookFriendsImage(String a1) {
        Record.call("getFacebookFriendsImage", a1);
    }

    public static void getFacebookUserGameFriends() {
        Record.call("getFacebookUserGameFriends");
    }

    public static String getFacebookUserID() {
        Record.call("getFacebookUserID");
        return text;
    }

    public static String getFacebookUserName() {
        Record.call("getFacebookUserName");
        return text;
    }

    public static int isGoogleAlreadyLogin() {
        Record.call("isGoogleAlreadyLogin");
        return number;
    }

    public static void loginGoogle() {
        Record.call("loginGoogle");
    }

    public static void logoutGoogle() {
        Record.call("logoutGoogle");
    }

    public static String getGoogleUserID() {
        Record.call("getGoogleUserID");
        return text;
    }

    public static String getGoogleUserName() {
        Record.call("getGoogleUserName");
        return text;
    }

    public static void shareAppAllUrl(String a1, String a2) {
        Record.call("shareAppAllUrl", a1, a2);
    }

    public static void mailWithAttach(String a1, String a2, String a3, String a4) {
        Record.call("mailWithAttach", a1, a2, a3, a4);
    }

    public static void oneLink(String a1) {
        Record.call("oneLink", a1);
    }

    public static void copyToClipboard(String a1) {
        Record.call("copyToClipboard", a1);
    }

    public static void tenjinEvent(String a1) {
        Record.call("tenjinEvent", a1);
    }

    public static void tenjinEventWithValue(String a1, int a2) {
        Record.call("tenjinEventWithValue", a1, a2);
    }

    public static void firebaseEvent(String a1) {
        Record.call("firebaseEvent", a1);
    }

    public static void firebaseEventWithValue(String a1, String a2) {
        Record.call("firebaseEventWithValue", a1, a2);
    }

    public static void firebaseSetUserProperty(String a1, String a2) {
        Record.call("firebaseSetUserProperty", a1, a2);
    }

    public static void FacebookEvent(String a1) {
        Record.call("FacebookEvent", a1);
    }

    public static void addEventSentCountry(String a1) {
        Record.call("addEventSentCountry", a1);
    }

    public static void sendLevelEventToFB(int a1) {
        Record.call("sendLevelEventToFB", a1);
    }

    public static void sendAdEventToFB(String a1) {
        Record.call("sendAdEventToFB", a1);
    }

    public static void addDayStartLevel() {
        Record.call("addDayStartLevel");
    }

    public static void startLevel(int a1) {
        Record.call("startLevel", a1);
    }

    public static void finishLevel(int a1) {
        Record.call("finishLevel", a1);
    }

    public static void gameLoadFinish() {
        Record.call("gameLoadFinish");
    }

    public static void irateEvent() {
        Record.call("irateEvent");
    }

    public static void KDSEvent(String a1, String a2) {
        Record.call("KDSEvent", a1, a2);
    }

    public static void setKDSEventPublicProperties(String a1) {
        Record.call("setKDSEventPublicProperties", a1);
    }

    public static void setKDSUserProperties(String a1) {
        Record.call("setKDSUserProperties", a1);
    }

    public static String getFireBaseCfgString(String a1) {
        Record.call("getFireBaseCfgString", a1);
        return text;
    }

    public static long getFireBaseCfgLong(String a1) {
        Record.call("getFireBaseCfgLong", a1);
        return 1L << 40;
    }

    public static String getFirebaseTestVaule1() {
        Record.call("getFirebaseTestVaule1");
        return text;
    }

    public static String getFirebaseTestVaule2() {
        Record.call("getFirebaseTestVaule2");
        return text;
    }

    public static int getFirebaseTestGroupID() {
        Record.call("getFirebaseTestGroupID");
        return number;
    }

    public static int getFirebaseTestTestID() {
        Record.call("getFirebaseTestTestID");
        return number;
    }

    public static int getInfoboxVersion() {
        Record.call("getInfoboxVersion");
        return number;
    }

    public static String getFirebaseRankID() {
        Record.call("getFirebaseRankID");
        return text;
    }

    public static void getFireBaseDBData(String a1) {
        Record.call("getFireBaseDBData", a1);
    }

    public static void submitFireBaseScore(String a1, int a2) {
        Record.call("submitFireBaseScore", a1, a2);
    }

    public static void getFireBaseScores(String a1, int a2) {
        Record.call("getFireBaseScores", a1, a2);
    }

    public static void getFireBaseScoreByFBUserID(String a1) {
        Record.call("getFireBaseScoreByFBUserID", a1);
    }

    public static void getFireBaseInfoboxVersion() {
        Record.call("getFireBaseInfoboxVersion");
    }

    public static void getFireBaseInfoboxUpdate() {
        Record.call("getFireBaseInfoboxUpdate");
    }

    public static void uploadFirebaseFile(String a1) {
        Record.call("uploadFirebaseFile", a1);
    }

    public static void forceUploadFirebaseFile(String a1) {
        Record.call("forceUploadFirebaseFile", a1);
    }

    public static void downloadFirebaseFile(String a1) {
        Record.call("downloadFirebaseFile", a1);
    }

    public static void forceDownloadFirebaseFile(String a1) {
        Record.call("forceDownloadFirebaseFile", a1);
    }

    public static void setFirebaseReplaceDataComplete() {
        Record.call("setFirebaseReplaceDataComplete");
    }

    public static void getFirebaseMetaData(String a1) {
        Record.call("getFirebaseMetaData", a1);
    }

    public static void cancelDownloadFirebaseFile() {
        Record.call("cancelDownloadFirebaseFile");
    }

    public static void isNeedDownloadFirebaseFile(String a1) {
        Record.call("isNeedDownloadFirebaseFile", a1);
    }

    public static int renameFile(String a1, String a2) {
        Record.call("renameFile", a1, a2);
        return number;
    }

    public static void deleteFirebaseFile(String a1) {
        Record.call("deleteFirebaseFile", a1);
    }

    public static void setSyncType(int a1) {
        Record.call("setSyncType", a1);
    }

    public static void reportAchievement(String a1, int a2) {
        Record.call("reportAchievement", a1, a2);
    }

    public static void getGameCenterPlayerCenteredScores(String a1) {
        Record.call("getGameCenterPlayerCenteredScores", a1);
    }

    public static void getGameCenterTopScores(String a1) {
        Record.call("getGameCenterTopScores", a1);
    }

    public static int getPlayerScore(String a1) {
        Record.call("getPlayerScore", a1);
        return number;
    }

    public static void startNotification(String a1, int a2, int a3) {
        Record.call("startNotification", a1, a2, a3);
    }

    public static void startNotificationNew(String[] a1, String[] a2) {
        Record.call("startNotificationNew", a1, a2);
    }

    public static void cancelAllNotifications() {
        Record.call("cancelAllNotifications");
    }

    public static void cancelNotificationById(int a1) {
        Record.call("cancelNotificationById", a1);
    }

    public static int isNotificationEnabled() {
        Record.call("isNotificationEnabled");
        return number;
    }

    public static void goToSet() {
        Record.call("goToSet");
    }

    public static long getTotalMemory() {
        Record.call("getTotalMemory");
        return 1L << 40;
    }

    public static long getAvailMemory() {
        Record.call("getAvailMemory");
        return 1L << 40;
    }

    public static int isLangZh() {
        Record.call("isLangZh");
        return number;
    }

    public static String getVersionName() {
        Record.call("getVersionName");
        return text;
    }

    public static String getLocalLanguage() {
        Record.call("getLocalLanguage");
        return text;
    }

    public static String getAllLocalLanguage() {
        Record.call("getAllLocalLanguage");
        return text;
    }

    public static long getNetUTCTimeSec() {
        Record.call("getNetUTCTimeSec");
        return 1L << 40;
    }

    public static int isNetworkConnected() {
        Record.call("isNetworkConnected");
        return number;
    }

    public static int isPad() {
        Record.call("isPad");
        return number;
    }

    public static void vibrate(long a1) {
        Record.call("vibrate", a1);
    }

    public static void requestCamera() {
        Record.call("requestCamera");
    }

    public static void requestAlbum() {
        Record.call("requestAlbum");
    }

    public static int isPermissionCameraGranted() {
        Record.call("isPermissionCameraGranted");
        return number;
    }

    public static int isPermissionAlbumGranted() {
        Record.call("isPermissionAlbumGranted");
        return number;
    }

    public static void requestPermission(String a1) {
        Record.call("requestPermission", a1);
    }

    public static int isPermissionGranted(String a1) {
        Record.call("isPermissionGranted", a1);
        return number;
    }

    public static void saveImageToPhotoAlbum(String a1) {
        Record.call("saveImageToPhotoAlbum", a1);
    }

    public static void selectFromAlbum() {
        Record.call("selectFromAlbum");
    }

    public static int ifInstallSoftware(String a1) {
        Record.call("ifInstallSoftware", a1);
        return number;
    }

    public static void openStore(String a1) {
        Record.call("openStore", a1);
    }

    public static void openStoreApp(String a1) {
        Record.call("openStoreApp", a1);
    }

    public static void requestImpressionUrl(String a1) {
        Record.call("requestImpressionUrl", a1);
    }

    public static int getIsGDPROK() {
        Record.call("getIsGDPROK");
        return number;
    }

    public static int isGDPRRegion() {
        Record.call("isGDPRRegion");
        return number;
    }
}
