/*
 * Finds resource files by name, reads and writes them, and turns property lists into value maps. A
 * relative name goes through fullPathForFilename, which tries each search path and then the
 * resource root and remembers hits in a mutex-guarded cache; the reading methods build on it,
 * while the writing methods take the path as given and empty that cache. Plists are parsed with
 * pugixml and converted recursively. Two free functions at the end work on plain paths without the
 * search: one saves by writing a temporary file and renaming it, the other reads a regular file up
 * to a size limit.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <pugixml.hpp>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/HostServices.h"

namespace eng {

namespace {

FileUtils* g_fileUtils = nullptr;

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// A folder given relative to the working directory, made absolute: the full paths handed out are
// then absolute too, and a full path handed back in is recognised as one instead of being
// searched for again under the resource root.
std::string absoluteFolder(const std::string& dir) {
    // An empty folder stays empty rather than becoming the working directory. If the working
    // directory can't be determined, the folder is kept as given. Normalising is purely textual:
    // with the working directory "/w", "a/./b/../c" becomes "/w/a/c", and symbolic links are not
    // followed.
    if (dir.empty()) return dir;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    return ec ? dir : absolute.lexically_normal().string();
}

// Folders are joined to names by plain concatenation, so each stored folder must end in a slash.
// An empty one is left alone, as adding a slash would turn it into the file system's root.
std::string withSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + '/';
}

// stat follows symbolic links, so a link to a file counts, while a folder, a pipe or a dangling
// link does not.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// --- property lists ---------------------------------------------------------------------------

// Deeper nesting than any sheet needs is treated as damage (and keeps the recursion bounded).
constexpr int kMaxPlistDepth = 64;

// Converts plist elements to Values by mutual recursion of readValue and readDict. The first
// failure stops the whole conversion, and its message stays in `error` for parsePlist to log.
struct PlistReader {
    std::string error;

    // Returns false so that callers can report and bail out in one statement.
    bool fail(const std::string& what) {
        if (error.empty()) error = what;
        return false;
    }

    // Sets `out` only on success. The depth grows by one per container: values directly in the
    // root dictionary have depth 1, those in a dictionary or array inside it depth 2, and anything
    // past kMaxPlistDepth fails.
    bool readValue(const pugi::xml_node& node, Value& out, int depth) {
        if (depth > kMaxPlistDepth) return fail("nesting too deep");
        const std::string tag = node.name();
        if (tag == "dict") {
            ValueMap map;
            if (!readDict(node, map, depth + 1)) return false;
            out = Value(std::move(map));
        } else if (tag == "array") {
            ValueVector vector;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                // An array holding nothing but white space has a text node as its child, which is
                // not a value.
                if (child.type() != pugi::node_element) continue;
                Value v;
                if (!readValue(child, v, depth + 1)) return false;
                vector.push_back(std::move(v));
            }
            out = Value(std::move(vector));
        } else if (tag == "string" || tag == "date" || tag == "data") {
            // Dates and data are kept as the text they were written in; nothing is decoded here.
            out = Value(std::string(node.text().get()));
        } else if (tag == "integer") {
            const char* text = node.text().get();
            char* end = nullptr;
            // strtoll sets errno on overflow but never clears it, so an old ERANGE would otherwise
            // be taken for this number's.
            errno = 0;
            long long v = std::strtoll(text, &end, 10);
            // Rejects text without digits and text with trailing characters such as "12px", while
            // "12" followed by a line break passes.
            if (end == text || !onlySpaces(end)) return fail("bad integer '" + std::string(text) + "'");
            // An integer that doesn't fit 32 bits becomes a double instead of wrapping: 2147483647
            // stays an int, 2147483648 is stored as 2147483648.0.
            if (errno == ERANGE || v > INT32_MAX || v < INT32_MIN)
                out = Value(static_cast<double>(std::strtod(text, nullptr)));
            else
                out = Value(static_cast<int>(v));
        } else if (tag == "real") {
            const char* text = node.text().get();
            char* end = nullptr;
            double v = std::strtod(text, &end);
            if (end == text || !onlySpaces(end)) return fail("bad real '" + std::string(text) + "'");
            out = Value(v);
        } else if (tag == "true") {
            out = Value(true);
        } else if (tag == "false") {
            out = Value(false);
        } else {
            return fail("unknown element <" + tag + ">");
        }
        return true;
    }

    // Walks the children as alternating key and value elements. When a key occurs twice, the later
    // value replaces the earlier one.
    bool readDict(const pugi::xml_node& dict, ValueMap& out, int depth) {
        std::string key;
        // Kept apart from `key` because an empty <key/> is accepted as a key, so an empty string
        // can't mean that none was read.
        bool haveKey = false;
        for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (!haveKey) {
                if (std::strcmp(child.name(), "key") != 0)
                    return fail("<" + std::string(child.name()) + "> where a <key> belongs");
                key = child.text().get();
                haveKey = true;
                continue;
            }
            Value v;
            if (!readValue(child, v, depth)) return false;
            out[key] = std::move(v);
            haveKey = false;
        }
        if (haveKey) return fail("key '" + key + "' without a value");
        return true;
    }

    static bool onlySpaces(const char* s) {
        while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
        return *s == '\0';
    }
};

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!g_fileUtils) g_fileUtils = new FileUtils();
    return g_fileUtils;
}

// Pointers obtained from getInstance dangle after this; the next getInstance call builds a fresh
// object without the old root, search paths or cache.
void FileUtils::destroyInstance() {
    delete g_fileUtils;
    g_fileUtils = nullptr;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    m_resourceRoot = withSlash(absoluteFolder(dir));
    forgetFoundPaths();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // The slash is added before comparing, so "hd" and "hd/" count as the same folder.
    std::string p = withSlash(path);
    // A folder is searched once, at its earliest place: adding it again at the back changes
    // nothing, adding it at the front moves it there.
    auto it = std::find(m_searchPaths.begin(), m_searchPaths.end(), p);
    if (it != m_searchPaths.end()) {
        // The search order is unchanged here, so the cached paths still hold and needn't be
        // forgotten.
        if (!front) return;
        m_searchPaths.erase(it);
    }
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), p);
    else
        m_searchPaths.push_back(p);
    forgetFoundPaths();
}

// Replaces the whole list. Of duplicates the first place counts: "a", "b/", "a/" becomes "a/",
// "b/".
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const std::string& p : paths) {
        std::string s = withSlash(p);
        bool seen = false;
        for (const std::string& have : m_searchPaths) seen = seen || have == s;
        if (!seen) m_searchPaths.push_back(s);
    }
    forgetFoundPaths();
}

// A relative search path lies under the resource root: with the root "/game/", "hd/" gives
// "/game/hd/".
std::string FileUtils::resolveSearchPath(const std::string& path) const {
    return isAbsolute(path) ? path : m_resourceRoot + path;
}

// Returns an empty string when no regular file is found. Absolute names are only checked, neither
// searched for nor cached. For others the first match wins, so the order of m_searchPaths decides
// which of several files with the same name is used, and the resource root comes last.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolute(name)) return isRegularFile(name) ? name : "";
    {
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        auto cached = m_cache.find(name);
        // A hit is returned without looking at the disk again, which is why changing the root or
        // the search paths, and writing, removing or renaming through this class, must clear the
        // cache.
        if (cached != m_cache.end()) return cached->second;
    }
    // Stores the hit and returns a copy of it. Misses are not stored, so a file that appears later
    // is found by the next lookup.
    auto found = [this, &name](const std::string& path) {
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        return m_cache[name] = path;
    };
    for (const std::string& dir : m_searchPaths) {
        std::string candidate = resolveSearchPath(dir) + name;
        if (isRegularFile(candidate)) return found(candidate);
    }
    std::string candidate = m_resourceRoot + name;
    if (isRegularFile(candidate)) return found(candidate);
    return "";
}

void FileUtils::forgetFoundPaths() const {
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_cache.clear();
}

// False for folders too, since the lookup accepts regular files only.
bool FileUtils::isFileExist(const std::string& path) const { return !fullPathForFilename(path).empty(); }

void FileUtils::setWritablePath(const std::string& dir) {
    m_writablePath = withSlash(absoluteFolder(dir));
    if (!m_writablePath.empty() && !createDirectories(m_writablePath))
        logWarning("FileUtils: cannot create the writable folder '%s'", m_writablePath.c_str());
}

// Returns an empty vector on failure as well as for an empty file; callers can't tell the two
// apart from the result.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& pathOrName) const {
    std::vector<uint8_t> data;
    std::string path = fullPathForFilename(pathOrName);
    if (path.empty()) {
        log("FileUtils: file not found: '%s'", pathOrName.c_str());
        return data;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        logWarning("FileUtils: cannot open '%s': %s", path.c_str(), std::strerror(errno));
        return data;
    }
    struct stat st;
    // The size only saves reallocations. The loop below reads until fread returns nothing, so a
    // file whose size differs from this still comes in whole.
    if (::fstat(::fileno(f), &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + n);
    // fread returns 0 both at the end and on an error, and ferror tells which. After an error the
    // bytes already read are dropped, so no caller sees part of a file.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        logWarning("FileUtils: error reading '%s'", path.c_str());
        data.clear();
        return data;
    }
    // Counts completed reads only, empty files included.
    ++m_readCount;
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& pathOrName) const {
    std::vector<uint8_t> data = getDataFromFile(pathOrName);
    return std::string(data.begin(), data.end());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& pathOrName) const {
    std::vector<uint8_t> data = getDataFromFile(pathOrName);
    if (data.empty()) return {};
    return parsePlist(data.data(), data.size(), pathOrName);
}

// All or nothing: after any error the result is an empty map, even if some entries had already
// been converted.
ValueMap FileUtils::parsePlist(const uint8_t* data, size_t size, const std::string& nameForLog) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(data, size, pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        logWarning("FileUtils: malformed plist '%s': %s at byte %lld", nameForLog.c_str(),
                   parsed.description(), static_cast<long long>(parsed.offset));
        return {};
    }
    pugi::xml_node root = doc.document_element();
    // Steps from the <plist> wrapper to its first element. A document whose root is the <dict>
    // itself is accepted as well.
    if (root && std::strcmp(root.name(), "plist") == 0)
        root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!root || std::strcmp(root.name(), "dict") != 0) {
        logWarning("FileUtils: plist '%s' does not hold a dictionary", nameForLog.c_str());
        return {};
    }
    PlistReader reader;
    ValueMap map;
    if (!reader.readDict(root, map, 1)) {
        logWarning("FileUtils: malformed plist '%s': %s", nameForLog.c_str(), reader.error.c_str());
        return {};
    }
    return map;
}

// Opening with "wb" empties the existing file at once; writeFileAtomically is the one that keeps
// the old content until the new is complete.
bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    forgetFoundPaths();
    FILE* f = std::fopen(fullPath.c_str(), "wb");
    if (!f) {
        logWarning("FileUtils: cannot write '%s': %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose stands first so that it runs even after a failed write. It also flushes the buffer,
    // so a full disk may show up only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) logWarning("FileUtils: error writing '%s'", fullPath.c_str());
    return ok;
}

// A file that doesn't exist counts as a failure and is logged.
bool FileUtils::removeFile(const std::string& fullPath) const {
    forgetFoundPaths();
    if (::unlink(fullPath.c_str()) != 0) {
        logWarning("FileUtils: cannot remove '%s': %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    forgetFoundPaths();
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        logWarning("FileUtils: cannot rename '%s' to '%s': %s", from.c_str(), to.c_str(),
                   std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::createDirectories(const std::string& dir) const {
    if (dir.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories returns false for a folder that already existed, so success is judged by
    // whether the folder is there afterwards.
    return std::filesystem::is_directory(dir, ec);
}

// --- atomic writes ------------------------------------------------------------------------------

namespace {

// write may take fewer bytes than offered: of 10 bytes it may accept 4, and the next round offers
// the other 6. On failure errno is left for the caller to read.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

namespace {

// Files whose last save failed. A full disk fails every save of every file: each is reported once,
// until it saves again, instead of once per save.
std::mutex g_failingMutex;
std::set<std::string> g_failing;

bool saveFailed(const std::string& path, const char* action, const std::string& what, int err) {
    std::lock_guard<std::mutex> lock(g_failingMutex);
    // insert reports true only for a path not yet in the set, so a repeated failure stays silent
    // until saveSucceeded removes the path.
    if (g_failing.insert(path).second)
        logWarning(
            "writeFileAtomically: saving '%s' failed: cannot %s '%s': %s; further failures of this "
            "file are not logged until it saves again",
            path.c_str(), action, what.c_str(), std::strerror(err));
    return false;
}

void saveSucceeded(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_failingMutex);
    if (g_failing.erase(path)) logWarning("writeFileAtomically: '%s' saves again", path.c_str());
}

}  // namespace

// Readers of `path` see either the old content or the new, never a half-written file, because
// rename swaps the name in one step. That requires the temporary file to be on the same file
// system. Null data is accepted when the size is 0 and gives an empty file.
bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         const std::string& tempPath) {
    if (path.empty() || (size > 0 && !data)) {
        logWarning("writeFileAtomically: nothing to write to '%s'", path.c_str());
        return false;
    }
    const std::string temp = tempPath.empty() ? path + ".tmp" : tempPath;
    // Writing straight into the target would truncate it, and the failure path would then unlink
    // it.
    if (temp == path) {
        logWarning("writeFileAtomically: the temporary file of '%s' is the file itself", path.c_str());
        return false;
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return saveFailed(path, "create", temp, errno);
    bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size);
    // Saved now because close and unlink may overwrite errno before the failure is logged.
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        return saveFailed(path, "write", temp, err);
    }
    // Held open across the rename, the old content is freed where the host closes it, not here.
    const int replaced = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        if (replaced >= 0) ::close(replaced);
        // The quotes inside this argument complete those of the log format, giving: cannot rename
        // 'a.tmp' to 'a'.
        return saveFailed(path, "rename", temp + "' to '" + path, err);
    }
    saveSucceeded(path);
    // Once renamed, the new content survives the game being killed at any moment. Reaching the disk
    // (or the browser's store) is the host's: see host::persistSave.
    size_t slash = path.rfind('/');
    // Passes the folder that holds the file: "/saves/a.dat" gives "/saves", "/a.dat" gives "/",
    // and "a.dat" gives ".". `replaced` is negative if the old file could not be opened, as on a
    // first save.
    host::persistSave(path, slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash)),
                      replaced);
    return true;
}

// `out` holds data only when the result is Read; otherwise it is empty. A file longer than
// maxBytes is still Read, cut to that length, with `truncated` set if the caller passed it.
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& out, bool* truncated) {
    out.clear();
    if (truncated) *truncated = false;
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. The type is then
    // checked on the open descriptor, so it is the very file being read that was checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file, or a path that runs through something that isn't a folder, is reported
        // to the caller without a log line.
        if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
        logWarning("FileUtils: cannot open '%s': %s", path.c_str(), std::strerror(errno));
        return FileRead::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        logWarning("FileUtils: '%s' is not a regular file; it is not read", path.c_str());
        ::close(fd);
        return FileRead::NotRegular;
    }
    // One byte past the bound tells a file that holds more from one that fits exactly.
    out.resize(std::min<size_t>(maxBytes + 1, st.st_size > 0 ? size_t(st.st_size) + 1 : 4096));
    size_t got = 0;
    bool failed = false;
    // With maxBytes 10, a 25-byte file gets an 11-byte buffer; once 11 bytes are in, the loop ends
    // and the result is cut to 10. A file of exactly 10 bytes ends on a read of 0 instead and is
    // not marked truncated.
    while (got <= maxBytes) {
        // Reached when the file holds more than its reported size. The buffer grows by at least
        // one byte, so read is never asked for zero bytes, which would look like the end of the
        // file.
        if (got == out.size()) out.resize(std::min(maxBytes + 1, out.size() * 2));
        const ssize_t n = ::read(fd, &out[got], out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    if (failed) {
        logWarning("FileUtils: error reading '%s': %s", path.c_str(), std::strerror(errno));
        out.clear();
        return FileRead::Failed;
    }
    if (got > maxBytes) {
        got = maxBytes;
        if (truncated) *truncated = true;
    }
    out.resize(got);
    return FileRead::Read;
}

}  // namespace eng
