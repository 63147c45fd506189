// The save-file cipher against OpenSSL's AES-128-ECB on 1 KB and 1 MB, and a save against a
// plain write, flush and rename of the same bytes. Prints ratios (ours / reference). The program
// runs itself a second time with OpenSSL's AES instructions turned off (OPENSSL_ia32cap), so both
// comparisons are shown: against the hardware path and against OpenSSL's table code.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "CRijndael.h"
#include "MyUserDefault.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace {

const char kKey[17] = "qplvtrgzwamekcuy";
const char kChain[16] = {};
const char* kNoAesNi = "~0x200000200000000";

std::vector<char> payload(size_t n) {
    std::vector<char> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = char(i * 131 + 7);
    return v;
}

void BM_CRijndaelEcb(benchmark::State& state) {
    std::vector<char> in = payload(size_t(state.range(0))), out(in.size());
    for (auto _ : state) {
        CRijndael r;  // a fresh object per call, as the save files use it
        r.MakeKey(kKey, kChain, 16, 16);
        r.Encrypt(in.data(), out.data(), in.size(), CRijndael::ECB);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_OpenSslEcb(benchmark::State& state) {
    std::vector<char> in = payload(size_t(state.range(0))), out(in.size() + 16);
    for (auto _ : state) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(kKey),
                           nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int len = 0;
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                          reinterpret_cast<const unsigned char*>(in.data()), int(in.size()));
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

std::string benchFolder() {
    static const bbtest::TempDir folder("bb-bench-save");  // removed at exit
    static const std::string dir = [] {
        if (!folder.made()) std::abort();
        eng::FileUtils::getInstance()->setWritablePath(folder.slashed());
        return folder.slashed();
    }();
    return dir;
}

// A store-sized save (the user data store's text stays near 1 KB).
void BM_SaveFile(benchmark::State& state) {
    const std::string dir = benchFolder();
    MyUserDefault file;
    std::vector<char> text = payload(size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(file.saveFile(text.data(), int(text.size()), dir + "Game.dat"));
}

void plainWrite(const std::string& dir, const std::vector<char>& bytes, bool sync) {
    const std::string temp = dir + "plain.tmp", target = dir + "Plain.dat";
    FILE* f = std::fopen(temp.c_str(), "wb+");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    if (sync) ::fsync(fileno(f));
    std::fclose(f);
    std::rename(temp.c_str(), target.c_str());
}

void BM_PlainWriteRename(benchmark::State& state) {
    const std::string dir = benchFolder();
    std::vector<char> bytes = payload(size_t((state.range(0) + 15) / 16 * 16));
    for (auto _ : state) plainWrite(dir, bytes, false);
}

// For reading the ratio: the same plain write with the file flushed to disk before the rename.
void BM_PlainWriteFsyncRename(benchmark::State& state) {
    const std::string dir = benchFolder();
    std::vector<char> bytes = payload(size_t((state.range(0) + 15) / 16 * 16));
    for (auto _ : state) plainWrite(dir, bytes, true);
}

BENCHMARK(BM_CRijndaelEcb)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_OpenSslEcb)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_SaveFile)->Arg(1 << 10);
BENCHMARK(BM_PlainWriteRename)->Arg(1 << 10);
BENCHMARK(BM_PlainWriteFsyncRename)->Arg(1 << 10);

void printRatio(const bench::RunCollector& c, const char* what, const std::string& ours,
                const std::string& theirs) {
    if (auto r = c.timeRatio(ours, theirs))
        std::printf("ratio %-44s %8.2f  (%s / %s)\n", what, *r, ours.c_str(), theirs.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    eng::setLogToStderr(false);
    const char* cap = std::getenv("OPENSSL_ia32cap");
    const bool softwareRun = cap && std::strcmp(cap, kNoAesNi) == 0;
    std::printf("== OpenSSL %s ==\n", softwareRun
                                          ? "without AES instructions (OPENSSL_ia32cap=~0x200000200000000)"
                                          : "as configured (hardware AES when the CPU has it)");
    std::fflush(stdout);

    std::vector<char*> original(argv, argv + argc + 1);  // Initialize takes its flags out of argv
    benchmark::Initialize(&argc, argv);
    bench::RunCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    const char* side = softwareRun ? "OpenSSL software" : "OpenSSL default";
    printRatio(collector, (std::string("cipher 1 KB vs ") + side).c_str(), "BM_CRijndaelEcb/1024",
               "BM_OpenSslEcb/1024");
    printRatio(collector, (std::string("cipher 1 MB vs ") + side).c_str(), "BM_CRijndaelEcb/1048576",
               "BM_OpenSslEcb/1048576");
    printRatio(collector, "saveFile 1 KB vs write+flush+rename", "BM_SaveFile/1024",
               "BM_PlainWriteRename/1024");
    printRatio(collector, "saveFile 1 KB vs write+flush+fsync+rename", "BM_SaveFile/1024",
               "BM_PlainWriteFsyncRename/1024");
    std::fflush(stdout);

    // Once more with OpenSSL's table code, in a fresh process (OpenSSL reads the mask at start).
    if (!softwareRun) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("OPENSSL_ia32cap", kNoAesNi, 1);
            ::execv("/proc/self/exe", original.data());
            std::_Exit(127);
        }
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
    }
    benchmark::Shutdown();
    return 0;
}
