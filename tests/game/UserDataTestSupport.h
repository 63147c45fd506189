#pragma once
// Saves killed at random moments. A child process saves "Game.dat" in a loop; the parent kills it
// with SIGKILL after a random delay, then checks that the file on disk deciphers to a complete
// record set: every record ends with CR LF, the seed list is there, and the one changing value
// is whole (its three parts agree), never older than what an earlier kill left.
// Every other child is only killed once it reports a finished save, so the run proves that saves
// happened between the kills however slowly a loaded machine starts them; the others may die at
// any moment, also inside the first start's seeding.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "PersistTestSupport.h"
#include "UserFileData.h"

namespace userdata_crash {

// "<n>:<n % 300 letters>:<n>": a torn or mixed save cannot pass as whole.
inline std::string valueFor(int n) {
    return std::to_string(n) + ":" + std::string(size_t(n % 300), char('a' + n % 26)) + ":" +
           std::to_string(n);
}

inline int parseValue(const std::string& v) {
    size_t a = v.find(':'), b = v.rfind(':');
    if (a == std::string::npos || a == b) return -1;
    int n = std::atoi(v.substr(0, a).c_str());
    return valueFor(n) == v ? n : -1;
}

// Saves for ever; after the first save of its own it writes a byte to `savedFd` (when >= 0).
[[noreturn]] inline void saveForever(int savedFd) {
    eng::setLogSink(nullptr);
    eng::setLogToStderr(false);
    UserFileData* data = UserFileData::GetInstance();
    int n = parseValue(data->GetStringForKey("crash_value", "0::0")) + 1;
    data->SetStringForKey("crash_value", valueFor(n));
    if (savedFd >= 0) {
        const char saved = 1;
        if (::write(savedFd, &saved, 1) != 1) ::_exit(3);
        ::close(savedFd);
    }
    for (++n;; ++n) data->SetStringForKey("crash_value", valueFor(n));
}

// Blocks until the child reports its first save (or dies: end of file).
inline void awaitFirstSave(int fd) {
    char byte = 0;
    while (::read(fd, &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(fd);
}

// Checks the file at `path`; returns the counter it holds (-1: no value yet), or -2 on damage.
inline int check(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;  // killed before the very first save
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(0u, bytes.size() % 16) << "size " << bytes.size();
    if (bytes.size() % 16) return -2;
    std::string plain = persist::aes(false, bytes);
    std::string text = plain.substr(0, plain.find('\0'));
    EXPECT_EQ(std::string(plain.size() - text.size(), '\0'), plain.substr(text.size())) << "padding";
    int value = -1;
    bool seeded = false;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find("\r\n", pos);
        EXPECT_NE(std::string::npos, end) << "record without its end in: " << text;
        if (end == std::string::npos) return -2;
        std::string record = text.substr(pos, end - pos);
        // The very first start seeds in two saves; a kill between them leaves the first.
        if (record == "unlock_skin#211,122," || (record == "unlock_skin#211," && value < 0)) seeded = true;
        if (record.rfind("crash_value#", 0) == 0) {
            value = parseValue(record.substr(12));
            EXPECT_GE(value, 0) << "torn value: " << record;
            if (value < 0) return -2;
        }
        pos = end + 2;
    }
    EXPECT_TRUE(seeded) << text;
    return seeded ? value : -2;
}

inline void run(const std::string& dir, int kills, unsigned seed) {
    UserFileData::DestroyInstance();
    std::mt19937 rng(seed);
    int last = -1;
    int advanced = 0;
    int waited = 0;
    for (int k = 0; k < kills; ++k) {
        const bool waits = k % 2 == 1;
        int fds[2] = {-1, -1};
        if (waits) {
            ASSERT_EQ(0, ::pipe(fds));
        }
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (waits) ::close(fds[0]);
            saveForever(fds[1]);
        }
        if (waits) {
            ::close(fds[1]);
            awaitFirstSave(fds[0]);
            ++waited;
        }
        ::usleep(useconds_t(rng() % 15000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        int value = check(dir + "Game.dat");
        ASSERT_NE(-2, value) << "after kill " << k;
        ASSERT_GE(value, last) << "after kill " << k;
        advanced += value > last;
        last = value;
    }
    // The children did get to save between the kills: at least every child that reported a save
    // moved the value on.
    EXPECT_GE(advanced, waited);
    EXPECT_GT(advanced, kills / 4);
}

}  // namespace userdata_crash
