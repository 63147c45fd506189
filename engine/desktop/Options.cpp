/*
 * Turns the command line into a LaunchOptions, writes the --help text and finds the default
 * writable folder. One table drives the first two: parseOptions looks each argument up in it and
 * lets the entry's own function check and store the value, and helpText prints the same entries,
 * so an option added to the table is both accepted and documented. Rules that concern a single
 * value live in the table; rules between options run after the last argument, which lets options
 * come in any order. The first error ends the parse, with the options before it already written to
 * the output.
 */
#include "engine/desktop/Options.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>

namespace eng::desktop {

namespace {

// Whole-string unsigned decimal, no sign, no spaces.
bool parseUnsigned(const std::string& text, uint64_t max, uint64_t& out) {
    // 20 digits are enough for the largest 64-bit value, 18446744073709551615. Longer text is
    // refused even when it is only leading zeros.
    if (text.empty() || text.size() > 20) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        uint64_t digit = uint64_t(c - '0');
        // Tested before multiplying, because unsigned arithmetic would wrap silently. With value
        // 1844674407370955161, a digit 5 just fits, while a digit 6 lowers the limit to
        // 1844674407370955160 and is refused.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
        value = value * 10 + digit;
    }
    // out is written only on success, so a caller's earlier value survives bad text.
    if (value > max) return false;
    out = value;
    return true;
}

// Both bounds are inclusive and apply to each number. The split is at the first separator, so
// "1,2,3" fails: its second half "2,3" is not all digits. a may already be written when b turns
// out bad, so callers parse into locals and copy them after success.
bool parsePair(const std::string& text, char separator, uint64_t min, uint64_t max, uint64_t& a,
               uint64_t& b) {
    size_t at = text.find(separator);
    if (at == std::string::npos) return false;
    return parseUnsigned(text.substr(0, at), max, a) && parseUnsigned(text.substr(at + 1), max, b) &&
           a >= min && b >= min;
}

// An option whose value is a text (a file, a folder, a name) kept as given; empty is refused.
std::function<bool(LaunchOptions&, const std::string&)> text(std::string LaunchOptions::*field) {
    // The pointer to member picks which string of LaunchOptions to fill, so one function serves
    // every text option. An empty value is stored before it is refused, which does no harm as the
    // parse then ends in an error.
    return [field](LaunchOptions& o, const std::string& v) {
        o.*field = v;
        return !v.empty();
    };
}

// One row of the table. The argument decides how parseOptions reads the command line: with null it
// takes no value and apply gets an empty string, otherwise a value is required.
struct Option {
    const char* name;
    const char* argument;  // null: a flag
    const char* help;
    std::function<bool(LaunchOptions&, const std::string&)> apply;  // false: a bad value
    // Completes a sentence, as in: --frames: "0" is not a whole number of at least 1. Flags leave
    // it empty because their apply returns the true it has just assigned and so cannot fail.
    const char* expects;                                            // said when the value is bad
};

// Built once, on the first call, and constant afterwards, so pointers to its entries stay valid.
// The order here is the order of the help text.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--data-dir", "DIR",
         "the writable folder (default $XDG_DATA_HOME/bootbrawl/, else ~/.local/share/bootbrawl/)",
         text(&LaunchOptions::dataDir), "a folder"},
        {"--resources", "DIR",
         "the resource root (default: the installation's data folder, else the build's Resources, found from "
         "the program's own folder)",
         text(&LaunchOptions::resourcesDir), "a folder"},
        {"--headless", nullptr, "null renderer and null audio: no window, no sound device",
         [](LaunchOptions& o, const std::string&) { return o.headless = true; }, ""},
        {"--offscreen", nullptr, "the SDL software renderer without a window (real pixels, no sound)",
         [](LaunchOptions& o, const std::string&) { return o.offscreen = true; }, ""},
        {"--frames", "N", "stop after N frames",
         [](LaunchOptions& o, const std::string& v) {
             uint64_t n;
             // n has no starting value, so the zero test must stay after the parse, which fills n
             // whenever it succeeds. The limit is the largest value of the target type, so the
             // cast below cannot change the number.
             if (!parseUnsigned(v, uint64_t(std::numeric_limits<long>::max()), n) || n == 0) return false;
             o.frames = long(n);
             return true;
         },
         "a whole number of at least 1"},
        {"--fast", nullptr, "do not wait for the frame interval (default when headless)",
         [](LaunchOptions& o, const std::string&) { return o.fast = true; }, ""},
        {"--scene", "NAME", "start somewhere other than the logo (names below)", text(&LaunchOptions::scene),
         "a scene name"},
        {"--autoplay", nullptr, "the computer plays every side, match after match",
         [](LaunchOptions& o, const std::string&) { return o.autoplay = true; }, ""},
        {"--matches", "N", "with --autoplay, stop after N finished matches",
         [](LaunchOptions& o, const std::string& v) {
             uint64_t n;
             if (!parseUnsigned(v, uint64_t(std::numeric_limits<int>::max()), n) || n == 0) return false;
             o.matches = int(n);
             return true;
         },
         "a whole number of at least 1"},
        {"--levels", "L,R", "with --autoplay, the computer's level on the left and on the right (1 to 3)",
         [](LaunchOptions& o, const std::string& v) {
             uint64_t l = 0, r = 0;
             if (!parsePair(v, ',', 1, 3, l, r)) return false;
             o.levelLeft = int(l);
             o.levelRight = int(r);
             return true;
         },
         "two levels from 1 to 3, such as 2,3"},
        {"--seed", "N", "seed every random draw and the clock: a reproducible run",
         [](LaunchOptions& o, const std::string& v) {
             // Zero is a valid seed here, hence the separate hasSeed to tell "--seed 0" from no
             // seed at all.
             if (!parseUnsigned(v, std::numeric_limits<uint64_t>::max(), o.seed)) return false;
             o.hasSeed = true;
             return true;
         },
         "a whole number"},
        {"--replay", "FILE",
         "play a recorded match back (in a window: Space pauses, Right steps a frame, Up and Down "
         "change the speed); headless, print its match over line",
         text(&LaunchOptions::replay), "a replay file"},
        {"--clip", "FILE",
         "with --replay and --offscreen, write the frames of --clip-frames as an animated WebP and end",
         text(&LaunchOptions::clip), "a file name"},
        {"--clip-frames", "A,B", "with --clip, the frames A (included) to B (excluded) of the replay",
         [](LaunchOptions& o, const std::string& v) {
             uint64_t a = 0, b = 0;
             // B is excluded, so "10,10" would hold no frame and is refused; "10,11" is the
             // shortest range, a single frame.
             if (!parsePair(v, ',', 0, 60ull * 60 * 60 * 24, a, b) || b <= a) return false;
             o.clipFrom = a;
             o.clipTo = b;
             return true;
         },
         "two frame numbers A,B with A < B"},
        {"--clip-quality", "Q", "with --clip, the quality of its lossy coding (1 to 100, default 45)",
         [](LaunchOptions& o, const std::string& v) {
             uint64_t q = 0;
             if (!parseUnsigned(v, 100, q) || q == 0) return false;
             o.clipQuality = int(q);
             return true;
         },
         "a whole number from 1 to 100"},
        {"--screenshot", "FILE", "with --offscreen, write the last frame as PNG",
         text(&LaunchOptions::screenshot), "a file name"},
        {"--window", "WxH", "window size in pixels",
         [](LaunchOptions& o, const std::string& v) {
             uint64_t w = 0, h = 0;
             // The separator is a lower-case x: "1280X720" is refused.
             if (!parsePair(v, 'x', 1, 16384, w, h)) return false;
             o.windowWidth = int(w);
             o.windowHeight = int(h);
             return true;
         },
         "a size such as 1280x720 (each side 1 to 16384)"},
        {"--renderer", "KIND",
         "software: the window is drawn by SDL's software renderer, at its size in points (a high-density "
         "screen scales it up); gpu: by a GPU renderer. Default: a GPU one where there is one",
         [](LaunchOptions& o, const std::string& v) {
             // Any other word is stored as GPU for the moment, but the next line refuses it. The
             // comparison is case-sensitive.
             o.renderer = v == "software" ? WindowRenderer::SOFTWARE : WindowRenderer::GPU;
             return v == "software" || v == "gpu";
         },
         "software or gpu"},
        {"--no-java", nullptr, "do not start the JVM: every Java wrapper returns its default",
         [](LaunchOptions& o, const std::string&) { return o.noJava = true; }, ""},
        {"--stats", nullptr,
         "at exit, print frame times (median, 99th percentile, maximum) of update and draw, the longest "
         "update outside scene changes, and the longest frame of all with the scene it was in",
         [](LaunchOptions& o, const std::string&) { return o.stats = true; }, ""},
        {"--monkey", "N",
         "with --headless, N random touches, keys, pad buttons and trips to the background over "
         "every screen (with --seed: reproducible); ends non-zero on a failed check",
         [](LaunchOptions& o, const std::string& v) {
             uint64_t n = 0;
             if (!parseUnsigned(v, uint64_t(std::numeric_limits<long>::max()), n) || n == 0) return false;
             o.monkeyEvents = long(n);
             return true;
         },
         "a whole number of at least 1"},
        {"--verbose", nullptr, "every log line, debug lines included (by default warnings and errors only)",
         [](LaunchOptions& o, const std::string&) { return o.verbose = true; }, ""},
    };
    return table;
}

