package org.bootbrawl.desktop;

/** What the desktop stand-ins show on the game's screen (natives of the game; any thread). */
public final class Screen {
    private Screen() {}

    /** A plain notice over the game, which stands still once the notice is on screen. */
    public static native void nativeShowNotice(String text);

    /** Takes the notice away (the game's own callbacks start it again). */
    public static native void nativeHideNotice();
}
