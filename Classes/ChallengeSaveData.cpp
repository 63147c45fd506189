#include "ChallengeSaveData.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ChallengeData.h"
#include "Constants.h"
#include "MyUserDefault.h"
#include "Singletons.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

namespace {

std::unique_ptr<ChallengeSaveData> s_saveData;

// The lenient decimal reading of a piece: leading blanks and a sign, then digits; 0 without any.
int toInt(const std::string& text) {
    // Where long is wider than int, a plain cast could turn a huge number into an unrelated one,
    // so the value is held to the int range. "12x" reads as 12.
    long v = std::strtol(text.c_str(), nullptr, 10);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

// Pieces of `text` that are followed by `mark`, in order, empty ones included; the rest is dropped.
std::vector<std::string> closedPieces(const std::string& text, char mark) {
    std::vector<std::string> pieces;
    size_t from = 0;
    // Only closed pieces count: "1,2," gives 1 and 2, but "1,2" gives just 1. A number cut off at
    // the end of the text is therefore dropped and not read as a shorter one.
    for (size_t at; (at = text.find(mark, from)) != std::string::npos; from = at + 1)
        pieces.push_back(text.substr(from, at - from));
    return pieces;
}

// The game writes nothing but digits, signs and the two separators; bytes outside printable text
// mean the file was damaged or written with another key.
bool looksDamaged(const std::string& text) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned they fail the second. A line break counts as damage too.
    return std::any_of(text.begin(), text.end(), [](char c) { return c < 0x20 || c > 0x7e; });
}

// Keeps the first of each value: a list holds each value once.
std::vector<int> withoutRepeats(const std::vector<int>& list) {
    std::vector<int> out;
    for (int v : list)
        if (ChallengeSaveData::findIndex(out, v) < 0) out.push_back(v);
    return out;
}

// The country a claimed challenge id awarded, or -1.
int awardedCountry(int id) {
    const ChallengeData& table = GetChallengeTable();
    // Searches by id because the lists hold ids, not table positions: id 4 is found at position 2
    // and gives country 14.
    for (int i = 0; i < table.size(); ++i)
        if (table.at(i).id == id && table.at(i).award.kind == CHALLENGE_AWARD_COUNTRY)
            return table.at(i).award.countryId;
    return -1;
}

}  // namespace

ChallengeSaveData* ChallengeSaveData::getChallengeSaveData() {
    if (!s_saveData) {
        s_saveData.reset(new ChallengeSaveData());
        Singletons::Made(destroyChallengeSaveData);
        s_saveData->initData();
    }
    return s_saveData.get();
}

void ChallengeSaveData::destroyChallengeSaveData() { s_saveData.reset(); }

ChallengeSaveData::ChallengeSaveData() = default;
ChallengeSaveData::~ChallengeSaveData() = default;

std::string ChallengeSaveData::path() const {
    return eng::FileUtils::getInstance()->getWritablePath() + CHALLENGE_SAVE_FILE;
}

void ChallengeSaveData::initData() {
    m_pUserDefault = std::make_unique<MyUserDefault>();
    loadData();
    eng::Settings* settings = eng::Settings::getInstance();
    const bool seeded = settings->getBoolForKey(SETTING_INIT_UNLOCK_COUNTRY, false);
    if (seeded && m_bLoadedNothing)
        eng::logWarning(
            "ChallengeSaveData: %s is missing or empty though its countries were locked once; "
            "they are locked again",
            CHALLENGE_SAVE_FILE);
    if (seeded && !m_bLoadedDamaged && !m_bLoadedNothing) return;
    // When the settings lost the flag but the progress survived, a country already locked is not
    // locked twice, and one whose award was claimed stays open.
    std::vector<int> claimed;
    for (int id : m_vecGotAwardIndex) claimed.push_back(awardedCountry(id));
    for (int country : CHALLENGE_LOCKED_COUNTRIES)
        if (findIndex(m_vecNotOpenCountry, country) < 0 && findIndex(claimed, country) < 0)
            m_vecNotOpenCountry.push_back(country);
    saveData();
    if (!seeded) settings->setBoolForKey(SETTING_INIT_UNLOCK_COUNTRY, true);
}

std::string ChallengeSaveData::dataToString(const std::vector<int>& list) {
    std::string text;
    // Every value and every list is closed by its mark: {1, 4} gives "1,4,?" and an empty list
    // gives "?", so an empty list still holds its place.
    for (int v : list) text += std::to_string(v) + ",";
    return text + "?";
}

void ChallengeSaveData::saveData() {
    const std::string text = dataToString(m_vecEntryIndex) + dataToString(m_vecAwardIndex) +
                             dataToString(m_vecGotAwardIndex) + dataToString(m_vecNotOpenCountry);
    if (!m_pUserDefault || !m_pUserDefault->saveFile(text.data(), int(text.size()), path()))
        eng::logWarning("ChallengeSaveData: %s could not be saved", CHALLENGE_SAVE_FILE);
}

