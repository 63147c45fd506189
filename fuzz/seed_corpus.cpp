// Seeds every fuzz target's corpus: the generated resources (layouts, sheets, pictures, fonts) and
// the stores' own files from a data folder a run of the game filled, deciphered to the plain texts
// the store targets take. Usage: bb_seed_corpus RESOURCES DATA CORPUS  (CORPUS/<target>/...)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "MyUserDefault.h"
#include "engine/base/SanitizerOptions.h"
#include "myResDecry.h"

namespace fs = std::filesystem;

namespace {

constexpr uintmax_t kMaxPicture = 64 * 1024;  // small pictures fuzz faster; the large ones add little

// Reads byte for byte, since the stream is binary and the buffer iterators skip no white space. A
// file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int g_written = 0;

// Writes one seed to CORPUS/<target>/<name>, making the folder on first use. An existing file of
// that name is replaced, so seeding the same corpus again renews its seeds and adds no copies.
void put(const fs::path& corpus, const std::string& target, const std::string& name,
         const std::vector<uint8_t>& bytes) {
    fs::create_directories(corpus / target);
    std::ofstream out(corpus / target / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ++g_written;
}

// The plain text of a save file: deciphered, up to its zero padding.
std::vector<uint8_t> plainText(const fs::path& file) {
    // With an error code a file that cannot be sized gives an empty result instead of an
    // exception.
    std::error_code ec;
    uintmax_t size = fs::file_size(file, ec);
    // Anything above 1 MiB (1048576 bytes) is refused. The empty result makes main leave out the
    // store's own target, while the raw file still goes to fuzz_savefile.
    if (ec || size == 0 || size > (1u << 20)) return {};
    std::vector<char> buffer(size_t(size) + 1, 0);
    MyUserDefault reader;
    if (!reader.LoadFile(buffer.data(), int(size), file.string())) return {};
    // The text ends at the first zero byte or at the file's size: 11 text bytes padded to 16 give
    // n = 11.
    size_t n = 0;
    while (n < size && buffer[n]) ++n;
    return std::vector<uint8_t>(buffer.begin(), buffer.begin() + std::ptrdiff_t(n));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RESOURCES DATA CORPUS\n", argv[0]);
        return 2;
    }
    const fs::path resources = argv[1], data = argv[2], corpus = argv[3];
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(resources, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const fs::path& p = it->path();
        const std::string ext = p.extension().string();
        // The path below RESOURCES becomes one flat name, so "ui/a.plist" is stored as
        // "ui_a.plist" and files of the same name in different folders stay apart.
        std::string name = fs::relative(p, resources, ec).string();
        for (char& c : name)
            if (c == '/') c = '_';
        if (ext == ".csb") put(corpus, "fuzz_layout", name, readAll(p));
        if (ext == ".plist") put(corpus, "fuzz_plist", name, readAll(p));
        if (ext == ".fnt") put(corpus, "fuzz_fnt", name, readAll(p));
        if (ext == ".png" && it->file_size() <= kMaxPicture) {
            std::vector<uint8_t> picture = readAll(p);
            // Works on the copy in memory; the resource file stays as it is.
            myResDecry::scramble(picture.data(), picture.size());  // the target takes plain pictures
            put(corpus, "fuzz_image", name, picture);
        }
    }
    const std::map<std::string, std::string> stores = {
        {"Game.dat", "fuzz_userdata"},       {"ShopData.dat", "fuzz_shopdata"},
        {"TeamData.dat", "fuzz_shopdata"},   {"test.dat", "fuzz_shopdata"},
        {"challenge.dat", "fuzz_challenge"}, {"tournament.dat", "fuzz_tournament"},
    };
    for (const auto& [file, target] : stores) {
        if (!fs::exists(data / file)) continue;
        // The file as found on disk, still enciphered, because this target writes its input
        // straight to the save files.
        put(corpus, "fuzz_savefile", file, readAll(data / file));
        std::vector<uint8_t> text = plainText(data / file);
        if (!text.empty()) put(corpus, target, file, text);
    }
    ec.clear();
    // Without a replays folder the constructor sets ec and the loop does not run.
    for (fs::directory_iterator it(data / "replays", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".bbreplay")
            put(corpus, "fuzz_replay", it->path().filename().string(), readAll(it->path()));
    if (fs::exists(data / "settings.txt"))
        put(corpus, "fuzz_settings", "settings.txt", readAll(data / "settings.txt"));
    // The zero bytes that part the arguments are added as single characters, since one inside a
    // literal would end the text there.
    const std::string line = std::string("--headless") + '\0' + "--autoplay" + '\0' + "--matches" + '\0' +
                             "3" + '\0' + "--levels" + '\0' + "2,3" + '\0' + "--window=800x600" + '\0' +
                             "--seed" + '\0' + "7";
    put(corpus, "fuzz_options", "autoplay", std::vector<uint8_t>(line.begin(), line.end()));
    std::printf("seeded %d files into %s\n", g_written, corpus.c_str());
    return 0;
}
