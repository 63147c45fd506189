package org.bootbrawl.desktop;

import com.lumbrix.privacywebtoolsC.WebViewToolsWrapper;
import com.vzrk.sdk.base.CallBackInterfaceForPlaso;
import java.io.IOException;
import java.io.PrintStream;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.time.Instant;
import java.time.LocalDateTime;
import java.time.ZoneId;
import java.time.format.DateTimeFormatter;
import java.util.Comparator;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.stream.Stream;

/**
 * The desktop's stand-ins for the phone's services. Nothing leaves the machine: analytics go to
 * "analytics.log" in the game's writable folder, ads and reward videos are a plain notice on the
 * game's screen for a few seconds and are acknowledged through the same callbacks a phone's ad
 * service fires, shares are written to the writable folder, and links open in the browser when
 * there is a display. A link that does not open (no display, no xdg-open, or xdg-open finds no
 * browser) is reported to the game, which says so on screen with the address.
 *
 * The game passes its settings as system properties: bootbrawl.dataDir (the writable folder),
 * bootbrawl.display ("1" with a window), bootbrawl.adSeconds (how long a stand-in ad runs),
 * bootbrawl.askConsent ("1": ask for the privacy consent at the first start) and bootbrawl.autoplay
 * ("1": the game's demo, which no interstitial interrupts).
 */
public final class Desktop {
    private Desktop() {}

    public static final String PRIVACY_PAGE = "https://bootbrawl.example/privacy.html";
    static final String ANALYTICS_FILE = "analytics.log";
    static final String CONSENT_FILE = "consent.txt";
    static final String SHARE_FOLDER = "shared";

    private static final AtomicBoolean adRunning = new AtomicBoolean(false);
    private static final PrintStream err = System.err;

    static Path dataDir() {
        return Paths.get(System.getProperty("bootbrawl.dataDir", "."));
    }

    static boolean hasDisplay() {
        return "1".equals(System.getProperty("bootbrawl.display", "0"));
    }

    static long adMillis() {
        try {
            return (long) (Double.parseDouble(System.getProperty("bootbrawl.adSeconds", "3")) * 1000);
        } catch (NumberFormatException e) {
            return 3000;
        }
    }

    static void log(String line) {
        err.println("java: " + line);
    }

    /** One line of analytics.log: local time, kind, then the values, tab-separated. */
    public static void record(String kind, String... values) {
        // The game calls from its frame: only the time is taken here. The line is made and written
        // by one thread of its own, in the order recorded.
        Instant when = Instant.now();
        analyticsWriter.execute(() -> append(line(when, kind, values)));
    }

    static String line(Instant when, String kind, String... values) {
        StringBuilder line = new StringBuilder(LocalDateTime.ofInstant(when, ZoneId.systemDefault())
                                                   .format(DateTimeFormatter.ISO_LOCAL_DATE_TIME));
        line.append('\t').append(kind);
        for (String v : values)
            line.append('\t').append(v == null ? "" : v.replace('\t', ' ').replace('\n', ' '));
        return line.append('\n').toString();
    }

