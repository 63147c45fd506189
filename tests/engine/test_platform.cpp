// File utilities, property lists, atomic writes, the settings store, the clock, the view's
// resolution policies and the launch registry.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Launch.h"
#include "engine/platform/Settings.h"
#include "engine/platform/View.h"
#include "support/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The shared temporary folder, with files written into it.
class TempDir {
  public:
    // Creates the missing parent folders, writes the bytes unchanged and returns the full path.
    // The stream is a temporary that closes at the end of its statement, so the content can be
    // read back as soon as this returns.
    std::string write(const std::string& relative, const std::string& content) const {
        fs::path full = fs::path(path) / relative;
        fs::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full.string();
    }
    // Has to stand before path: members are initialised in the order of their declaration, and
    // path is read from this folder.
    bbtest::TempDir folder{"bb-platform"};
    std::string path = folder.path().string();
};

// Reads the whole file in binary. A missing file gives an empty string just as an empty one does,
// so tests that care ask fs::exists as well.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps log lines of the test and the stderr quiet.
class QuietLog {
  public:
    // The sink captures this object's address, so the object has to stay in place for as long as
    // the sink is set.
    QuietLog() {
        setLogToStderr(false);
        setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    // Takes the sink away before lines is destroyed, so no later log line is pushed into a dead
    // vector. Output to stderr is switched on again whatever it was before.
    ~QuietLog() {
        setLogSink({});
        setLogToStderr(true);
    }
    // Looks for the text as a part of any one line; it does not match across lines.
    bool contains(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Passes the length along with the bytes, so input with a NUL in it reaches the parser whole. The
// name given here is what the tests for damaged input look for in the log.
ValueMap parse(const std::string& xml) {
    return FileUtils::parsePlist(reinterpret_cast<const uint8_t*>(xml.data()), xml.size(), "test.plist");
}

}  // namespace

// --- files -----------------------------------------------------------------------------------

TEST(PlatformFiles, SearchPathsEarliestWinsRootLast) {
    // The same name stands in two search folders and in the root with different content, so the
    // path found shows which place won. b.png and c.png each exist in one place and show the fall
    // through to the second folder and then to the root.
    TempDir dir;
    dir.write("res/a.png", "res-a");
    dir.write("skin/a.png", "skin-a");
    dir.write("skin/b.png", "skin-b");
    dir.write("c.png", "root-c");
    dir.write("a.png", "root-a");
    FileUtils files;
    files.setResourceRoot(dir.path);
    files.setSearchPaths({"res", "skin"});
    EXPECT_EQ(files.fullPathForFilename("a.png"), dir.path + "/res/a.png");
    EXPECT_EQ(files.fullPathForFilename("b.png"), dir.path + "/skin/b.png");
    EXPECT_EQ(files.fullPathForFilename("c.png"), dir.path + "/c.png");
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");

    // A repeated folder keeps its first place; a cached answer follows a change of the paths.
    files.addSearchPath("res");
    // Folders are stored with a slash at the end, which is how "skin" and "skin/" count as the
    // same one in the list below.
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"res/", "skin/"}));
    files.setSearchPaths({"res", "skin", "res", "skin/"});
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"res/", "skin/"}));
    // The flag puts the folder in front. It was already listed, so it moves instead of appearing
    // twice, and a.png, found in res before, is now found in skin.
    files.addSearchPath("skin", true);
    EXPECT_EQ(files.fullPathForFilename("a.png"), dir.path + "/skin/a.png");
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"skin/", "res/"}));
    files.setSearchPaths({dir.path + "/res"});  // absolute paths are used as they are
    EXPECT_EQ(files.fullPathForFilename("a.png"), dir.path + "/res/a.png");

    std::string absolute = dir.path + "/skin/b.png";
    // An absolute name comes back as it is, without a look at the search paths.
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_TRUE(files.isFileExist(absolute));
    EXPECT_FALSE(files.isFileExist(dir.path + "/nothing"));
    EXPECT_FALSE(files.isFileExist("res"));  // a folder is not a file
}

