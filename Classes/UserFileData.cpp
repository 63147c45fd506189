#include "UserFileData.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "Constants.h"
#include "MySdkTool.h"
#include "MyUserDefault.h"
#include "Singletons.h"
#include "engine/base/Log.h"

const std::string UserFileData::m_strKeyValueSplit = "#";
const std::string UserFileData::m_strDataSplit = "\r\n";
const int UserFileData::m_nMaxLoadFileSize = 2048;
const char* const UserFileData::ERROR_TEXT = "UserFileData has some error!";

namespace {

std::unique_ptr<UserFileData> s_instance;  // until DestroyInstance

const std::string kListSplit = ",";

// The store holds a few kilobytes; a bigger "Game.dat" is damaged or not ours, and only this much
// of it is read.
const long kMaxReadSize = 1 << 20;

// What the file format cannot carry: a "#" in a key ends the key early, and a CR or LF in a value
// can end its record early, which loses every record after it at the next load.
bool writable(const std::string& key, const std::string& value) {
    if (key.find(UserFileData::m_strKeyValueSplit) != std::string::npos) {
        eng::logWarning("UserFileData: the key \"%s\" holds \"#\"; the value is not stored", key.c_str());
        return false;
    }
    if (value.find_first_of("\r\n") != std::string::npos) {
        eng::logWarning("UserFileData: the value of \"%s\" holds a line break; it is not stored",
                        key.c_str());
        return false;
    }
    return true;
}

// atoi's reading (sign, leading digits, 0 when none) without its undefined overflow.
int toInt(const std::string& text) {
    errno = 0;
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

template <class T>
std::string formatFloat(T value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;  // six significant digits, exponent form for extreme magnitudes
    return out.str();
}

// The items of a list value: each item ends with a comma; text after the last comma is no item.
std::vector<std::string> splitList(const std::string& value) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t comma; (comma = value.find(kListSplit, start)) != std::string::npos; start = comma + 1)
        items.push_back(value.substr(start, comma - start));
    return items;
}

std::string coinsJson(int balance) {
    rapidjson::Document doc;
    doc.SetObject();
    const std::string text = std::to_string(balance);
    rapidjson::Value value(text.c_str(), rapidjson::SizeType(text.size()), doc.GetAllocator());
    doc.AddMember("coins", value, doc.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return buffer.GetString();
}

void reportCoins(int balance) { MySdkTool::getMySdkTool()->mySetTGAUserProperties(coinsJson(balance)); }

// A damaged store is not written over unseen: the file is kept beside it (the last one only) for a
// look later, and the game goes on with what could be read.
void keepDamagedFile(const std::string& path, size_t recordsRead) {
    const std::string kept = path.substr(0, path.rfind('/') + 1) + SAVE_FILE_GAME_DAMAGED;
    const bool moved = std::rename(path.c_str(), kept.c_str()) == 0;
    eng::logWarning("UserFileData: %s is damaged; %zu records could be read, the others start anew (%s)",
                    path.c_str(), recordsRead,
                    moved ? ("the file is kept as " + kept).c_str() : "the file could not be kept");
}

// The size of the file at `path`, 0 when there is none.
long fileSize(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return long(st.st_size);
}

}  // namespace

UserFileData* UserFileData::GetInstance() {
    if (!s_instance) {
        s_instance.reset(new UserFileData());
        Singletons::Made(DestroyInstance);
        s_instance->InitData();
    }
    return s_instance.get();
}

void UserFileData::DestroyInstance() { s_instance.reset(); }

UserFileData::UserFileData() : m_pUserDefault(std::make_unique<MyUserDefault>()) {}

UserFileData::~UserFileData() = default;

void UserFileData::InitData() {
    if (!m_pUserDefault) return;
    const std::string& path = m_pUserDefault->getSaveFilePath();

    // At least m_nMaxLoadFileSize bytes, and the whole file when it has grown past that: a store
    // whose text outgrew the fixed size must not lose its last records at the next start. Past
    // kMaxReadSize the file is not the store's own, and only its start is read.
    const long fullSize = fileSize(path);
    const long size = fullSize > kMaxReadSize ? kMaxReadSize : fullSize;
    const int length = size > m_nMaxLoadFileSize ? int(size) : m_nMaxLoadFileSize;
    std::string buffer(size_t(length), '\0');
    const bool loaded = m_pUserDefault->LoadFile(&buffer[0], length, path);
    const std::string text = buffer.substr(0, buffer.find('\0'));

    // Every record the store writes ends with CR LF, and nothing follows the last one; anything
    // else in a file that holds bytes is damage.
    bool damaged = size > 0 && (!loaded || text.empty() || size % 16 != 0 || fullSize > size);
    size_t pos = 0;
    for (;;) {
        size_t split = text.find(m_strKeyValueSplit, pos);
        if (split == std::string::npos) break;
        size_t end = text.find(m_strDataSplit, split + m_strKeyValueSplit.size());
        if (end == std::string::npos) {
            ENG_ASSERT(false, ERROR_TEXT);
            break;
        }
        std::string key = text.substr(pos, split - pos);
        size_t valueStart = split + m_strKeyValueSplit.size();
        m_mapData.emplace(std::move(key), text.substr(valueStart, end - valueStart));  // first wins
        pos = end + m_strDataSplit.size();
    }
    if (pos != text.size()) damaged = true;
    if (damaged) keepDamagedFile(path, m_mapData.size());

    AddVectorStringForKey(KEY_UNLOCK_SKIN, std::to_string(DEFAULT_SKIN_PAIR[0] + 200));
    AddVectorStringForKey(KEY_UNLOCK_SKIN, std::to_string(DEFAULT_SKIN_PAIR[1] + 100));
}

