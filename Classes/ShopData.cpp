/*
 * Keeps the owned foot and goal skins, the teams of two players and an address with a name, in
 * three small text files. The first getShopData call creates the one object and loads everything;
 * later reads come from memory, and each change that is accepted rewrites its whole file at once.
 * Texts are cut by splitParts and readNumbers, and numbers outside the skin and country tables are
 * not taken over. The loading order matters, because adding the free skins may save the skin
 * lists.
 */
#include "ShopData.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Constants.h"
#include "MyUserDefault.h"
#include "Singletons.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

std::unique_ptr<ShopData> s_shopData;  // until destroyShopData

// The most bytes readText takes from a file; saveData keeps the skin lists within it.
const int kLoadSize = 1024;

bool isSkin(int n) { return n >= 0 && n < SKIN_COUNT; }
bool isCountry(int n) { return n >= 0 && n < COUNTRY_COUNT; }

// The decimal reading of a piece: sign and leading digits, 0 when there are none.
int toInt(const std::string& text) {
    // A number too large for long comes back from strtol as its limit, and the next line narrows
    // that to int without wrapping. So "7abc" gives 7, and "99999999999" gives INT_MAX, which the
    // table checks then refuse.
    long v = std::strtol(text.c_str(), nullptr, 10);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

// "##" first "||" second "**": the first "##", "||" and "**" of the text, in that order.
bool splitParts(const std::string& text, const std::string& start, const std::string& bars,
                const std::string& end, std::string& first, std::string& second) {
    if (text.empty()) return false;
    size_t s = text.find(start), e = text.find(end), b = text.find(bars);
    if (s == std::string::npos || e == std::string::npos || b == std::string::npos) return false;
    // The marks must not overlap, since the lengths below are unsigned and would wrap to huge
    // values. In "##0,1,||0,1,2,**" the marks are at 0, 6 and 14, so first is 4 characters,
    // "0,1,", and second is 6, "0,1,2,".
    if (!(s <= b && b <= e) || b < s + start.size() || e < b + bars.size()) return false;
    first = text.substr(s + start.size(), b - s - start.size());
    second = text.substr(b + bars.size(), e - b - bars.size());
    return true;
}

// Every piece that ends with a comma, as a number; text after the last comma is ignored.
std::vector<int> readNumbers(const std::string& part, const std::string& comma) {
    // "3,7,12" yields 3 and 7 only, which is why the writers put a mark after the last number too.
    // An empty piece counts as 0.
    std::vector<int> numbers;
    size_t from = 0;
    for (size_t c; (c = part.find(comma, from)) != std::string::npos; from = c + comma.size())
        numbers.push_back(toInt(part.substr(from, c - from)));
    return numbers;
}

// Owned skins read from the file, without those the table does not have.
void appendSkins(std::vector<int>& list, const std::vector<int>& numbers, const char* kind) {
    // Repeated skins are kept here; saveData removes them only when the text grows too long.
    for (int n : numbers) {
        if (isSkin(n)) {
            list.push_back(n);
        } else {
            eng::log("ShopData: %s skin %d in %s is not a skin, dropped", kind, n, ShopSaveFile.c_str());
        }
    }
}

// country, foot, goal; fewer than three numbers or one out of range keep the default.
void readTeam(MyTeam& team, const std::vector<int>& numbers, const char* which) {
    // The team is taken whole or not at all, so a bad skin never gets mixed with a default
    // country. Numbers after the third are ignored.
    if (numbers.size() < 3) return;
    if (!isCountry(numbers[0]) || !isSkin(numbers[1]) || !isSkin(numbers[2])) {
        eng::log("ShopData: %s team (%d, %d, %d) in %s is out of range, default kept", which, numbers[0],
                 numbers[1], numbers[2], team_ShopSaveFile.c_str());
        return;
    }
    team.set(numbers[1], numbers[2], numbers[0]);
}

// The country comes first in the text but last in MyTeam::set: foot 4, goal 2, country 7 is
// written as "7,4,2,", and readTeam puts the numbers back in their places.
std::string teamText(const MyTeam& t) {
    return std::to_string(t.countryId) + team_boundary_1 + std::to_string(t.footRole) + team_boundary_1 +
           std::to_string(t.goalRole) + team_boundary_1;
}

}  // namespace

