package com.lumbrix.privacywebtoolsC;

import org.bootbrawl.desktop.Desktop;

/**
 * The privacy page. On the desktop there is no web view: the page's address opens in the
 * browser (or is only logged without a display).
 */
public final class WebViewToolsWrapper {
    private WebViewToolsWrapper() {}

    /** Reports of the page to the game (natives of the bridge). */
    public static native void openWebState(String state);
    public static native void deletePlayerData(String reason);
    public static native void openEmail(String reason);

    public static void openPrivacyWeb(String a, String consent, String c, String d) {
        Desktop.record("privacy_web", "consent=" + consent);
        Desktop.open(Desktop.PRIVACY_PAGE);
    }

    public static void closeHtml() {}
}