TEST(PlatformFiles, ReadsCountAndMissingFilesReadEmpty) {
    TempDir dir;
    // The length is given because the text holds a NUL, at which a plain C string would end after
    // one byte.
    std::string bytes("a\0b\xff", 4);
    dir.write("data/blob.bin", bytes);
    FileUtils files;
    files.setResourceRoot(dir.path);
    files.addSearchPath("data");
    QuietLog quiet;
    EXPECT_EQ(files.getStringFromFile("blob.bin"), bytes);
    std::vector<uint8_t> data = files.getDataFromFile(dir.path + "/data/blob.bin");
    EXPECT_EQ(data, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // One read went through the search path and one through an absolute path, and both count. The
    // two failed reads below leave the number at 2.
    EXPECT_EQ(files.getReadCount(), 2u);
    EXPECT_TRUE(files.getDataFromFile("nope.bin").empty());
    EXPECT_TRUE(files.getValueMapFromFile("nope.plist").empty());
    EXPECT_EQ(files.getReadCount(), 2u);
    EXPECT_TRUE(quiet.contains("nope.bin"));
}

// Folders named relative to the working directory (as `--resources build/Resources` does): the
// full paths handed out are absolute, and one handed back in reads the same file.
TEST(PlatformFiles, RelativeFoldersGiveFullPathsThatReadBack) {
    TempDir dir;
    dir.write("res/skin/sheet.png", "picture");
    // The folder is expressed relative to the working directory of the test run; the two
    // assertions make sure that the input really is relative, or the test would prove nothing.
    const std::string relative = fs::relative(dir.path, fs::current_path()).string();
    ASSERT_FALSE(relative.empty());
    ASSERT_NE('/', relative[0]);
    FileUtils files;
    files.setResourceRoot(relative);
    files.addSearchPath("res");
    files.setWritablePath(relative + "/data");
    const std::string full = files.fullPathForFilename("skin/sheet.png");
    ASSERT_FALSE(full.empty());
    EXPECT_EQ('/', full[0]);
    // Looking up a full path gives the same path again, so a caller may pass on a result without
    // knowing whether it was resolved already.
    EXPECT_EQ(full, files.fullPathForFilename(full));
    EXPECT_EQ("picture", files.getStringFromFile(full));
    EXPECT_EQ('/', files.getWritablePath()[0]);
    EXPECT_TRUE(fs::is_directory(dir.path + "/data"));
}

TEST(PlatformFiles, WritablePathIsCreatedAndWritesWork) {
    TempDir dir;
    FileUtils files;
    files.setWritablePath(dir.path + "/deep/er");
    // The slash at the end is added, so callers can append a file name directly, as the next lines
    // do. Both missing folder levels are created.
    EXPECT_EQ(files.getWritablePath(), dir.path + "/deep/er/");
    EXPECT_TRUE(fs::is_directory(dir.path + "/deep/er"));
    std::string target = files.getWritablePath() + "x.dat";
    EXPECT_TRUE(files.writeDataToFile({1, 2, 3}, target));
    EXPECT_EQ(readFile(target), std::string("\1\2\3"));
    EXPECT_TRUE(files.renameFile(target, target + "2"));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(files.removeFile(target + "2"));
    QuietLog quiet;
    // Removing a file that is already gone reports failure, and writeDataToFile does not create
    // missing folders, unlike setWritablePath above.
    EXPECT_FALSE(files.removeFile(target + "2"));
    EXPECT_FALSE(files.writeDataToFile({1}, dir.path + "/no/such/folder/x"));
}

// A goal's clip writes its files on a thread of its own while the game looks pictures up: the
// lookups stay right and nothing they use is freed under them (the sanitizer build checks this).
TEST(PlatformFiles, LookupsGoOnWhileAnotherThreadWrites) {
    TempDir dir;
    const std::string expected = dir.write("res/ball.png", "picture");
    FileUtils files;
    files.setResourceRoot(dir.path);
    files.addSearchPath("res");
    std::atomic<bool> written{false};
    std::thread writer([&] {
        // The writer goes round four file names, so files are both created and overwritten while
        // the lookups run.
        for (int i = 0; i < 200; ++i) files.writeDataToFile({1}, dir.path + "/clip-" + std::to_string(i % 4));
        written = true;
    });
    int lookups = 0, wrong = 0;
    // Runs until the writer is done and at least 1000 lookups were made, so a writer that finishes
    // early does not cut the check short. Wrong answers are counted and compared once at the end.
    for (; !written || lookups < 1000; ++lookups) wrong += files.fullPathForFilename("ball.png") != expected;
    // The thread uses locals of this test by reference, so it has to be joined before they go out
    // of scope.
    writer.join();
    EXPECT_EQ(0, wrong) << "of " << lookups;
}

// --- property lists ------------------------------------------------------------------------------

TEST(PlatformPlist, ParsesEveryKind) {
    ValueMap m = parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>ball.png</key><dict>
      <key>frame</key><string>{{2,3},{40,41}}</string>
      <key>rotated</key><true/>
      <key>trimmed</key><false/>
    </dict>
  </dict>
  <key>count</key><integer>-12</integer>
  <key>big</key><integer>5000000000</integer>
  <key>scale</key><real>0.75</real>
  <key>list</key><array><integer>1</integer><string>a &amp; b</string><array/></array>
  <key>when</key><date>2020-01-01T00:00:00Z</date>
  <key>blob</key><data>AAEC</data>
  <key>empty</key><string/>
  <key>spaces</key><string>  </string>
</dict></plist>)");
    // A failed parse gives an empty map; stopping here keeps the lookups with at() below from
    // throwing.
    ASSERT_FALSE(m.empty());
    const ValueMap& ball = m["frames"].asValueMap().at("ball.png").asValueMap();
    EXPECT_EQ(ball.at("frame").asString(), "{{2,3},{40,41}}");
    EXPECT_TRUE(ball.at("rotated").asBool());
    // The type is checked as well as the value, because a false answer alone would not show that
    // the element was read as a boolean.
    EXPECT_EQ(ball.at("trimmed").getType(), Value::Type::BOOLEAN);
    EXPECT_FALSE(ball.at("trimmed").asBool());
    EXPECT_EQ(m["count"].getType(), Value::Type::INTEGER);
    EXPECT_EQ(m["count"].asInt(), -12);
    // Five thousand million does not fit in 32 bits, so the value is read as a double to see that
    // nothing was cut off.
    EXPECT_DOUBLE_EQ(m["big"].asDouble(), 5e9);
    EXPECT_FLOAT_EQ(m["scale"].asFloat(), 0.75f);
    const ValueVector& list = m["list"].asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].asString(), "a & b");
    EXPECT_EQ(list[2].getType(), Value::Type::VECTOR);
    // Dates and data blocks are kept as the text of their element: the date is not converted and
    // the base64 is not decoded.
    EXPECT_EQ(m["when"].asString(), "2020-01-01T00:00:00Z");
    EXPECT_EQ(m["blob"].asString(), "AAEC");
    EXPECT_EQ(m["empty"].getType(), Value::Type::STRING);
    EXPECT_EQ(m["spaces"].asString(), "  ");
}