ShopData* ShopData::getShopData() {
    if (!s_shopData) {
        s_shopData.reset(new ShopData());
        Singletons::Made(destroyShopData);
        // The stored lists must be read before addFreeRole runs. On empty lists it would add skins
        // 0 and 1 and save, overwriting every skin the player owned.
        s_shopData->loadData();
        s_shopData->addFreeRole();
        s_shopData->loadTeamData();
        s_shopData->loadTestData();
    }
    return s_shopData.get();
}

void ShopData::destroyShopData() { s_shopData.reset(); }

ShopData::ShopData()
    : m_pUserDefault(std::make_unique<MyUserDefault>()), m_P1Data(0, 0, 0), m_P2Data(1, 1, 1) {}

// Defined where MyUserDefault is a complete type, which unique_ptr needs to delete it.
ShopData::~ShopData() = default;

std::string ShopData::readText(const std::string& fileName) {
    std::string buffer(size_t(kLoadSize), '\0');
    const std::string path = eng::FileUtils::getInstance()->getWritablePath() + fileName;
    if (!m_pUserDefault->LoadFile(&buffer[0], kLoadSize, path)) {
        eng::log("ShopData: no %s yet, defaults kept", fileName.c_str());
        return std::string();
    }
    // The text ends at the first zero byte. A file that fills the whole buffer has none, and then
    // all kLoadSize characters are taken.
    return buffer.substr(0, buffer.find('\0'));
}

void ShopData::writeText(const std::string& fileName, const std::string& text) {
    const std::string path = eng::FileUtils::getInstance()->getWritablePath() + fileName;
    if (!m_pUserDefault->saveFile(text.data(), int(text.size()), path))
        eng::log("ShopData: %s could not be saved", fileName.c_str());
}

bool ShopData::checkUnlockFootRole(int role) const {
    return std::find(m_vecUnlockFootRole.begin(), m_vecUnlockFootRole.end(), role) !=
           m_vecUnlockFootRole.end();
}

bool ShopData::checkUnlockGoalRole(int role) const {
    return std::find(m_vecUnlockGoalRole.begin(), m_vecUnlockGoalRole.end(), role) !=
           m_vecUnlockGoalRole.end();
}

void ShopData::unlockFootRole(int role) {
    // A skin already owned ends the call before any file is written.
    if (checkUnlockFootRole(role)) return;
    if (!isSkin(role)) {
        eng::log("ShopData: foot skin %d is not a skin, not unlocked", role);
        return;
    }
    m_vecUnlockFootRole.push_back(role);
    saveData();
}

void ShopData::unlockGoalRole(int role) {
    if (checkUnlockGoalRole(role)) return;
    if (!isSkin(role)) {
        eng::log("ShopData: goal skin %d is not a skin, not unlocked", role);
        return;
    }
    m_vecUnlockGoalRole.push_back(role);
    saveData();
}

void ShopData::saveP1Data(MyTeam team) {
    m_P1Data = team;
    saveTeamData();
}

void ShopData::saveP1P2Data(MyTeam p1, MyTeam p2) {
    m_P1Data = p1;
    m_P2Data = p2;
    saveTeamData();
}

// Appends to the lists without clearing them, so it relies on a new object; a second call would
// list each skin twice.
void ShopData::loadData() {
    const std::string text = readText(ShopSaveFile);
    if (text.empty()) return;
    std::string foot, goal;
    if (!splitParts(text, string_start, boundary, string_end, foot, goal)) {
        eng::log("ShopData: %s holds no skin lists, only the free skins are owned", ShopSaveFile.c_str());
        return;
    }
    appendSkins(m_vecUnlockFootRole, readNumbers(foot, boundary_1), "foot");
    appendSkins(m_vecUnlockGoalRole, readNumbers(goal, boundary_1), "goal");
}

// The two lists are filled up separately but saved at most once, and not at all when the file
// already held the free skins.
void ShopData::addFreeRole() {
    bool added = false;
    for (int role : {0, 1}) {
        if (!checkUnlockGoalRole(role)) {
            m_vecUnlockGoalRole.push_back(role);
            added = true;
        }
    }
    for (int role : {0, 1}) {
        if (!checkUnlockFootRole(role)) {
            m_vecUnlockFootRole.push_back(role);
            added = true;
        }
    }
    if (added) saveData();
}

