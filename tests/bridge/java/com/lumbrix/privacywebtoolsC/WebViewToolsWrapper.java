package com.lumbrix.privacywebtoolsC;

import bridgetest.Record;

/** The privacy page class, recording what the game asks of it. */
public final class WebViewToolsWrapper {
    private WebViewToolsWrapper() {}

    public static native void openWebState(String state);
    public static native void deletePlayerData(String reason);
    public static native void openEmail(String reason);

    public static void openPrivacyWeb(String a, String b, String c, String d) {
        Record.call("openPrivacyWeb", a, b, c, d);
    }

    public static void closeHtml() {
        Record.call("closeHtml");
    }
}
