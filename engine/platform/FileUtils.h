#pragma once
// File utilities: the resource root, ordered search paths (the earliest folder wins), full paths
// of names, the writable folder, whole-file reads and writes.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"

namespace eng {

class FileUtils {
  public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // The folder relative search paths are taken from (the generated Resources folder).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return m_resourceRoot; }

    // Search paths relative to the resource root (or absolute). The resource root itself is
    // always searched last. A folder already listed keeps its earliest place (unless added at the
    // front), so a list with repeats keeps the precedence of its first mentions.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The full path of an existing file: an absolute existing path as it is, otherwise the first
    // search folder holding `name`. Empty when none does. Results are cached until the search
    // paths change.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;  // a full path or a name found by search

    // Writable folder with a trailing '/'; created when set.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const { return m_writablePath; }

    // Whole-file reads: by full path or by a name found through the search paths. An unreadable
    // file yields an empty result (and a log line).
    std::vector<uint8_t> getDataFromFile(const std::string& pathOrName) const;
    std::string getStringFromFile(const std::string& pathOrName) const;
    // A property list (XML plist) as a map; empty on any error (logged).
    ValueMap getValueMapFromFile(const std::string& pathOrName) const;
    static ValueMap parsePlist(const uint8_t* data, size_t size, const std::string& nameForLog);

    // Plain whole-file writes (not atomic; the settings store and the save files do their own).
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    bool createDirectories(const std::string& dir) const;

    // Counts whole-file reads (tests check that the texture cache reads a picture once).
    uint64_t getReadCount() const { return m_readCount; }

  private:
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    std::string resolveSearchPath(const std::string& path) const;
    // name -> full path of names found by search; cleared whenever the search paths or the root
    // change, or a file is written, removed or renamed through this class. Writes come from
    // threads of their own too (a goal clip's) while the game looks names up: the cache has a lock.
    void forgetFoundPaths() const;
    mutable std::mutex m_cacheMutex;
    mutable std::unordered_map<std::string, std::string> m_cache;
    mutable uint64_t m_readCount = 0;
};

// Writes `data` to `path` so that the file holds either its old or its new content even if the
// game is killed at any moment: write a temporary file beside it and rename it over the target.
// The file's data and then its folder are flushed to disk right after, on a thread of its own, so
// that a power cut soon after a save also keeps one whole content on filesystems that write a
// replacing file's data before its rename (ext4's default, as on phones).
// Returns false (and logs) on any failure, leaving the target as it was.
bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         const std::string& tempPath = "");

// What readRegularFile found at a path.
enum class FileRead {
    Missing,     // no file there
    Read,        // `out` holds the file's first bytes (all of them unless `truncated`)
    NotRegular,  // a FIFO, a device, a folder: refused without waiting on it (logged)
    Failed,      // it could not be opened or read (logged)
};
// Reads at most `maxBytes` of the regular file at `path` into `out` (emptied first); `truncated`,
// when given, tells whether the file held more. The file is opened without blocking, so a FIFO or
// a device put in a save file's place never holds up the caller, and never read.
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                         bool* truncated = nullptr);

}  // namespace eng