TEST(PlatformPlist, DamagedInputGivesEmptyMapAndALogLine) {
    const std::string good = "<plist><dict><key>a</key><integer>1</integer></dict></plist>";
    // Shows that the sound text parses, so that the cut version in the table fails because of the
    // cut.
    ASSERT_EQ(parse(good).size(), 1u);
    std::string deep = "<plist><dict><key>k</key>";
    // Ten thousand nested arrays, all properly closed. The nesting depth is the reason for
    // refusing it, so the parser has to give up at some depth rather than follow the input down.
    for (int i = 0; i < 10000; ++i) deep += "<array>";
    for (int i = 0; i < 10000; ++i) deep += "</array>";
    deep += "</dict></plist>";
    const std::vector<std::string> cases = {
        "",
        "not xml at all",
        good.substr(0, good.size() / 2),                       // cut off
        "<plist><array><integer>1</integer></array></plist>",  // no dictionary
        "<plist><dict><key>a</key></dict></plist>",            // key without value
        "<plist><dict><integer>1</integer></dict></plist>",    // value without key
        "<plist><dict><key>a</key><integer>x1</integer></dict></plist>",
        "<plist><dict><key>a</key><real>1.5kg</real></dict></plist>",
        "<plist><dict><key>a</key><blob>1</blob></dict></plist>",  // unknown element
        deep,
        std::string("<plist>\0\xff\xfe<dict>", 16),
    };
    for (const std::string& xml : cases) {
        // The trace is cut to 60 characters because the deeply nested case is about 150,000
        // characters long.
        SCOPED_TRACE(xml.substr(0, 60));
        QuietLog quiet;
        EXPECT_TRUE(parse(xml).empty());
        // The log line has to name the file, or a damaged list could not be told from others in
        // the log.
        EXPECT_TRUE(quiet.contains("test.plist"));
    }
}

TEST(PlatformPlist, FromFileThroughSearchPaths) {
    TempDir dir;
    dir.write("other/sheet.plist",
              "<plist><dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>"
              "</dict></plist>");
    FileUtils files;
    files.setResourceRoot(dir.path);
    files.addSearchPath("other");
    ValueMap m = files.getValueMapFromFile("sheet.plist");
    EXPECT_EQ(m["metadata"].asValueMap().at("format").asInt(), 2);
}

// --- atomic writes -------------------------------------------------------------------------------

TEST(PlatformFiles, AtomicWriteReplacesWholeAndLeavesNoTemp) {
    TempDir dir;
    std::string target = dir.path + "/save.dat";
    // The long content comes first and the short one second: if the file were overwritten in
    // place, the tail of the long one would still be there.
    std::string first(100000, 'a'), second = "short";
    ASSERT_TRUE(writeFileAtomically(target, first.data(), first.size()));
    EXPECT_EQ(readFile(target), first);
    // The temporary file's name can be given; without it the target's name with ".tmp" is used.
    // Neither may be left behind after a success.
    ASSERT_TRUE(writeFileAtomically(target, second.data(), second.size(), dir.path + "/tmpdata.dat"));
    EXPECT_EQ(readFile(target), second);
    EXPECT_FALSE(fs::exists(dir.path + "/tmpdata.dat"));
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    // A null pointer is accepted when the size is 0, and the result is an empty file, not a
    // refusal.
    EXPECT_TRUE(writeFileAtomically(target, nullptr, 0));
    EXPECT_EQ(readFile(target), "");
}

TEST(PlatformFiles, AtomicWriteFailureLeavesTargetUntouched) {
    TempDir dir;
    std::string target = dir.path + "/save.dat";
    ASSERT_TRUE(writeFileAtomically(target, "old", 3));
    QuietLog quiet;
    // The temporary file cannot be created.
    EXPECT_FALSE(writeFileAtomically(target, "new", 3, dir.path + "/missing/tmp.dat"));
    // The rename cannot happen: a folder holds the target's name.
    fs::create_directories(dir.path + "/blocker");
    // With a file inside, the folder can't be replaced by a rename, so the write fails at its last
    // step, after the temporary file was written. The check below shows that this file is then
    // removed.
    dir.write("blocker/inside", "x");
    EXPECT_FALSE(writeFileAtomically(dir.path + "/blocker", "new", 3));
    EXPECT_FALSE(fs::exists(dir.path + "/blocker.tmp"));
    // A temporary file that is the target itself is refused, since writing it would destroy the
    // old content before the rename.
    EXPECT_FALSE(writeFileAtomically(target, "new", 3, target));
    EXPECT_FALSE(writeFileAtomically("", "new", 3));
    EXPECT_EQ(readFile(target), "old");
    EXPECT_FALSE(quiet.lines.empty());
}