void ChallengeSaveData::loadData() {
    if (!m_pUserDefault) return;
    // The text ends at the first zero byte, or at the end of the buffer when the file has none.
    std::string buffer(size_t(CHALLENGE_SAVE_LOAD_SIZE), '\0');
    m_pUserDefault->LoadFile(&buffer[0], CHALLENGE_SAVE_LOAD_SIZE, path());  // missing: no text
    const std::string text = buffer.substr(0, buffer.find('\0'));
    m_bLoadedNothing = text.empty();
    if (text.empty()) return;
    m_vecEntryIndex.clear();
    m_vecAwardIndex.clear();
    m_vecGotAwardIndex.clear();
    if (looksDamaged(text)) {
        // Start as a fresh installation would: initData locks the challenge countries again.
        eng::logWarning("ChallengeSaveData: %s is damaged, challenge progress starts clean",
                        CHALLENGE_SAVE_FILE);
        m_vecNotOpenCountry.clear();
        m_bLoadedDamaged = true;
        return;
    }
    std::vector<int>* lists[] = {&m_vecEntryIndex, &m_vecAwardIndex, &m_vecGotAwardIndex,
                                 &m_vecNotOpenCountry};
    const std::vector<std::string> sections = closedPieces(text, '?');
    for (size_t s = 0; s < sections.size() && s < 4; ++s) {
        std::vector<int> values;
        for (const std::string& piece : closedPieces(sections[s], ','))
            if (!piece.empty()) values.push_back(toInt(piece));
        *lists[s] = withoutRepeats(values);
    }
    // The game always writes four closed lists. A file cut short keeps the lists it closed; its
    // locked countries are set up again by initData (those whose award was claimed stay open).
    if (sections.size() < 4 || text.back() != '?') {
        eng::logWarning("ChallengeSaveData: %s ends before its last list is closed; the lists read are kept",
                        CHALLENGE_SAVE_FILE);
        m_bLoadedDamaged = true;
    }
}

// Gives the position of the first match or -1, and also serves as the membership test for the
// other methods.
int ChallengeSaveData::findIndex(const std::vector<int>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : int(it - list.begin());
}

// Takes the list as given, repeats included, and replaces the old one; repeats go only at the next
// load.
void ChallengeSaveData::setEntryIndex(std::vector<int> list) {
    m_vecEntryIndex = std::move(list);
    saveData();
}

void ChallengeSaveData::setAwardIndex(std::vector<int> list) {
    m_vecAwardIndex = std::move(list);
    saveData();
}

void ChallengeSaveData::setGotAwardIndex(std::vector<int> list) {
    m_vecGotAwardIndex = std::move(list);
    saveData();
}

// `list` must be one of the four member lists, since saveData writes those and not the argument. A
// value already present changes nothing and causes no write.
void ChallengeSaveData::add(std::vector<int>& list, int value) {
    if (findIndex(list, value) >= 0) return;
    list.push_back(value);
    saveData();
}

void ChallengeSaveData::remove(std::vector<int>& list, int value, const char* missing) {
    int at = findIndex(list, value);
    // An absent value is only logged, and the file is not written.
    if (at < 0) {
        eng::log("%s", missing);
        return;
    }
    list.erase(list.begin() + at);
    saveData();
}

void ChallengeSaveData::addEntryIndex(int id) { add(m_vecEntryIndex, id); }
void ChallengeSaveData::addAwardIndex(int id) { add(m_vecAwardIndex, id); }
void ChallengeSaveData::addGotAwardIndex(int id) { add(m_vecGotAwardIndex, id); }

void ChallengeSaveData::removeFromEntryIndex(int id) {
    remove(m_vecEntryIndex, id, "Con`t find the index from entry index");
}
void ChallengeSaveData::removeFromAwardIndex(int id) {
    remove(m_vecAwardIndex, id, "Con`t find the index from award index");
}
void ChallengeSaveData::removeFromGotAwardIndex(int id) {
    remove(m_vecGotAwardIndex, id, "Con`t find the index from got award index");
}
// Does not touch the id lists. If the settings flag is lost, initData locks the country again
// unless the id of its challenge is in the got-award list.
void ChallengeSaveData::removeFromNotOpenCountry(int country) {
    remove(m_vecNotOpenCountry, country, "Con`t find the country from not open country");
}

void ChallengeSaveData::move(std::vector<int>& from, std::vector<int>& to, int id, const char* missing,
                             const char* already) {
    // Both checks come before any change, so a refused move leaves the two lists as they were.
    int at = findIndex(from, id);
    if (at < 0) {
        eng::log("%s", missing);
        return;
    }
    if (findIndex(to, id) >= 0) {
        eng::log("%s", already);
        return;
    }
    // One save follows both edits, so the file is never written with the id in neither list.
    from.erase(from.begin() + at);
    to.push_back(id);
    saveData();
}

// First step of the path. It takes the id, not the index, and the id must have been entered
// before.
void ChallengeSaveData::moveIndexFormEntryIndexToAwardIndex(int id) {
    move(m_vecEntryIndex, m_vecAwardIndex, id, "Con`t find the index from entry index",
         "the index has been in the award index ");
}

// Second step. It does not open the awarded country; that takes a separate
// removeFromNotOpenCountry call.
void ChallengeSaveData::moveIndexFormAwardIndexToGotAwardIndex(int id) {
    move(m_vecAwardIndex, m_vecGotAwardIndex, id, "Con`t find the index from award index",
         "the index has been in the got award index ");
}
