#pragma once
// Shared by the desktop suites: pixels of a read-back picture, colour comparison with a tolerance,
// and a scoped change of environment variables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/image/Texture.h"

namespace bbtest {

inline eng::Color4B pixel(const eng::Image& image, int x, int y) {
    const uint8_t* p = &image.getData()[(size_t(y) * image.getWidth() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

inline ::testing::AssertionResult near(const eng::Color4B& got, const eng::Color4B& want,
                                       int tolerance = 10) {
    int d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                      std::abs(got.a - want.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << "," << int(got.a) << ") want (" << int(want.r) << ","
                                         << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
}

// Sets or removes environment variables for its lifetime and puts every one back as it was.
class ScopedEnv {
  public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (const auto& [name, old] : m_saved) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const std::string& value) {
        save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        save(name);
        unsetenv(name.c_str());
    }

  private:
    void save(const std::string& name) {
        if (m_saved.count(name)) return;  // the first value is the one to restore
        const char* old = std::getenv(name.c_str());
        m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> m_saved;
};

}  // namespace bbtest