// The content a save replaces is held open across the rename and let go later, off the frame: no
// descriptor on replaced content stays open, and a FIFO standing in a save's place is replaced
// without the save waiting on it.
TEST(PlatformFiles, AtomicWriteLetsGoOfWhatItReplaced) {
    TempDir dir;
    const std::string target = dir.path + "/save.dat";
    // Nothing reads from this FIFO, so opening it for writing in the usual blocking way would hang
    // the test.
    ASSERT_EQ(0, mkfifo(target.c_str(), 0600));
    ASSERT_TRUE(writeFileAtomically(target, "first", 5));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(writeFileAtomically(target, "again", 5));
    EXPECT_EQ(readFile(target), "again");
    // Counts the open descriptors whose file was replaced. On Linux the link of such a descriptor
    // reads as the old path with " (deleted)" after it, so it starts with the target's path
    // without being equal to it.
    auto heldOnReplaced = [&] {
        int held = 0;
        for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
            // A descriptor may be closed between being listed and being read, so a failed read is
            // skipped and does not throw.
            std::error_code error;
            const std::string to = fs::read_symlink(fd.path(), error).string();
            held += !error && to.rfind(target, 0) == 0 && to != target;
        }
        return held;
    };
    // Let go by the saves' flushing thread, which may still be on its way.
    for (int wait = 0; wait < 1000 && heldOnReplaced() > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives the other thread up to 1000 waits of 10 ms, about ten seconds, and ends
    // as soon as nothing is held.
    EXPECT_EQ(0, heldOnReplaced());
}

// A write that fails half way (here: a file size limit, as a full disk would) is a failure.
TEST(PlatformFiles, AtomicWriteCutShortIsAFailure) {
    TempDir dir;
    std::string target = dir.path + "/save.dat";
    ASSERT_TRUE(writeFileAtomically(target, "old", 3));
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call fails with an error instead, and that is the case to test.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowers the soft limit alone. The hard limit stays, so the process may raise the soft one
    // again afterwards. At 4096 bytes the 100,000 byte write stops part of the way through.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string big(100000, 'n');
    QuietLog quiet;
    bool ok = writeFileAtomically(target, big.data(), big.size());
    // Limit and handler are put back before the first expectation, so that whatever a failing
    // check writes is not cut short as well.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_FALSE(fs::exists(target + ".tmp"));
}

// Save files read as regular files only, never past a bound, and never by waiting on a FIFO or a
// device that stands in their place.
TEST(PlatformFiles, RegularFileReadsAreBoundedAndNeverBlock) {
    TempDir dir;
    QuietLog quiet;
    std::string out;
    // Starts as true, so that the first expectation of false shows the function sets it.
    bool truncated = true;
    const std::string small = dir.write("small.dat", "0123456789");
    // A file exactly as long as the bound is whole: 10 bytes with a bound of 10 are not truncated.
    // With a bound of 4 the result is still Read, but out holds "0123" and the flag is set.
    EXPECT_EQ(FileRead::Read, readRegularFile(small, 10, out, &truncated));
    EXPECT_EQ("0123456789", out);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(FileRead::Read, readRegularFile(small, 4, out, &truncated));
    EXPECT_EQ("0123", out);
    EXPECT_TRUE(truncated);
    // An empty file counts as Read with no bytes, which keeps it apart from a Missing one.
    EXPECT_EQ(FileRead::Read, readRegularFile(dir.write("empty.dat", ""), 4, out, &truncated));
    EXPECT_EQ("", out);
    EXPECT_EQ(FileRead::Missing, readRegularFile(dir.path + "/none.dat", 4, out));

    const std::string fifo = dir.path + "/fifo.dat";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string endless = dir.path + "/zero.dat";
    fs::create_symlink("/dev/zero", endless);
    // A blocking open of the FIFO would wait for a writer, the link leads to a device without an
    // end, and the last path is a folder. The link is judged by what it points to.
    for (const std::string& path : {fifo, endless, dir.path}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FileRead::NotRegular, readRegularFile(path, 1 << 20, out));
        EXPECT_EQ("", out);
    }
    EXPECT_TRUE(quiet.contains("is not a regular file"));
}

// A full disk fails every save: each file is reported once, and again only after it saved.
TEST(PlatformFiles, AFailingSaveIsLoggedOncePerFileUntilItSaves) {
    TempDir dir;
    const std::string a = dir.path + "/a.dat", b = dir.path + "/b.dat";
    // A folder in the place of the temporary file makes the save fail, and the entry inside keeps
    // it from being removed as an empty folder would be.
    fs::create_directories(a + ".tmp/x");
    fs::create_directories(b + ".tmp/x");
    QuietLog quiet;
    auto failures = [&](const std::string& path) {
        int n = 0;
        for (const std::string& l : quiet.lines)
            n += l.find("saving '" + path + "' failed") != std::string::npos;
        return n;
    };
    // The two files fail in turns, so remembering just the last failing path would log each of
    // them five times instead of once.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(writeFileAtomically(a, "x", 1));
        EXPECT_FALSE(writeFileAtomically(b, "x", 1));
    }
    EXPECT_EQ(1, failures(a));
    EXPECT_EQ(1, failures(b));
    fs::remove_all(a + ".tmp");
    // This success ends the silence for a, so the next failure is logged again and its count goes
    // from 1 to 2. b never saved and stays at 1.
    EXPECT_TRUE(writeFileAtomically(a, "x", 1));
    fs::create_directories(a + ".tmp/x");
    EXPECT_FALSE(writeFileAtomically(a, "x", 1));
    EXPECT_EQ(2, failures(a)) << "a file that saved again is reported again";
    EXPECT_EQ(1, failures(b));
}

