#include "MyUserDefault.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "CRijndael.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#ifndef BB_SAVE_KEY
#define BB_SAVE_KEY ""
#endif

namespace {

constexpr char kDefaultSaveKey[] = "qplvtrgzwamekcuy";
constexpr char kConfiguredSaveKey[] = BB_SAVE_KEY;
static_assert(sizeof kDefaultSaveKey == 17, "the save key is 16 bytes");
static_assert(sizeof kConfiguredSaveKey == 1 || sizeof kConfiguredSaveKey == 17,
              "BB_SAVE_KEY must be empty or exactly 16 bytes");

// ECB never reads the chain block; MakeKey still wants one.
constexpr char kChainBlock[16] = {};

size_t paddedLength(int length) { return (size_t(length) + 15) / 16 * 16; }

}  // namespace

const char* MyUserDefault::saveKey() {
    return sizeof kConfiguredSaveKey == 17 ? kConfiguredSaveKey : kDefaultSaveKey;
}

MyUserDefault::MyUserDefault() { initSaveFilePath(); }

MyUserDefault::MyUserDefault(const char* fileName) { initSaveFilePath(fileName); }

MyUserDefault::~MyUserDefault() = default;

void MyUserDefault::initSaveFilePath() {
    if (m_bIsFilePathInit) return;
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    m_strSaveFilePath = dir + SAVE_FILE_GAME;
    m_strTmpFilePath = dir + SAVE_FILE_TEMP;
    m_bIsFilePathInit = true;
}

void MyUserDefault::initSaveFilePath(const char* fileName) {
    if (m_bIsFilePathInit) return;
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    m_strSaveFilePath = dir + (fileName ? fileName : "");
    m_strTmpFilePath = dir + SAVE_FILE_TEMP_NAMED;
    m_bIsFilePathInit = true;
}

void MyUserDefault::encrypt(char* in, char* out, int n) {
    if (n <= 0 || n % 16 != 0) return;
    CRijndael cipher;
    cipher.MakeKey(saveKey(), kChainBlock, 16, 16);
    cipher.Encrypt(in, out, size_t(n), CRijndael::ECB);
}

void MyUserDefault::decrypt(char* in, char* out, int n) {
    if (n <= 0 || n % 16 != 0) return;
    CRijndael cipher;
    cipher.MakeKey(saveKey(), kChainBlock, 16, 16);
    cipher.Decrypt(in, out, size_t(n), CRijndael::ECB);
}

bool MyUserDefault::saveFile(const char* data, int length, std::string path) {
    if (length < 0 || (length > 0 && !data)) {
        eng::log("MyUserDefault: nothing to save to '%s'", path.c_str());
        return false;
    }
    const size_t padded = paddedLength(length);
    std::vector<char> plain(padded, 0), sealed(padded, 0);
    if (length > 0) std::memcpy(plain.data(), data, size_t(length));
    encrypt(plain.data(), sealed.data(), int(padded));
    // Flushed to disk before it replaces the target, and the folder after: a crash or power cut
    // leaves the old file or the new one, never a torn one. A failed rename is a failed save.
    return eng::writeFileAtomically(path, sealed.data(), padded, m_strTmpFilePath);
}

bool MyUserDefault::LoadFile(char* buffer, int length, std::string path) {
    if (length < 0 || (length > 0 && !buffer)) return false;
    const size_t padded = paddedLength(length);
    // Never more than the buffer takes, and never from a FIFO or device in the file's place.
    std::string sealed;
    if (eng::readRegularFile(path, padded, sealed) != eng::FileRead::Read) return false;
    const size_t got = sealed.size();
    sealed.resize(padded + 16, '\0');
    std::vector<char> plain(padded, 0);
    // Only the blocks the file holds are deciphered; past its content the buffer reads as zeros,
    // so a text that fills its last block exactly is still followed by a zero byte.
    decrypt(&sealed[0], plain.data(), int((got + 15) / 16 * 16));
    if (length > 0) std::memcpy(buffer, plain.data(), size_t(length));
    return true;
}
