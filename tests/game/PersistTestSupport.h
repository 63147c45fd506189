#pragma once
// A temporary writable folder, a captured log and an independent (OpenSSL) view of the save file
// format for the persistence tests: files are checked as bytes on disk, not through the code
// under test.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "MyUserDefault.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace persist {

// AES-128-ECB without padding, by OpenSSL, with the save key.
inline std::string aes(bool enc, const std::string& in) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr,
                      reinterpret_cast<const unsigned char*>(MyUserDefault::saveKey()), nullptr, enc ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::string out(in.size() + 16, '\0');
    int len = 0, tail = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &len,
                     reinterpret_cast<const unsigned char*>(in.data()), int(in.size()));
    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(&out[0]) + len, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(size_t(len + tail));
    return out;
}

// The exact bytes a save file holds for `text`: zero padded to 16, enciphered.
inline std::string sealed(const std::string& text) {
    std::string padded = text;
    padded.resize((text.size() + 15) / 16 * 16, '\0');
    return aes(true, padded);
}

// The deciphered text of sealed bytes, up to the first zero byte.
inline std::string opened(const std::string& bytes) {
    std::string plain = aes(false, bytes.substr(0, bytes.size() / 16 * 16));
    return plain.substr(0, plain.find('\0'));
}

// `fixed`, then `count` files of random bytes shorter than `maxSize`, the same for the same seed.
inline std::vector<std::string> withRandomFiles(std::vector<std::string> fixed, unsigned seed, int count,
                                                size_t maxSize) {
    std::mt19937 rng(seed);
    for (int i = 0; i < count; ++i) {
        std::string bytes(size_t(rng() % maxSize), '\0');
        for (auto& ch : bytes) ch = char(rng());
        fixed.push_back(bytes);
    }
    return fixed;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
// Inode and modification time: a file rewritten by rename gets a new inode.
inline std::pair<long, long> fileIdentity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {0, 0};
    return {long(st.st_ino), long(st.st_mtim.tv_nsec) + long(st.st_mtim.tv_sec) * 1000000000L};
}

class Folder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_temp.made());
        m_dir = m_temp.slashed();
        eng::FileUtils::getInstance()->setWritablePath(m_dir);
        eng::setLogToStderr(false);
        eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::setLogToStderr(true);
    }

    std::string path(const std::string& name) const { return m_dir + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    std::string readBytes(const std::string& name) const { return readFile(path(name)); }
    void writeBytes(const std::string& name, const std::string& bytes) const { writeFile(path(name), bytes); }
    std::string readText(const std::string& name) const { return opened(readBytes(name)); }
    void writeText(const std::string& name, const std::string& text) const { writeBytes(name, sealed(text)); }
    std::pair<long, long> identity(const std::string& name) const { return fileIdentity(path(name)); }
    int countLog(const std::string& text) const {
        int n = 0;
        for (const auto& l : m_log) n += l.find(text) != std::string::npos;
        return n;
    }

    bbtest::TempDir m_temp{"bb-persist"};
    std::string m_dir;  // m_temp's path with a trailing '/'
    std::vector<std::string> m_log;
};

}  // namespace persist
