#pragma once
// The headless fixture with the shop's singletons made fresh for every test, and the shop files
// read and written as plain texts through an independent AES view of the format.
#include <filesystem>

#include "PersistTestSupport.h"
#include "ShopData.h"
#include "ShopSys.h"
#include "SkinManager.h"
#include "support/Headless.h"

namespace shoptest {

class Fixture : public bbtest::Headless {
  protected:
    void SetUp() override {
        bbtest::Headless::SetUp();
        reset();
    }
    void TearDown() override {
        reset();
        bbtest::Headless::TearDown();
    }
    // A new launch: the next getShopData / getShopSys loads the files again.
    static void reset() {
        ShopSys::destroyShopSys();
        ShopData::destroyShopData();
        SkinManager::destroyInstance();
    }

    std::string path(const std::string& name) const { return writablePath() + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    std::string readText(const std::string& name) const {
        return persist::opened(persist::readFile(path(name)));
    }
    std::string readBytes(const std::string& name) const { return persist::readFile(path(name)); }
    void writeText(const std::string& name, const std::string& text) const {
        persist::writeFile(path(name), persist::sealed(text));
    }
    void writeBytes(const std::string& name, const std::string& bytes) const {
        persist::writeFile(path(name), bytes);
    }
    std::pair<long, long> identity(const std::string& name) const {
        return persist::fileIdentity(path(name));
    }
};

}  // namespace shoptest
