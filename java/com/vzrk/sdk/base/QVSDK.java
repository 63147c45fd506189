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
        org.bootbrawl.desktop.MainThread.post(CallBackInterfaceForPlaso::nativeShowBanner);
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
}
