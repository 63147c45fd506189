package org.bootbrawl.game;

/** The app's main activity; on the desktop only its two reports to the game. */
public final class AppActivity {
    private AppActivity() {}

    public static native void nativeHomeCallBack();
    public static native void nativeLauncherBugCallBack();
}