ParseResult error(const std::string& message) { return {ParseResult::ERROR, message}; }

}  // namespace

// args must not include the program's name, since element 0 is already read as an option. A
// repeated option is applied again, so its last value stands.
ParseResult parseOptions(const std::vector<std::string>& args, LaunchOptions& out) {
    bool help = false, version = false;
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (name.rfind("--", 0) == 0) {
            // Splits at the first '=', so "--data-dir=/a=b" gives the value "/a=b". With
            // "--frames=" the value is empty but still counts as given, so the next argument is
            // not taken in its place.
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
                inlineValue = true;
            }
        }
        // Only noted here: the remaining arguments are still parsed, so an unknown option or bad
        // value anywhere wins over the help.
        if (name == "--help" || name == "-h") {
            help = true;
            continue;
        }
        if (name == "--version") {
            version = true;
            continue;
        }
        const Option* option = nullptr;
        for (const Option& o : options()) {
            if (name == o.name) option = &o;
        }
        if (!option) return error("unknown option \"" + args[i] + "\"");
        if (!option->argument) {
            if (inlineValue) return error(name + " takes no value");
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) return error(name + " needs " + option->argument);
            // Moves past the value too, or the loop would read it as the next option.
            value = args[++i];
        }
        if (!option->apply(out, value)) {
            return error(name + ": \"" + value + "\" is not " + option->expects);
        }
        seen.insert(name);
    }
    // Returned before the checks between options, so "--help --monkey 5" shows the help rather
    // than asking for --headless. Help wins over version.
    if (help) return {ParseResult::HELP, ""};
    if (version) return {ParseResult::VERSION, ""};
    if (out.headless && out.offscreen) return error("--headless and --offscreen exclude each other");
    if (!out.screenshot.empty() && !out.offscreen) return error("--screenshot needs --offscreen");
    if (out.monkeyEvents > 0 && !out.headless) return error("--monkey needs --headless");
    // Judged by whether the option was given, not by its value, so no default has to be told apart
    // from a typed number.
    for (const char* needsAutoplay : {"--matches", "--levels"}) {
        if (!out.autoplay && seen.count(needsAutoplay))
            return error(std::string(needsAutoplay) + " needs --autoplay");
    }
    return {};
}

