#pragma once
// The real program driven along a road through the coin movements of the demo (the free gift,
// match gifts, a cup paid, played and won, the next cup paid), quit at chosen frames or killed with
// SIGKILL at random moments, then started again. The uninterrupted road's "coins:" lines are its
// ledger; after every restart the saved coins must be what the ledger says they were at the moment
// of the quit (give or take the one movement a SIGKILL may cut between its write and its line),
// and a cup paid for must stand in the saves until its prize is paid.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"
#include "game/PersistTestSupport.h"

namespace killroad {

namespace fs = std::filesystem;

struct Movement {
    int delta = 0;
    std::string what;
};

// The "coins: +N what (balance B, pending P)" lines of a log, in order.
inline std::vector<Movement> ledger(const std::string& log) {
    static const std::regex line(R"(coins: ([-+]\d+) ([^(]+) \(balance -?\d+, pending -?\d+\))");
    std::vector<Movement> out;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back({std::stoi((*it)[1]), (*it)[2]});
    return out;
}

// What the saves hold, read from the bytes on disk.
struct Saved {
    std::map<std::string, std::string> keys;
    int number(const std::string& key, int otherwise) const {
        auto it = keys.find(key);
        return it == keys.end() ? otherwise : std::stoi(it->second);
    }
    int coins() const { return number("GoalNum", 0); }
    int pending() const { return number("PendingMatchCoins", 0); }
    int cup() const { return number("TournamentNowGame", -1); }
};

inline Saved readSaved(const fs::path& dir) {
    Saved saved;
    std::istringstream text(persist::opened(persist::readFile((dir / "Game.dat").string())));
    for (std::string record; std::getline(text, record);) {
        if (!record.empty() && record.back() == '\r') record.pop_back();
        const size_t hash = record.find('#');
        if (hash != std::string::npos) saved.keys.emplace(record.substr(0, hash), record.substr(hash + 1));
    }
    return saved;
}

// One leg of the road: its program arguments (a seed makes every run the same up to where it
// stops) and the saves it starts from.
struct Leg {
    std::string args;
    fs::path start;  // a folder copied before every run (empty: a fresh install)
};

inline void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    if (!from.empty()) fs::copy(from, to, fs::copy_options::recursive);
}

// Starts the program on `dir` and SIGKILLs it after `delay` (or lets it end); its stderr.
inline std::string runKilled(const std::string& args, const fs::path& dir, std::chrono::microseconds delay) {
    const fs::path errPath = dir / "killed-stderr.txt";
    std::vector<std::string> words;
    std::istringstream split(args + " --data-dir " + dir.string());
    for (std::string w; split >> w;) words.push_back(w);
    std::vector<char*> argv;
    std::string exe = BB_BOOTBRAWL_EXE;
    argv.push_back(&exe[0]);
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(err, 2);
        ::dup2(null, 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return persist::readFile(errPath.string());
}

// The road's ledger and length, from one uninterrupted run of each leg.
struct Road {
    std::vector<Leg> legs;
    std::vector<std::vector<Movement>> ledgers;
    std::vector<int> frames;
    std::vector<int> startWealth;
};

// Runs every leg to its end (each from the saves the one before left), checking that its ledger
// adds up to the coins it saved. Leg k + 1 starts from `work / "leg<k>"`.
inline Road travel(const std::vector<std::string>& legArgs, const fs::path& work) {
    Road road;
    fs::path start;
    for (size_t k = 0; k < legArgs.size(); ++k) {
        const fs::path dir = work / ("leg" + std::to_string(k));
        copyFolder(start, dir);
        const int before = start.empty() ? 0 : readSaved(dir).coins() + readSaved(dir).pending();
        bbtest::ProgramRun run = bbtest::runProgram(legArgs[k] + " --verbose --stats", dir);
        EXPECT_EQ(0, run.exitCode) << bbtest::tail(run.err);
        std::smatch m;
        const bool counted = std::regex_search(run.out, m, std::regex(R"(over (\d+) frames)"));
        EXPECT_TRUE(counted) << run.out;
        std::vector<Movement> moves = ledger(run.err);
        int sum = before;
        for (const Movement& move : moves) sum += move.delta;
        const Saved saved = readSaved(dir);
        EXPECT_EQ(sum, saved.coins() + saved.pending())
            << "every coin movement of leg " << k << " is in the log";
        road.legs.push_back({legArgs[k], start});
        road.ledgers.push_back(moves);
        road.frames.push_back(counted ? std::stoi(m[1]) : 0);
        road.startWealth.push_back(before);
        start = dir;
    }
    return road;
}

// The road's legs, each started from the saves the one before left.
inline const std::vector<std::string> kLegs = {
    // The free gift and two match gifts from a fresh install.
    "--headless --autoplay --matches 2 --seed 3 --levels 1,3",
    // A junior cup paid, played and won (its prize paid), and the next one paid.
    "--headless --autoplay --scene tournaments --matches 3 --seed 3 --levels 1,3",
};

// Checks the saves in `dir` after a quit that had logged `logged` and a restart. `cutMayLag`:
// a SIGKILL may fall between a movement's write and its log line, so one movement more may be in.
inline void checkRestart(const Road& road, size_t leg, const fs::path& dir, const std::string& loggedLog,
                         bool cutMayLag, const std::string& what) {
    SCOPED_TRACE(what);
    const std::vector<Movement>& full = road.ledgers[leg];
    const std::vector<Movement> logged = ledger(loggedLog);
    ASSERT_LE(logged.size(), full.size());
    for (size_t i = 0; i < logged.size(); ++i) ASSERT_EQ(full[i].what, logged[i].what) << "the same road";

    // A start as the player's next one: it credits a gift left unopened.
    bbtest::ProgramRun restart = bbtest::runProgram("--headless --frames 2", dir);
    ASSERT_EQ(0, restart.exitCode) << bbtest::tail(restart.err);
    const Saved saved = readSaved(dir);
    EXPECT_EQ(0, saved.pending()) << "the unopened gift is credited at the start";

    bool matched = false;
    for (size_t k = logged.size(); k <= logged.size() + (cutMayLag ? 1 : 0) && k <= full.size(); ++k) {
        int wealth = road.startWealth[leg], cupsPaid = 0, cupsWon = 0;
        for (size_t i = 0; i < k; ++i) {
            wealth += full[i].delta;
            cupsPaid += full[i].what == "tournament entry";
            cupsWon += full[i].what == "tournament prize";
        }
        // Coins paid show what they bought: a cup paid and not won stands in the saves.
        const bool cupOpen = cupsPaid > cupsWon;
        if (saved.coins() == wealth && (saved.cup() >= 0) == cupOpen) matched = true;
    }
    EXPECT_TRUE(matched) << "saved coins " << saved.coins() << ", cup " << saved.cup() << ", after "
                         << logged.size() << " of " << full.size() << " movements";
}

// Kills `leg` `times` at random moments between `from` and `from + span` after its start, and
// checks every restart.
inline void killAtRandomMoments(const Road& road, size_t leg, const fs::path& cut, int times,
                                std::chrono::microseconds from, std::chrono::microseconds span,
                                std::mt19937& random) {
    for (int i = 0; i < times; ++i) {
        const auto delay = from + std::chrono::microseconds(random() % span.count());
        copyFolder(road.legs[leg].start, cut);
        const std::string err = runKilled(kLegs[leg] + " --verbose", cut, delay);
        checkRestart(road, leg, cut, err, true,
                     "leg " + std::to_string(leg) + " killed after " + std::to_string(delay.count()) + " us");
    }
}

}  // namespace killroad
