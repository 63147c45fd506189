package org.bootbrawl.desktop;

/**
 * The game's main thread. The game touches its scenes and saves on that thread only, so every
 * report to the game goes through {@link #post}: the game runs the task once per pass of its loop.
 */
public final class MainThread {
    private MainThread() {}

    private static native void nativePost(Runnable task);

    /** Runs {@code task} on the game's main thread, after what was posted before it. */
    public static void post(Runnable task) {
        nativePost(task);
    }
}