std::string UserFileData::GetStringForKey(const std::string& key, const std::string& defaultValue) {
    auto it = m_mapData.find(key);
    return it == m_mapData.end() ? defaultValue : it->second;
}

int UserFileData::GetIntForKey(const std::string& key, int defaultValue) {
    auto it = m_mapData.find(key);
    return it == m_mapData.end() ? defaultValue : toInt(it->second);
}

bool UserFileData::GetBoolForKey(const std::string& key, bool defaultValue) {
    auto it = m_mapData.find(key);
    return it == m_mapData.end() ? defaultValue : toInt(it->second) != 0;
}

float UserFileData::GetFloatForKey(const std::string& key, float defaultValue) {
    auto it = m_mapData.find(key);
    return it == m_mapData.end() ? defaultValue : std::strtof(it->second.c_str(), nullptr);
}

double UserFileData::GetDoubleForKey(const std::string& key, double defaultValue) {
    auto it = m_mapData.find(key);
    return it == m_mapData.end() ? defaultValue : std::strtod(it->second.c_str(), nullptr);
}

std::vector<std::string> UserFileData::GetVectorStringForKey(const std::string& key) {
    auto it = m_mapData.find(key);
    return it == m_mapData.end() ? std::vector<std::string>() : splitList(it->second);
}

bool UserFileData::CheckDataFromVectorStringForKey(const std::string& key, std::string item) {
    auto it = m_mapData.find(key);
    if (it == m_mapData.end()) return false;
    const std::string& value = it->second;
    size_t start = 0;
    for (size_t comma; (comma = value.find(kListSplit, start)) != std::string::npos; start = comma + 1)
        if (value.compare(start, comma - start, item) == 0) return true;
    return false;
}

bool UserFileData::setValue(const std::string& key, const std::string& value) {
    if (!writable(key, value)) return false;
    m_mapData[key] = value;
    return true;
}

void UserFileData::SetStringForKey(const std::string& key, const std::string& value) {
    if (setValue(key, value)) Save();
}

void UserFileData::SetIntForKey(const std::string& key, int value) {
    if (key == KEY_GOLD_NUM) reportCoins(value);
    if (setValue(key, std::to_string(value))) Save();
}

void UserFileData::SetFloatForKey(const std::string& key, float value) {
    if (setValue(key, formatFloat(value))) Save();
}

void UserFileData::SetDoubleForKey(const std::string& key, double value) {
    if (setValue(key, formatFloat(value))) Save();
}

void UserFileData::SetBoolForKey(const std::string& key, bool value, bool save) {
    if (setValue(key, value ? "1" : "0") && save) Save();
}

void UserFileData::AddVectorStringForKey(const std::string& key, const std::string& item) {
    if (CheckDataFromVectorStringForKey(key, item)) return;
    auto it = m_mapData.find(key);
    if (!setValue(key, (it == m_mapData.end() ? "" : it->second) + item + kListSplit)) return;
    Save();
}

void UserFileData::LogCoinMovement(int delta, const char* what) {
    UserFileData* store = GetInstance();
    eng::log("coins: %+d %s (balance %d, pending %d)", delta, what, store->GetIntForKey(KEY_GOLD_NUM, 0),
             store->GetIntForKey(KEY_PENDING_MATCH_COINS, 0));
}

UserFileData::SaveTogether::SaveTogether() { ++GetInstance()->m_nSavesHeld; }

UserFileData::SaveTogether::~SaveTogether() {
    UserFileData* store = GetInstance();
    if (--store->m_nSavesHeld > 0 || !store->m_bSaveWaiting) return;
    store->m_bSaveWaiting = false;
    store->Save();
}

bool UserFileData::Save() {
    if (!m_pUserDefault) return false;
    if (m_nSavesHeld > 0) {
        m_bSaveWaiting = true;
        return true;
    }
    const std::string text = Seriasize();
    const std::string& path = m_pUserDefault->getSaveFilePath();
    // On failure (logged once by the writer until the file saves again) the values stay in memory
    // and the next saving write tries again.
    return m_pUserDefault->saveFile(text.data(), int(text.size()), path);
}

std::string UserFileData::Seriasize() {
    std::string text;
    for (const auto& entry : m_mapData)
        text += entry.first + m_strKeyValueSplit + entry.second + m_strDataSplit;
    return text;
}