// --- settings ------------------------------------------------------------------------------------

class PlatformSettings : public ::testing::Test {
  protected:
    // The old folder is remembered before it is replaced. The instance is dropped after the
    // switch, so the next getInstance() loads from the temporary folder.
    void SetUp() override {
        m_oldWritable = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(m_dir.path);
        Settings::destroyInstance();
    }
    // In the opposite order: the instance goes first, so none that belongs to the temporary folder
    // is left when the old path returns.
    void TearDown() override {
        Settings::destroyInstance();
        FileUtils::getInstance()->setWritablePath(m_oldWritable);
    }
    std::string file() const { return m_dir.path + "/settings.txt"; }
    // Drops the values held in memory, so what is read afterwards can come from nowhere but the
    // file. Pointers from before the call are dead, which is why the tests assign the result
    // again.
    static Settings* reload() {
        Settings::destroyInstance();
        return Settings::getInstance();
    }
    TempDir m_dir;
    std::string m_oldWritable;
};

TEST_F(PlatformSettings, ValuesSurviveAReload) {
    Settings* s = Settings::getInstance();
    EXPECT_EQ(s->getFilePath(), file());
    EXPECT_TRUE(s->getBoolForKey("MusicOn", true));
    s->setBoolForKey("Endless", true);
    s->setBoolForKey("MusicOn", false);
    s->setIntegerForKey("count", -42);
    s->setFloatForKey("volume", 0.3f);
    // Holds the characters the line format itself uses, a line break, an equals sign and a
    // backslash, and also a control byte and a two-byte UTF-8 letter. The key below has an equals
    // sign and a line break too.
    const std::string awkward = "line1\nline2\r\t= back\\slash \x01 \xc3\xa9";
    s->setStringForKey("we=ird\nkey", awkward);
    // The file is there without any call to save: a setter writes it at once and leaves no
    // temporary file.
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_FALSE(fs::exists(file() + ".tmp"));

    s = reload();
    EXPECT_TRUE(s->getBoolForKey("Endless"));
    // The default passed is the opposite of the stored value, so a key that was not read would
    // show.
    EXPECT_FALSE(s->getBoolForKey("MusicOn", true));
    EXPECT_EQ(s->getIntegerForKey("count"), -42);
    EXPECT_FLOAT_EQ(s->getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(s->getStringForKey("we=ird\nkey"), awkward);
    EXPECT_EQ(s->getStringForKey("absent", "dflt"), "dflt");
    // A value of the wrong shape reads as the caller's default.
    EXPECT_EQ(s->getIntegerForKey("volume", 7), 7);
    // The stored text is neither true nor false, so the default is returned.
    EXPECT_TRUE(s->getBoolForKey("we=ird\nkey", true));
}

// A damaged file keeps every line that still reads; only the damaged lines' keys fall back to
// their defaults, and every damage is logged.
TEST_F(PlatformSettings, DamagedFilesKeepTheLinesThatStillRead) {
    Settings* s = Settings::getInstance();
    s->setBoolForKey("TwoButton", true);
    s->setIntegerForKey("n", 5);
    const std::string complete = readFile(file());
    // Pins the format that the table below damages: a header, one key=value line for each setting
    // and a closing line with their number, here 2.
    ASSERT_EQ("settings 1\nTwoButton=true\nn=5\nend 2\n", complete);
    struct Case {
        std::string bytes;
        bool twoButton;
        int n;  // -1: the default
    };
    // Each row gives the bytes and what is still read from them. A wrong count, a lost header or a
    // missing closing line costs no setting, while a line that is cut, has no separator or holds a
    // bad escape loses its own key. In the row with n twice, 5 stands before 6 and is kept.
    const Case cases[] = {
        {complete.substr(0, complete.size() - 1), true, 5},          // last newline lost
        {"settings 1\nTwoButton=true\nn=", true, -1},                // cut inside a line
        {complete.substr(0, complete.rfind("end")), true, 5},        // closing line lost
        {std::string("garbage\0\xff\n", 10), false, -1},             // nothing readable
        {"settings 1\nTwoButton=true\nend 5\n", true, -1},           // count does not match
        {"settings 1\nTwoButton=tr\\q\nn=5\nend 2\n", false, 5},     // bad escape
        {"settings 1\nTwoButton\nn=5\nend 2\n", false, 5},           // no separator
        {"settings 1\nn=5\nn=6\nTwoButton=true\nend 2\n", true, 5},  // a key twice: the first wins
        {"settings 1\nTwoButton=true\nend 1\nmore\nn=5\n", true, 5},
        {"TwoButton=true\nn=5\nend 2\n", true, 5},  // header lost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The file changes while the previous instance is still alive, and reload() then drops
        // that one. This works because dropping an instance does not write its values back over
        // the damaged bytes.
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << c.bytes;
        QuietLog quiet;
        s = reload();
        EXPECT_EQ(c.twoButton, s->getBoolForKey("TwoButton"));
        EXPECT_EQ(c.n, s->getIntegerForKey("n", -1));
        EXPECT_TRUE(quiet.contains("settings.txt"));
    }
    // The next write replaces the damaged file with a complete one that keeps what was read.
    s->setBoolForKey("SoundOn", false);
    // The last row of the table had lost its header but still gave both settings, so TwoButton and
    // n have to be in the rewritten file next to SoundOn.
    s = reload();
    EXPECT_FALSE(s->getBoolForKey("SoundOn", true));
    EXPECT_TRUE(s->getBoolForKey("TwoButton"));
    EXPECT_EQ(5, s->getIntegerForKey("n", -1));
    EXPECT_FALSE(fs::exists(file() + ".tmp"));

    std::ofstream(file(), std::ios::binary | std::ios::trunc) << complete;
    EXPECT_TRUE(reload()->getBoolForKey("TwoButton"));
}

// One unreadable line among good ones: the next switch must not write a file that holds only the
// switched key (which would re-lock the challenge countries, among others).
TEST_F(PlatformSettings, OneBadLineLosesNoOtherSetting) {
    // The backslash before the s is no valid escape, so the MusicOn line is dropped while the
    // lines around it stay.
    std::ofstream(file(), std::ios::binary | std::ios::trunc)
        << "settings 1\nEndless=true\nMusicOn=fal\\se\nis_init_unlock_country=true\nend 3\n";
    QuietLog quiet;
    Settings* s = reload();
    // This switch writes the whole file again from what was read, so any setting lost in the load
    // would now be lost on disk as well.
    s->setBoolForKey("TwoButton", true);
    s = reload();
    EXPECT_TRUE(s->getBoolForKey("Endless"));
    EXPECT_TRUE(s->getBoolForKey("is_init_unlock_country"));
    EXPECT_TRUE(s->getBoolForKey("TwoButton"));
    EXPECT_TRUE(s->getBoolForKey("MusicOn", true));  // the bad line's key takes its default
}

TEST_F(PlatformSettings, AFailedWriteKeepsTheOldFile) {
    Settings* s = Settings::getInstance();
    s->setIntegerForKey("n", 1);
    const std::string before = readFile(file());
    // A folder where the temporary file goes makes the write fail.
    fs::create_directories(file() + ".tmp/x");
    QuietLog quiet;
    s->setIntegerForKey("n", 2);
    EXPECT_EQ(s->getIntegerForKey("n"), 2);  // the running game keeps the new value
    EXPECT_EQ(readFile(file()), before);
    EXPECT_TRUE(quiet.contains("settings.txt"));
    fs::remove_all(file() + ".tmp");
    // The new value lived in memory alone: after the reload the file's old 1 is back, not the 2.
    EXPECT_EQ(reload()->getIntegerForKey("n"), 1);
}

// A settings file that never ends (a link to /dev/zero), a FIFO, or one far too long never stops
// a start: the keys take their defaults (or those read from the first part).
TEST_F(PlatformSettings, EndlessOrBlockingFilesNeverStopAStart) {
    QuietLog quiet;
    fs::create_symlink("/dev/zero", file());
    EXPECT_TRUE(reload()->getBoolForKey("MusicOn", true));
    // Removes the link itself and leaves the device it points to alone, which frees the name for
    // the FIFO.
    fs::remove(file());
    ASSERT_EQ(0, mkfifo(file().c_str(), 0600));
    EXPECT_EQ(reload()->getIntegerForKey("n", 7), 7);
    fs::remove(file());
    std::string text = "settings 1\nn=3\n";
    // Adds short lines until the text reaches 1 MiB. n stands at the very start, so it is still
    // found when the reading stops at a bound, and the log says that the file was too long.
    for (int i = 0; text.size() < (1u << 20); ++i) text += "k" + std::to_string(i) + "=1\n";
    m_dir.write("settings.txt", text);
    EXPECT_EQ(reload()->getIntegerForKey("n", 7), 3);
    EXPECT_TRUE(quiet.contains("longer than"));
}

// --- clock ---------------------------------------------------------------------------------------

TEST(PlatformClock, ManualClockReplacesAndRestores) {
    {
        // Steps across the second in both directions. 999999 + 2 microseconds carry into the next
        // second and leave 1; 1 - 3 borrows a second and leaves 999998. Taking off 2999999 from
        // there borrows three seconds and leaves 999999, so the microseconds stay between 0 and
        // 999999.
        ManualClock clock({1700000000, 999999});
        EXPECT_EQ(getTimeOfDay().seconds, 1700000000);
        EXPECT_EQ(getTimeOfDay().microseconds, 999999);
        clock.advanceMicroseconds(2);
        EXPECT_EQ(getTimeOfDay().seconds, 1700000001);
        EXPECT_EQ(getTimeOfDay().microseconds, 1);
        clock.advanceMicroseconds(-3);
        EXPECT_EQ(getTimeOfDay().seconds, 1700000000);
        EXPECT_EQ(getTimeOfDay().microseconds, 999998);
        clock.advanceMicroseconds(-2999999);
        EXPECT_EQ(getTimeOfDay().seconds, 1699999997);
        EXPECT_EQ(getTimeOfDay().microseconds, 999999);
        clock.set({86400 * 365, 0});
        std::tm t = getLocalTime();
        // The time set is the first of January 1971 in UTC. In a zone west of it that is still
        // 1970, so the check accepts 70 as well as 71.
        EXPECT_GE(t.tm_year, 70);
        EXPECT_EQ(formatLocalTime("%Y").size(), 4u);
        EXPECT_EQ(formatLocalTime(""), "");
    }
    // The manual clock went out of scope with the block above, and its destructor brought the real
    // one back.
    TimeOfDay real = getTimeOfDay();
    EXPECT_GT(real.seconds, 1700000000);  // the real clock again
    EXPECT_LT(real.microseconds, 1000000);
}

// --- view ----------------------------------------------------------------------------------------

TEST(PlatformView, ResolutionPolicies) {
    // One row for each frame shape and policy, all from a 1136x640 design. At 1024x768 a fixed
    // width scales by 1024 / 1136 and the height grows to 852, while a fixed height scales by 768
    // / 640 = 1.2 and the width shrinks to 853.33. Showing all takes the smaller scale, which uses
    // 576.9 of the 768 pixels and leaves a bar of 95.55 at each end. An exact fit scales the two
    // axes apart.
    struct Case {
        const char* name;
        float fw, fh;
        ResolutionPolicy policy;
        Size design;    // after the policy
        float sx, sy;   // pixels per point
        Rect viewport;  // pixels
    };
    const std::vector<Case> cases = {
        {"16:9 fixed width",
         1920,
         1080,
         ResolutionPolicy::FIXED_WIDTH,
         {1136, 639},
         1920 / 1136.f,
         1920 / 1136.f,
         {0, 0, 1920, 1080}},
        {"4:3 fixed width",
         1024,
         768,
         ResolutionPolicy::FIXED_WIDTH,
         {1136, 852},
         1024 / 1136.f,
         1024 / 1136.f,
         {0, 0, 1024, 768}},
        {"19.5:9 fixed width",
         2340,
         1080,
         ResolutionPolicy::FIXED_WIDTH,
         {1136, 524.3077f},
         2340 / 1136.f,
         2340 / 1136.f,
         {0, 0, 2340, 1080}},
        {"4:3 fixed height",
         1024,
         768,
         ResolutionPolicy::FIXED_HEIGHT,
         {853.3333f, 640},
         1.2f,
         1.2f,
         {0, 0, 1024, 768}},
        {"19.5:9 fixed height",
         2340,
         1080,
         ResolutionPolicy::FIXED_HEIGHT,
         {1386.6667f, 640},
         1.6875f,
         1.6875f,
         {0, 0, 2340, 1080}},
        {"4:3 show all",
         1024,
         768,
         ResolutionPolicy::SHOW_ALL,
         {1136, 640},
         1024 / 1136.f,
         1024 / 1136.f,
         {0, 95.5493f, 1024, 576.9014f}},
        {"19.5:9 show all",
         2340,
         1080,
         ResolutionPolicy::SHOW_ALL,
         {1136, 640},
         1.6875f,
         1.6875f,
         {211.5f, 0, 1917, 1080}},
        {"4:3 exact fit",
         1024,
         768,
         ResolutionPolicy::EXACT_FIT,
         {1136, 640},
         1024 / 1136.f,
         1.2f,
         {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View* view = View::create("t", c.fw, c.fh);
        // Holds a reference of the test's own, so the view lives until the release at the end of
        // the round.
        view->retain();
        view->setDesignResolutionSize(1136, 640, c.policy);
        EXPECT_NEAR(view->getDesignResolutionSize().width, c.design.width, 0.01);
        EXPECT_NEAR(view->getDesignResolutionSize().height, c.design.height, 0.01);
        EXPECT_NEAR(view->getVisibleSize().width, c.design.width, 0.01);
        EXPECT_NEAR(view->getVisibleSize().height, c.design.height, 0.01);
        EXPECT_EQ(view->getVisibleOrigin(), Vec2(0, 0));
        EXPECT_NEAR(view->getScaleX(), c.sx, 1e-4);
        EXPECT_NEAR(view->getScaleY(), c.sy, 1e-4);
        Rect vp = view->getViewportRect();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 0.01);
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 0.01);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 0.01);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 0.01);

        // The design area's corners land on the viewport's corners (pixels y down), both ways.
        Size d = view->getDesignResolutionSize();
        // Design points count upwards and pixels downwards, so the lower left corner of the design
        // has to land on the viewport's largest y.
        Vec2 bottomLeft = view->convertToPixels(Vec2(0, 0));
        Vec2 topRight = view->convertToPixels(Vec2(d.width, d.height));
        EXPECT_NEAR(bottomLeft.x, vp.getMinX(), 0.01);
        EXPECT_NEAR(bottomLeft.y, vp.getMaxY(), 0.01);
        EXPECT_NEAR(topRight.x, vp.getMaxX(), 0.01);
        EXPECT_NEAR(topRight.y, vp.getMinY(), 0.01);
        // A point 37 pixels to the right of the corner and 21 above it goes to design points and
        // back. In pixels above means minus, in design points it gives a positive y.
        Vec2 back = view->convertToDesign(bottomLeft.x + 37, bottomLeft.y - 21);
        Vec2 forth = view->convertToPixels(back);
        EXPECT_NEAR(forth.x, bottomLeft.x + 37, 0.01);
        EXPECT_NEAR(forth.y, bottomLeft.y - 21, 0.01);
        EXPECT_GT(back.y, 0);  // up on screen is up in design points
        view->release();
    }
}

