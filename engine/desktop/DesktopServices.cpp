// The desktop's answers to the engine's host questions (see engine/platform/HostServices.h).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/HostServices.h"

namespace eng::host {

namespace {

// Saved files and their folders still to reach the disk, flushed in turn by one thread: each file's
// data first, then its folder (so the rename lands after what it names). The same thread closes
// the descriptors held on the content the saves replaced: freeing those blocks waits for the disk
// (a discard on some mounts), tens of milliseconds at times.
class FolderFlusher {
  public:
    // Never destroyed: the thread may still be flushing while the program ends.
    static FolderFlusher& instance() {
        static FolderFlusher* flusher = new FolderFlusher();
        return *flusher;
    }
    void flush(const std::string& file, const std::string& folder, int replaced) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files.insert(file);
        m_pending.insert(folder);
        if (replaced >= 0) m_replaced.push_back(replaced);
        m_wake.notify_one();
    }

  private:
    FolderFlusher() {
        std::thread([this] { run(); }).detach();
    }
    void run() {
        for (;;) {
            std::set<std::string> files, folders;
            std::vector<int> replaced;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_pending.empty(); });
                files.swap(m_files);
                folders.swap(m_pending);
                replaced.swap(m_replaced);
            }
            for (int fd : replaced) ::close(fd);
            // A file saved again meanwhile is flushed once, with its newest content; one removed
            // since has nothing to flush.
            for (const std::string& file : files) {
                int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL)
                    logWarning("writeFileAtomically: cannot flush '%s': %s", file.c_str(),
                               std::strerror(errno));
                if (fd >= 0) ::close(fd);
            }
            for (const std::string& folder : folders) {
                int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                // A folder removed since the save has nothing left to flush.
                if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) continue;
                // EINVAL: the filesystem cannot sync folders.
                if (fd < 0 || (::fsync(fd) != 0 && errno != EINVAL))
                    logWarning("writeFileAtomically: cannot flush the folder '%s': %s", folder.c_str(),
                               std::strerror(errno));
                if (fd >= 0) ::close(fd);
            }
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::set<std::string> m_files;
    std::set<std::string> m_pending;
    std::vector<int> m_replaced;
};

}  // namespace

bool canStartThreads() { return true; }

// The game saves from its frame, and a flush there cost from a few to over a hundred milliseconds
// on a busy disk: it is done on a thread of its own (the file's data, then its folder).
void persistSave(const std::string& file, const std::string& folder, int replaced) {
    FolderFlusher::instance().flush(file, folder, replaced);
}

}  // namespace eng::host
