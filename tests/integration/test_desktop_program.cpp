// The real program: bad command lines, help, headless and off-screen runs, log levels and a window
// under Xvfb.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DesktopTestSupport.h"
#include "engine/Engine.h"
#include "support/TempDir.h"

// Runs the built program as a separate process and judges it from outside, by its exit code, its
// output and the files it leaves. Most tests go through run(), which spawns a child with this
// process's environment plus changes, waits with a time limit and reads the captured output back
// from the test's temporary folder. The window test also starts a virtual X server, spawns a child
// without waiting for it, and finds and closes its window through Xlib. The Xlib helpers are
// declared early and defined at the end, after the X11 header.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using bbtest::near;
using bbtest::pixel;
using eng::Color4B;

// --- the real program ---------------------------------------------------------------------------

struct Child {
    // Stays -1 when the program could not be started.
    pid_t pid = -1;
    std::string outPath, errPath;
};

// Starts the program `exe` with `args`; `env` entries "NAME=value" set a variable, "NAME" removes it.
Child spawnProgram(const std::string& exe, const std::vector<std::string>& args,
                   const std::vector<std::string>& env, const std::string& dir) {
    Child child;
    // Counts across all calls, so several children started in one test folder write to out1.txt,
    // out2.txt and so on without overwriting each other.
    static int serial = 0;
    ++serial;
    child.outPath = dir + "/out" + std::to_string(serial) + ".txt";
    child.errPath = dir + "/err" + std::to_string(serial) + ".txt";
    std::vector<std::string> vars;
    // Copies the inherited variables except those named in `env`; a variable given there replaces
    // the old one and never appears twice because of the copy.
    for (char** e = environ; *e; ++e) {
        std::string var = *e, name = var.substr(0, var.find('='));
        bool overridden = false;
        // With no "=" in an entry, find gives npos and substr the whole text, so "HOME=/x" and a
        // bare "XDG_DATA_HOME" are both matched by name.
        for (const std::string& o : env) overridden = overridden || o.substr(0, o.find('=')) == name;
        if (!overridden) vars.push_back(var);
    }
    // Bare names have done their work by being left out above; only entries with a value are
    // added.
    for (const std::string& o : env)
        if (o.find('=') != std::string::npos) vars.push_back(o);
    std::vector<std::string> argv = {exe};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv, cenv;
    // These pointers reach into the strings of `argv` and `vars`, so neither vector may change
    // from here until the spawn. Both lists must end with a null pointer.
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (std::string& v : vars) cenv.push_back(v.data());
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened on the files in the child only; the test's own output is not
    // redirected.
    posix_spawn_file_actions_addopen(&actions, 1, child.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, child.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns an error number and may leave the pid undefined on failure, hence the
    // reset. It does not search PATH, so `exe` must be a path.
    if (posix_spawn(&child.pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The exit code, or -1 after `seconds` (the child is killed) or on a signal.
int waitFor(const Child& child, double seconds) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // WNOHANG makes this return 0 while the child still runs, which leads to the short sleep
        // and another look.
        pid_t r = waitpid(child.pid, &status, WNOHANG);
        // A child ended by a signal gives -1, so a crash cannot pass for an expected exit code
        // such as 1 or 2.
        if (r == child.pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child.pid, SIGKILL);
    // SIGKILL cannot be caught, so this blocking wait ends soon; it collects the child, which
    // would otherwise remain as a zombie.
    waitpid(child.pid, nullptr, 0);
    return -1;
}

// A file that cannot be opened reads as an empty string, so callers that need content have to
// check for that.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool findTopWindow(const std::string& display, const std::string& title);
bool closeTopWindow(const std::string& display, const std::string& title);

class DesktopProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        m_temp = std::make_unique<bbtest::TempDir>("bbprogram");
        // A fatal failure in SetUp keeps the test body from running with an empty m_dir; TearDown
        // still runs.
        ASSERT_TRUE(m_temp->made());
        m_dir = m_temp->path().string();
    }
    void TearDown() override {
        eng::AutoreleasePool::getInstance()->clear();  // pictures decoded here, with no frame to drain them
        // The test for > 0 matters: after a failed fork the value is -1, and kill(-1, ...) would
        // signal every process this user may signal.
        if (m_xvfb > 0) {
            kill(m_xvfb, SIGTERM);
            waitpid(m_xvfb, nullptr, 0);
        }
        m_temp.reset();
    }
    struct Result {
        int code;
        std::string out, err;
    };
    // `env` is taken by value because the audio setting is added to it. A code of -1 stands for
    // not started, out of time or ended by a signal.
    Result run(std::vector<std::string> args, std::vector<std::string> env = {}, double seconds = 60,
               const std::string& exe = BB_BOOTBRAWL_EXE) {
        // SDL's dummy driver lets the program run on machines without a sound device.
        env.push_back("SDL_AUDIODRIVER=dummy");
        Child child = spawnProgram(exe, args, env, m_dir);
        EXPECT_GT(child.pid, 0) << "cannot start " << exe;
        // EXPECT_GT only records the failure, and ASSERT cannot be used in a function that returns
        // a value, so the early return is written out.
        if (child.pid <= 0) return {-1, "", ""};
        int code = waitFor(child, seconds);
        return {code, slurp(child.outPath), slurp(child.errPath)};
    }
    // Starts a virtual X server on a free display; its name, or empty when there is no Xvfb.
    std::string startXvfb() {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        std::string exe;
        // There is no break, so when both exist the later one, in /usr/local/bin, is used.
        for (const char* c : candidates)
            if (access(c, X_OK) == 0) exe = c;
        if (exe.empty()) return "";
        int fds[2];
        if (pipe(fds) != 0) return "";
        m_xvfb = fork();
        if (m_xvfb == 0) {
            // The child keeps only the write end. That descriptor stays open across execl, so the
            // server can use it.
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            // With -displayfd the server picks a free display itself and writes its number and a
            // newline to the descriptor once it is ready, so no display number is guessed and no
            // sleep is needed.
            execl(exe.c_str(), exe.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            // Reached only if execl failed. _exit skips the exit handlers and buffered output that
            // the fork copied from the test process.
            _exit(127);
        }
        // Must come before reading: while this process held a write end, a server that died early
        // would never show as end of file and the read would hang.
        close(fds[1]);
        // Collects up to the newline, so "99\n" becomes ":99". If the server or the fork failed,
        // the read ends at once and the name stays empty.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        return number.empty() ? "" : ":" + number;
    }

    std::unique_ptr<bbtest::TempDir> m_temp;
    std::string m_dir;  // m_temp's path
    // Positive only while a server started by this test has to be stopped.
    pid_t m_xvfb = -1;
};

TEST_F(DesktopProgram, BadCommandLinesEndWithCode2AndSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // A part of the message that must appear on stderr, not the whole text.
        std::string says;
    } cases[] = {
        {{"--frames", "0"}, "--frames: \"0\" is not a whole number of at least 1"},
        {{"--frames", "ten"}, "--frames: \"ten\""},
        {{"--frames"}, "--frames needs N"},
        {{"--window", "800"}, "--window: \"800\""},
        {{"--window", "0x600"}, "--window: \"0x600\""},
        {{"--levels", "1,4", "--autoplay"}, "--levels: \"1,4\""},
        {{"--levels", "2"}, "--levels: \"2\""},
        {{"--matches", "3"}, "--matches needs --autoplay"},
        {{"--seed", "-5"}, "--seed: \"-5\""},
        {{"--fast=yes"}, "--fast takes no value"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--headless", "--offscreen"}, "exclude each other"},
        {{"--screenshot", "x.png"}, "--screenshot needs --offscreen"},
        {{"--resources", "/no/such/folder"}, "no folder \"/no/such/folder\""},
        {{"--headless", "--scene", "no-such-scene", "--data-dir", "DATA"}, "unknown scene \"no-such-scene\""},
    };
    // Not const, because the word "DATA" in a row is replaced by a folder inside this test's own
    // temporary folder.
    for (Case& c : cases) {
        for (std::string& a : c.args)
            if (a == "DATA") a = m_dir + "/data";
        Result r = run(c.args);
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(r.code, 2) << line << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << line << "\nstderr: " << r.err;
    }
}

TEST_F(DesktopProgram, HelpListsEveryOptionAndTheStartScenes) {
    Result r = run({"--help", "--data-dir", m_dir + "/data"});
    EXPECT_EQ(r.code, 0);
    for (const char* option : {"--data-dir", "--resources", "--headless", "--offscreen", "--frames", "--fast",
                               "--scene", "--autoplay", "--matches", "--levels", "--seed", "--screenshot",
                               "--window", "--stats", "--verbose", "scenes for --scene:"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option << "\n" << r.out;
    }
    size_t scenes = r.out.find("scenes for --scene:\n");
    ASSERT_NE(scenes, std::string::npos);
    // The heading and its newline are 20 characters, so this looks at the first two characters of
    // the line after it.
    EXPECT_EQ(r.out.compare(scenes + 20, 2, "  "), 0) << "a line for each scene, or (none)";
}

// The manual page keeps up with the program: every option of --help has its entry there.
TEST_F(DesktopProgram, TheManualPageDescribesEveryOption) {
    Result r = run({"--help", "--data-dir", m_dir + "/data"});
    ASSERT_EQ(r.code, 0);
    const std::string man = slurp(std::string(BB_SOURCE_DIR) + "/dist/bootbrawl.6");
    ASSERT_FALSE(man.empty());
    // Cut off before the scene list, so that only the option part of the help is read.
    std::istringstream lines(r.out.substr(0, r.out.find("scenes for --scene:")));
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  --", 0) != 0) continue;
        // Takes the name without its value: in "  --frames N" the next blank is at 10, so 8
        // characters from 2 give "--frames".
        std::string option = line.substr(2, line.find(' ', 2) - 2), escaped;
        // The page's source writes a hyphen as \-, so "--data-dir" is looked up as
        // "\-\-data\-dir".
        for (char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(man.find(escaped), std::string::npos) << option << " is not in dist/bootbrawl.6";
        ++options;
    }
    // Guards the loop itself: if the help's layout changed and no line matched, the checks above
    // would pass without testing anything.
    EXPECT_GT(options, 15);
}

// One version, from the newest release heading of CHANGELOG.md.
TEST_F(DesktopProgram, VersionIsTheNewestReleaseOfTheChangelog) {
    std::istringstream changelog(slurp(std::string(BB_SOURCE_DIR) + "/CHANGELOG.md"));
    std::string newest;
    // Stops at the first heading, as the newest release stands on top. In "## 1.2.0 (...)" the "
    // (" is at 8, so 5 characters from 3 give "1.2.0".
    for (std::string line; newest.empty() && std::getline(changelog, line);)
        if (line.rfind("## ", 0) == 0) newest = line.substr(3, line.find(" (") - 3);
    ASSERT_FALSE(newest.empty());
    Result r = run({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "bootbrawl " + newest + "\n");
}

// Installed under any prefix, the program finds its resources and its Java part from its own
// folder, without the build; --resources still overrides.
TEST_F(DesktopProgram, AnInstalledCopyRunsFromAnyPrefix) {
    const Result built = run({"--headless", "--frames", "3", "--data-dir", m_dir + "/data"});
    ASSERT_EQ(built.code, 0) << built.err;
    // Not every machine can run the Java part. The build's own run shows whether this one can, and
    // the installed copy is held to the same.
    const bool javaOn = built.err.find("Java part") == std::string::npos;
    for (const std::string prefix : {"usr/local", "somewhere/unpacked"}) {
        const std::string to = m_dir + "/" + prefix;
        const std::string install = "cmake --install '" + std::string(BB_BINARY_DIR) + "' --prefix '" + to +
                                    "' >'" + m_dir + "/install.log' 2>&1";
        ASSERT_EQ(std::system(install.c_str()), 0) << slurp(m_dir + "/install.log");
        const std::string exe = to + "/games/bootbrawl";
        // The prefix's length names the data folder, data-9 and data-18, so each installed copy
        // starts with a folder of its own.
        Result r = run(
            {"--headless", "--frames", "3", "--data-dir", m_dir + "/data-" + std::to_string(prefix.size())},
            {}, 60, exe);
        EXPECT_EQ(r.code, 0) << prefix << ": " << r.err;
        if (javaOn) {
            EXPECT_EQ(r.err.find("Java part"), std::string::npos) << prefix << ": " << r.err;
        }

        // Without its jar the game plays on without the Java part, and says so.
        fs::remove(to + "/share/games/bootbrawl/bootbrawl.jar");
        // From here the same copy is stripped step by step: first the jar, then the whole shared
        // folder. The order matters, since the second removal takes the jar too.
        r = run({"--headless", "--frames", "3", "--data-dir", m_dir + "/data"}, {}, 60, exe);
        EXPECT_EQ(r.code, 0) << prefix;
        EXPECT_NE(r.err.find("no Java part (bootbrawl.jar) beside the program"), std::string::npos) << r.err;

        fs::remove_all(to + "/share/games/bootbrawl");
        r = run({"--headless", "--frames", "3", "--data-dir", m_dir + "/data"}, {}, 60, exe);
        // Code 1, not the 2 of a bad command line: the options were fine but the program could not
        // start.
        EXPECT_EQ(r.code, 1) << prefix;
        EXPECT_NE(r.err.find("no resources beside the program"), std::string::npos) << r.err;
        // The shared folder is still gone, so success here can only come from the folder named on
        // the command line.
        r = run({"--headless", "--frames", "3", "--resources", std::string(BB_TEST_RESOURCES), "--data-dir",
                 m_dir + "/data"},
                {}, 60, exe);
        EXPECT_EQ(r.code, 0) << prefix << " with --resources: " << r.err;
    }
}

TEST_F(DesktopProgram, HeadlessRunStopsAfterItsFramesAndCreatesTheDataFolder) {
    std::string data = m_dir + "/xdg/bootbrawl/";
    Result r = run({"--headless", "--frames", "30"}, {"XDG_DATA_HOME=" + m_dir + "/xdg"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(data)) << "the default data folder under XDG_DATA_HOME";
    // XDG_DATA_HOME without "=" removes the variable from the child, even if the machine running
    // the tests has it set.
    Result home =
        run({"--headless", "--frames", "2", "--stats"}, {"XDG_DATA_HOME", "HOME=" + m_dir + "/home"});
    EXPECT_EQ(home.code, 0) << home.err;
    EXPECT_TRUE(fs::is_directory(m_dir + "/home/.local/share/bootbrawl/")) << "else under the home folder";
    EXPECT_NE(home.out.find("update: median"), std::string::npos) << home.out;
}

TEST_F(DesktopProgram, DefaultRunsPrintNoChatterAndVerboseRunsPrintEverything) {
    std::vector<std::string> args = {"--headless", "--autoplay", "--scene", "match-1p",   "--frames",
                                     "1200",       "--seed",     "3",       "--data-dir", m_dir + "/data"};
    Result quiet = run(args);
    EXPECT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "") << "only warnings and errors reach the terminal";
    // Only this option is added and the seed stays the same, so the extra output comes from
    // --verbose and not from another match.
    args.push_back("--verbose");
    Result verbose = run(args);
    EXPECT_EQ(verbose.code, 0) << verbose.err;
    for (const char* line : {"rand is", "give angular velocity", "send Event"})
        EXPECT_NE(verbose.err.find(line), std::string::npos) << line << "\n" << verbose.err;
}

TEST_F(DesktopProgram, OffscreenScreenshotIsAPictureOfTheLastFrame) {
    std::string shot = m_dir + "/shot.png";
    Result r = run({"--offscreen", "--fast", "--frames", "20", "--window", "568x320", "--screenshot", shot,
                    "--data-dir", m_dir + "/data"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string bytes = slurp(shot);
    eng::RefPtr<eng::Image> image(eng::Image::create());
    // Decoding the file proves it is a complete picture, not merely that something was written.
    ASSERT_TRUE(image->initWithBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(image->getWidth(), 568);
    EXPECT_EQ(image->getHeight(), 320);
    std::set<uint32_t> colours;
    // Every 8th pixel both ways gives 71 x 40 = 2840 samples, enough to tell a drawn screen from a
    // plain one.
    for (int y = 0; y < 320; y += 8)
        for (int x = 0; x < 568; x += 8) {
            Color4B c = pixel(*image, x, y);
            EXPECT_EQ(c.a, 255);
            // Packs the three channels into one number, so the set counts distinct colours.
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 20u) << "the game drew its first screen";

    // The parent folder does not exist, so the frame is drawn but cannot be saved.
    Result unwritable = run({"--offscreen", "--fast", "--frames", "1", "--screenshot",
                             m_dir + "/no/dir/shot.png", "--data-dir", m_dir + "/data"});
    EXPECT_EQ(unwritable.code, 1) << "a screenshot that cannot be written fails the run";
    EXPECT_NE(unwritable.err.find("cannot write the screenshot"), std::string::npos) << unwritable.err;
}

TEST_F(DesktopProgram, WindowUnderXvfbRunsItsFramesAndClosesCleanly) {
    std::string display = startXvfb();
    // The name is also empty when Xvfb is there but did not start.
    if (display.empty()) GTEST_SKIP() << "no Xvfb on this machine";
    // The display libraries SDL loads (D-Bus, the GL driver) keep allocations to the end, which a
    // sanitizer build would call leaks; the off-screen and headless runs check ours.
    std::vector<std::string> env = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
                                    "ASAN_OPTIONS=detect_leaks=0"};
    Result r =
        run({"--frames", "30", "--window", "640x360", "--verbose", "--data-dir", m_dir + "/data"}, env);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("drawing with SDL's"), std::string::npos) << r.err;

    // The window's close button: the window manager's WM_DELETE_WINDOW message.
    env.push_back("SDL_AUDIODRIVER=dummy");
    // Spawned directly, because run() would not return until the program ended. No --frames is
    // given, so the close message has to end it.
    Child child =
        spawnProgram(BB_BOOTBRAWL_EXE, {"--window", "640x360", "--data-dir", m_dir + "/data"}, env, m_dir);
    ASSERT_GT(child.pid, 0);
    bool shown = false;
    // Looks up to 300 times, 50 ms apart, so a slow start has at least 15 seconds to show the
    // window.
    for (int i = 0; i < 300 && !shown; ++i) {
        shown = findTopWindow(display, "BootBrawl");
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(shown) << "no window titled BootBrawl\n" << slurp(child.errPath);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames
    ASSERT_TRUE(closeTopWindow(display, "BootBrawl"));
    // If the program ignored the message, waitFor would kill it after 30 seconds and return -1.
    EXPECT_EQ(waitFor(child, 30), 0) << slurp(child.errPath);
}

}  // namespace

// Xlib's macros (None, Bool, Status) clash with GoogleTest, so it comes last and is loaded at run
// time: the test needs no link to X11 and the program never sees it.
#include <X11/Xlib.h>

namespace {

// Owns the loaded library. Pointers from get() are valid only while this object lives.
struct Xlib {
    void* lib = dlopen("libX11.so.6", RTLD_NOW);
    template <class F>
    F get(const char* name) {
        // Null both for a missing library and for a missing function. The type F is not checked
        // against the real function, so it has to match Xlib's declaration.
        return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
    }
    ~Xlib() {
        if (lib) dlclose(lib);
    }
};

// Calls `act` with the top-level window named `title`; false when there is none.
template <class F>
bool withTopWindow(const std::string& display, const std::string& title, F act) {
    // Declared first, so the library is unloaded after the display has been closed.
    Xlib x;
    auto open = x.get<Display* (*)(const char*)>("XOpenDisplay");
    auto closeDisplay = x.get<int (*)(Display*)>("XCloseDisplay");
    auto root = x.get<Window (*)(Display*)>("XDefaultRootWindow");
    auto tree = x.get<int (*)(Display*, Window, Window*, Window*, Window**, unsigned*)>("XQueryTree");
    auto fetch = x.get<int (*)(Display*, Window, char**)>("XFetchName");
    auto freeX = x.get<int (*)(void*)>("XFree");
    // A machine without libX11 gives the same answer as a missing window.
    if (!open || !closeDisplay || !root || !tree || !fetch || !freeX) return false;
    Display* d = open(display.c_str());
    if (!d) return false;
    Window r, parent, *children = nullptr;
    unsigned n = 0;
    bool found = false;
    // Lists only the direct children of the root window. No window manager runs on this server to
    // put a frame around the program's window, so it is found there.
    if (tree(d, root(d), &r, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) {
            char* name = nullptr;
            // Many windows have no name; fetch then leaves the pointer null and there is nothing
            // to compare or free.
            if (fetch(d, children[i], &name) && name) {
                found = title == name;
                freeX(name);
                // Runs while the connection is open and the window still listed, so `act` may use
                // both but must not keep them.
                if (found) act(x, d, children[i]);
            }
        }
        if (children) freeX(children);
    }
    closeDisplay(d);
    return found;
}

bool findTopWindow(const std::string& display, const std::string& title) {
    return withTopWindow(display, title, [](Xlib&, Display*, Window) {});
}

bool closeTopWindow(const std::string& display, const std::string& title) {
    // Kept apart from `found`: the window may be there while a function is missing or the sending
    // fails.
    bool sent = false;
    bool found = withTopWindow(display, title, [&](Xlib& x, Display* d, Window w) {
        auto atom = x.get<Atom (*)(Display*, const char*, int)>("XInternAtom");
        auto send = x.get<int (*)(Display*, Window, int, long, XEvent*)>("XSendEvent");
        auto flush = x.get<int (*)(Display*)>("XFlush");
        if (!atom || !send || !flush) return;
        // Zeroed, so the data fields not set below are sent as 0.
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atom(d, "WM_PROTOCOLS", False);
        // Format 32 means the data is read as longs. The protocol's atom goes in the first and a
        // time in the second, the form in which a window manager asks a window to close.
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(atom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server delivers the message to the client that created the
        // window, which is the program.
        sent = send(d, w, False, NoEventMask, &e) != 0;
        // Xlib buffers requests, so this pushes the message out to the server.
        flush(d);
    });
    return found && sent;
}

}  // namespace
