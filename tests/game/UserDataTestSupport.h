#pragma once
// Saves killed at random moments. A child process saves "Game.dat" in a loop; the parent kills it
// with SIGKILL after a random delay, then checks that the file on disk deciphers to a complete
// record set: every record ends with CR LF, the seed list is there, and the one changing value
// is whole (its three parts agree), never older than what an earlier kill left.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

[[noreturn]] inline void saveForever() {
    eng::setLogSink(nullptr);
    eng::setLogToStderr(false);
    UserFileData* data = UserFileData::GetInstance();
    int n = parseValue(data->GetStringForKey("crash_value", "0::0")) + 1;
    for (;; ++n) data->SetStringForKey("crash_value", valueFor(n));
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
    for (int k = 0; k < kills; ++k) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) saveForever();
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
    // The children did get to save between the kills.
    EXPECT_GT(advanced, kills / 4);
}

}  // namespace userdata_crash