// The game's policy over windows of every shape: the whole design area is always on screen, it is
// extended to fill phone-like shapes, and beyond them the rest is bars of equal size.
TEST(PlatformView, FitAndExtendShowsTheWholeDesignAreaInEveryShape) {
    // The area grows in one direction up to a limit: to 1386.67 wide, the shape of 2340x1080, or
    // to 852 high, the 4:3 shape. 1920x1080 scales by 1080 / 640 = 1.6875 and shows 1920 / 1.6875
    // = 1137.78 points, without bars. 1720x720 would need 1528.9 points at a scale of 1.125, which
    // is over the limit, so it gets 1386.67 and bars at the sides.
    struct Case {
        float fw, fh;
        Size visible;  // the extended design area
        bool bars;     // the viewport is smaller than the frame
    } cases[] = {
        {1136, 640, {1136, 640}, false},      {2272, 1280, {1136, 640}, false},
        {1920, 1080, {1137.78f, 640}, false}, {2340, 1080, {1386.67f, 640}, false},
        {1720, 720, {1386.67f, 640}, true},   {3000, 500, {1386.67f, 640}, true},
        {1024, 768, {1136, 852}, false},      {800, 800, {1136, 852}, true},
        {640, 1136, {1136, 852}, true},       {300, 2000, {1136, 852}, true},
        {1366, 768, {1138.33f, 640}, false},  {1, 1, {1136, 852}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.fw)) + "x" + std::to_string(int(c.fh)));
        View* view = View::create("t", c.fw, c.fh);
        view->retain();
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::FIT_AND_EXTEND);
        Size v = view->getVisibleSize();
        EXPECT_NEAR(v.width, c.visible.width, 0.01);
        EXPECT_NEAR(v.height, c.visible.height, 0.01);
        EXPECT_GE(v.width, 1136 - 0.01f);
        EXPECT_GE(v.height, 640 - 0.01f);
        EXPECT_EQ(view->getScaleX(), view->getScaleY()) << "never stretched";
        Rect vp = view->getViewportRect();
        // The visible area fills the frame along one side and is centred along the other.
        EXPECT_TRUE(std::fabs(vp.size.width - c.fw) < 0.01f || std::fabs(vp.size.height - c.fh) < 0.01f);
        // Twice the margin plus the size gives the whole frame, so the two bars are equally wide.
        EXPECT_NEAR(vp.origin.x * 2 + vp.size.width, c.fw, 0.01);
        EXPECT_NEAR(vp.origin.y * 2 + vp.size.height, c.fh, 0.01);
        EXPECT_EQ(vp.size.width < c.fw - 0.01f || vp.size.height < c.fh - 0.01f, c.bars);
        EXPECT_NEAR(vp.size.width, v.width * view->getScaleX(), 0.01);

        // Resized afterwards to any shape: the same area, whole, between bars.
        for (Size resized : {Size(3000, 400), Size(500, 1500), Size(1136, 640)}) {
            // Under this policy the area is settled when the design size is set. A later frame
            // changes the scale and the bars but not the area, unlike the fixed width in the next
            // test, which works out its height again.
            view->setFrameSize(resized.width, resized.height);
            EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 0.01);
            EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 0.01);
            Rect r = view->getViewportRect();
            EXPECT_LE(r.size.width, resized.width + 0.01f);
            EXPECT_LE(r.size.height, resized.height + 0.01f);
            EXPECT_NEAR(r.origin.x * 2 + r.size.width, resized.width, 0.01);
            EXPECT_NEAR(r.origin.y * 2 + r.size.height, resized.height, 0.01);
        }
        view->release();
    }
}