std::string ShopData::skinListsText() const {
    std::string text = string_start;
    for (int role : m_vecUnlockFootRole) text += std::to_string(role) + boundary_1;
    text += boundary;
    for (int role : m_vecUnlockGoalRole) text += std::to_string(role) + boundary_1;
    return text + string_end;
}

void ShopData::saveData() {
    std::string text = skinListsText();
    // A start reads kLoadSize bytes. Skins listed many times over (as a damaged file may hold
    // them) can push the text past that, and the next start would lose the lists; each skin
    // listed once always fits.
    if (text.size() > size_t(kLoadSize)) {
        // The first of each repeated skin stays in its place, so 3, 3, 1, 3 becomes 3, 1. The
        // members themselves are replaced, so memory and file agree afterwards.
        for (std::vector<int>* list : {&m_vecUnlockFootRole, &m_vecUnlockGoalRole}) {
            std::vector<int> once;
            for (int role : *list)
                if (std::find(once.begin(), once.end(), role) == once.end()) once.push_back(role);
            *list = std::move(once);
        }
        eng::logWarning("ShopData: the skin lists repeat skins past what %s can hold; each is kept once",
                        ShopSaveFile.c_str());
        text = skinListsText();
    }
    writeText(ShopSaveFile, text);
}

void ShopData::loadTeamData() {
    // Set before reading, so every early return leaves valid teams. The two teams are then judged
    // apart: a bad first one does not cost the second.
    m_P1Data.set(0, 0, 0);
    m_P2Data.set(1, 1, 1);
    const std::string text = readText(team_ShopSaveFile);
    if (text.empty()) return;
    std::string first, second;
    if (!splitParts(text, team_string_start, team_boundary, team_string_end, first, second)) {
        eng::log("ShopData: %s holds no teams, default teams kept", team_ShopSaveFile.c_str());
        return;
    }
    readTeam(m_P1Data, readNumbers(first, team_boundary_1), "first player's");
    readTeam(m_P2Data, readNumbers(second, team_boundary_1), "second player's");
}

void ShopData::saveTeamData() {
    writeText(team_ShopSaveFile,
              team_string_start + teamText(m_P1Data) + team_boundary + teamText(m_P2Data) + team_string_end);
}

void ShopData::loadTestData() {
    m_strIP.clear();
    m_strName.clear();
    const std::string text = readText(test_ShopSaveFile);
    const size_t comma = text.find(boundary_1), bars = text.find(boundary);
    if (text.empty()) return;
    // The record is printable text. Nothing else writes the file again, so a damaged one (or one
    // of another key) is emptied here rather than read as garbage at every start.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; })) {
        eng::logWarning("ShopData: %s is damaged; its record is emptied", test_ShopSaveFile.c_str());
        // Both fields were cleared above, so only the separators are written, ",||", which the
        // next start reads as an empty address and an empty name.
        saveTestData();
        return;
    }
    if (comma == std::string::npos && bars == std::string::npos) return;
    // The address ends at the first comma (at the bars when there is none); the name runs from
    // that comma to the first bars after it.
    if (comma == std::string::npos) {
        m_strIP = text.substr(0, bars);
        return;
    }
    m_strIP = text.substr(0, comma);
    const size_t nameStart = comma + boundary_1.size();
    // The search starts after the comma, so bars inside the address do not end the name, and
    // further commas belong to the name: "a,b,c||" gives address "a" and name "b,c". Without
    // closing bars the name runs to the end of the text.
    const size_t nameEnd = text.find(boundary, nameStart);
    m_strName =
        text.substr(nameStart, nameEnd == std::string::npos ? std::string::npos : nameEnd - nameStart);
}

void ShopData::saveTestData() { writeText(test_ShopSaveFile, m_strIP + boundary_1 + m_strName + boundary); }

void ShopData::saveTestData(std::string address, std::string name) {
    m_strIP = std::move(address);
    m_strName = std::move(name);
    saveTestData();
}
