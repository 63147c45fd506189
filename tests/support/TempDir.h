#pragma once
// A folder of a test's or a benchmark's own under the system's temporary folder, made fresh by
// mkdtemp ("<prefix>-XXXXXX", so runs at the same time never share one) and removed with all it
// holds when the TempDir goes, whether the test passed or stopped at a failed assertion.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bbtest {

class TempDir {
  public:
    explicit TempDir(const std::string& prefix) {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
        if (!ec && ::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return m_path; }
    // The path with a trailing '/', as the engine's writable path takes it ("" when not made).
    std::string slashed() const { return m_path.empty() ? std::string() : m_path.string() + "/"; }
    bool made() const { return !m_path.empty(); }

  private:
    std::filesystem::path m_path;
};

}  // namespace bbtest