TEST(PlatformView, FrameChangesRefitAndZeroSizesStaySane) {
    View* view = View::create("t", 1136, 640);
    view->retain();
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(view->getVisibleSize(), Size(1136, 640));
    view->setFrameSize(1136, 852);  // the window became 4:3
    // The width stays at 1136 points with a scale of 1, so the 852 pixels of the new height become
    // 852 points.
    EXPECT_NEAR(view->getVisibleSize().height, 852, 0.01);
    view->setFrameSize(0, 0);  // minimised
    // A minimised window has no size, and dividing by a scale of zero would give infinite or
    // undefined coordinates; scale and conversion have to stay finite.
    EXPECT_TRUE(std::isfinite(view->getScaleX()));
    Vec2 p = view->convertToDesign(10, 10);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    view->release();
}

// --- application and launch ------------------------------------------------------------------------

TEST(PlatformLaunch, ApplicationSingletonAndDevScenes) {
    struct App : Application {
        bool applicationDidFinishLaunching() override { return true; }
    };
    {
        App app;
        // Constructing an application is enough to make it the current one, and its destructor
        // clears the pointer again, as the check after the block shows.
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);

    int made = 0;
    registerDevScene("platform-test-scene", "a test", [&made]() -> Scene* {
        ++made;
        return nullptr;
    });
    auto it = getDevScenes().find("platform-test-scene");
    // Stops the test when the name is not registered, since the end iterator must not be read
    // below.
    ASSERT_NE(it, getDevScenes().end());
    EXPECT_EQ(it->second.help, "a test");
    // Registering stores the function without running it; the counter reaches 1 through this call.
    it->second.create();
    EXPECT_EQ(made, 1);

    // The options are shared by the whole process, so they are kept here and put back at the end
    // for the tests that follow.
    LaunchOptions saved = getLaunchOptions();
    LaunchOptions o;
    o.autoplay = true;
    o.levelLeft = 3;
    o.seed = 99;
    setLaunchOptions(o);
    EXPECT_TRUE(getLaunchOptions().autoplay);
    EXPECT_EQ(getLaunchOptions().levelLeft, 3);
    EXPECT_EQ(getLaunchOptions().seed, 99u);
    setLaunchOptions(saved);
}