    /** Waits (a few seconds at most) until every line recorded so far is in analytics.log. */
    public static void flush() {
        try {
            analyticsWriter.submit(() -> {}).get(5, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException | TimeoutException e) {
            log("analytics not all written: " + e);
        }
    }

    private static final ExecutorService analyticsWriter = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "analytics");
        t.setDaemon(true);
        return t;
    });

    // Whether the last line failed: a full disk fails every line, and is reported once until a
    // line is written again. Only the writer thread touches it.
    private static boolean analyticsFailing = false;

    private static void append(String line) {
        try {
            Files.createDirectories(dataDir());
            Files.write(dataDir().resolve(ANALYTICS_FILE), line.getBytes(StandardCharsets.UTF_8),
                StandardOpenOption.CREATE, StandardOpenOption.APPEND);
            if (analyticsFailing)
                log(ANALYTICS_FILE + " is written again");
            analyticsFailing = false;
        } catch (IOException e) {
            if (!analyticsFailing)
                log("cannot write " + ANALYTICS_FILE + ": " + e.getMessage()
                    + "; further failures are not logged until a line is written again");
            analyticsFailing = true;
        }
    }

    /** What the game is told, before the address, when a link did not open. */
    public static final String NOT_OPENED = "not opened: ";

    /** Opens a web page or a mailto: address with xdg-open; tells the game when it does not open. */
    public static void open(String url) {
        if (url == null || url.isEmpty())
            return;
        if (!hasDisplay()) {
            log("would open " + url + " (no display)");
            notOpened(url);
            return;
        }
        try {
            // The address is one argument of the command, never parsed by a shell.
            Process opener = new ProcessBuilder("xdg-open", url)
                                 .redirectErrorStream(true)
                                 .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                                 .start();
            log("opening " + url);
            // xdg-open ends non-zero when it finds nothing to open the address with.
            opener.onExit().thenAccept(done -> {
                if (done.exitValue() != 0) {
                    log("xdg-open could not open " + url + " (exit " + done.exitValue() + ")");
                    notOpened(url);
                }
            });
        } catch (IOException e) {
            log("cannot open " + url + ": " + e.getMessage());
            notOpened(url);
        }
    }

    // Through the privacy page's report of a page's state, the one way back for a web page.
    private static void notOpened(String url) {
        report(() -> WebViewToolsWrapper.openWebState(NOT_OPENED + url));
    }

    public static void mail(String to, String subject, String body) {
        String enc =
            URLEncoder.encode(subject == null ? "" : subject, StandardCharsets.UTF_8).replace("+", "%20");
        String encBody =
            URLEncoder.encode(body == null ? "" : body, StandardCharsets.UTF_8).replace("+", "%20");
        open("mailto:" + to + "?subject=" + enc + "&body=" + encBody);
    }

    /**
     * Copies the picture (a still or a clip, by its own extension) and writes the text into the writable
     * folder's "shared" folder.
     */
    public static void share(String text, String picture) {
        try {
            Path folder = dataDir().resolve(SHARE_FOLDER);
            Files.createDirectories(folder);
            String stamp = LocalDateTime.now().format(DateTimeFormatter.ofPattern("yyyyMMdd-HHmmss"));
            Path from = picture == null ? null : Paths.get(picture);
            if (from != null && Files.isRegularFile(from)) {
                String name = from.getFileName().toString();
                String extension = name.endsWith(".webp") ? ".webp" : ".png";
                Files.copy(
                    from, folder.resolve("share-" + stamp + extension), StandardCopyOption.REPLACE_EXISTING);
            }
            Files.write(folder.resolve("share-" + stamp + ".txt"),
                (text == null ? "" : text).getBytes(StandardCharsets.UTF_8));
            log("shared into " + folder);
        } catch (IOException e) {
            log("cannot share: " + e.getMessage());
        }
    }

    /** The game's demo (--autoplay) runs on without interstitials. */
    public static boolean isDemo() {
        return "1".equals(System.getProperty("bootbrawl.autoplay", "0"));
    }

    public static boolean isAdRunning() {
        return adRunning.get();
    }

    /**
     * Reports to the game from a thread of the stand-ins, in order, as a phone's services report
     * from threads of their own: the game runs each at the start of its next frame. (A report made
     * inside the game's own call would reach the game in the middle of that call.)
     */
    public static void report(Runnable report) {
        reporter.execute(report);
    }

    private static final ExecutorService reporter = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "bootbrawl-reports");
        t.setDaemon(true);
        return t;
    });

    /** A stand-in interstitial: the notice, the "shown" report, a pause, the "closed" report. */
    public static void showInterstitial() {
        if (isDemo())
            return; // the demo is never interrupted
        runStandIn("Advertisement (desktop stand-in): the game goes on in a moment",
            CallBackInterfaceForPlaso::nativeShowAd, CallBackInterfaceForPlaso::nativeHideAd);
    }

    /** A stand-in reward video: the notice, a countdown, then the reward is reported. */
    public static void showRewardVideo() {
        runStandIn("Reward video (desktop stand-in): your reward arrives in a moment", null,
            () -> CallBackInterfaceForPlaso.nativeFinishReward("desktop_reward_video"));
    }

    /** The notice's time on screen before the game stops for the stand-in (a few frames). */
    static final long NOTICE_MILLIS = 100;

    private static void runStandIn(String notice, Runnable shown, Runnable done) {
        if (!adRunning.compareAndSet(false, true))
            return; // one ad at a time
        Thread timer = new Thread(() -> {
            Screen.nativeShowNotice(notice);
            try {
                // The notice is drawn first: the game stands still once it is on screen.
                Thread.sleep(NOTICE_MILLIS);
                if (shown != null)
                    shown.run();
                Thread.sleep(adMillis());
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            adRunning.set(false);
            Screen.nativeHideNotice();
            done.run();
        }, "bootbrawl-ad");
        timer.setDaemon(true);
        timer.start();
    }

    /** At the first start (no consent recorded yet) the game is asked to show its consent dialog. */
    public static void askConsentIfNeeded() {
        if (!"1".equals(System.getProperty("bootbrawl.askConsent", "0")))
            return;
        if (Files.exists(dataDir().resolve(CONSENT_FILE)))
            return;
        report(() -> CallBackInterfaceForPlaso.nativeShowGDPRDialog(1, "", ""));
    }

    public static void consentGiven(int result) {
        try {
            Files.createDirectories(dataDir());
            Files.write(
                dataDir().resolve(CONSENT_FILE), Integer.toString(result).getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            log("cannot write " + CONSENT_FILE + ": " + e.getMessage());
        }
    }

    /**
     * The SDK's own data (the analytics log, the consent and the shared pictures and texts) goes
     * with the player's. The log is deleted on its writer's thread, after the lines still queued,
     * which would otherwise write it again.
     */
    public static void clearAll() {
        try {
            analyticsWriter
                .submit(() -> {
                    Files.deleteIfExists(dataDir().resolve(ANALYTICS_FILE));
                    return null;
                })
                .get(5, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException | TimeoutException e) {
            log("cannot clear " + ANALYTICS_FILE + ": " + e);
        }
        try {
            Files.deleteIfExists(dataDir().resolve(CONSENT_FILE));
            Path shared = dataDir().resolve(SHARE_FOLDER);
            if (Files.isDirectory(shared, LinkOption.NOFOLLOW_LINKS)) {
                try (Stream<Path> inside = Files.walk(shared)) {
                    // Deepest first, so that each folder is empty when its turn comes.
                    for (Path p : (Iterable<Path>) inside.sorted(Comparator.reverseOrder())::iterator)
                        Files.deleteIfExists(p);
                }
            }
        } catch (IOException e) {
            log("cannot clear the SDK's data: " + e.getMessage());
        }
    }
}
