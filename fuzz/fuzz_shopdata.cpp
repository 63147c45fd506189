// The three shop file parsers ("ShopData.dat", "TeamData.dat", "test.dat") fed arbitrary plain
// texts through the real file path. Whatever the text, owned skins and teams stay inside the skin
// and country tables, skins 0 and 1 are owned, and a second start loads what the first held.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Constants.h"
#include "FuzzSupport.h"
#include "MyUserDefault.h"
#include "ShopData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbfuzz::useFreshWritableFolder("shopdata");
    return 0;
}

namespace {

bool inRange(const MyTeam& t) {
    return t.footRole >= 0 && t.footRole < SKIN_COUNT && t.goalRole >= 0 && t.goalRole < SKIN_COUNT &&
           t.countryId >= 0 && t.countryId < COUNTRY_COUNT;
}

struct State {
    std::vector<int> foot, goal;
    MyTeam p1, p2;
    std::string ip, name;
    bool operator==(const State& o) const {
        return foot == o.foot && goal == o.goal && p1 == o.p1 && p2 == o.p2 && ip == o.ip && name == o.name;
    }
};

State start() {
    ShopData::destroyShopData();
    ShopData* d = ShopData::getShopData();
    State s{d->getUnlockFootRole(),
            d->getUnlockGoalRole(),
            d->getP1Data(),
            d->getP2Data(),
            d->getIP(),
            d->getName()};
    for (const auto* list : {&s.foot, &s.goal})
        for (int role : *list)
            if (role < 0 || role >= SKIN_COUNT) std::abort();
    if (!d->checkUnlockFootRole(0) || !d->checkUnlockFootRole(1) || !d->checkUnlockGoalRole(0) ||
        !d->checkUnlockGoalRole(1))
        std::abort();
    if (!inRange(s.p1) || !inRange(s.p2)) std::abort();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    MyUserDefault file;
    for (const std::string& name : {ShopSaveFile, team_ShopSaveFile, test_ShopSaveFile})
        if (!file.saveFile(reinterpret_cast<const char*>(data), int(size), dir + name)) std::abort();

    const State first = start();
    if (!(start() == first)) std::abort();

    // The teams as read survive their own save.
    ShopData::getShopData()->saveP1P2Data(first.p1, first.p2);
    const State saved = start();
    if (!(saved.p1 == first.p1) || !(saved.p2 == first.p2)) std::abort();
    ShopData::destroyShopData();
    return 0;
}