std::string helpText(const std::map<std::string, DevScene>& scenes) {
    auto row = [](std::string left, const std::string& help) {
        left = "  " + left;
        // Pads the left column to 22 characters, or to two spaces past a longer name. "--fast"
        // takes 8 with its indent and gets 14 spaces; a scene name of 25 takes 27 and its help
        // starts after 29.
        left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
        return left + help + "\n";
    };
    std::string text = "usage: bootbrawl [options]\n\noptions:\n";
    for (const Option& o : options()) {
        text += row(std::string(o.name) + (o.argument ? std::string(" ") + o.argument : ""), o.help);
    }
    // These two are handled in parseOptions itself and have no table entry, so their rows are
    // written by hand.
    text += row("--version", "the game's version");
    text += row("--help", "this text");
    text += "\nscenes for --scene:\n";
    if (scenes.empty()) text += "  (none)\n";
    for (const auto& entry : scenes) text += row(entry.first, entry.second.help);
    return text;
}

// The result ends in a slash, or is empty when no home folder can be found, which the caller has
// to handle. Nothing is created here.
std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts: "/data" gives "/data/bootbrawl/", while "data" is ignored and
    // the home folder is used.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/bootbrawl/";
    const char* home = std::getenv("HOME");
    std::string base = home && home[0] ? home : "";
    if (base.empty()) {
        // The user database is asked when HOME is unset or empty. The record belongs to the C
        // library and a later call may overwrite it, so the path is copied into base at once.
        if (const passwd* pw = getpwuid(getuid())) base = pw->pw_dir ? pw->pw_dir : "";
    }
    if (base.empty()) return "";
    return base + "/.local/share/bootbrawl/";
}

}  // namespace eng::desktop
