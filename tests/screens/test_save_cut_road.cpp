// The coin movements the demo never makes (a skin bought, a challenge paid, won and claimed),
// driven through their screens and cut after every single save-file write: from the cut on, no
// write reaches the disk, as if the game had been killed right there. Each cut is then started
// again from the files and must match the road's ledger (its "coins:" lines) at that moment: coins
// paid show what they bought, and nothing is paid twice.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "ChallengeData.h"
#include "ChallengeManager.h"
#include "ChallengeSaveData.h"
#include "ShopData.h"
#include "ShopSys.h"
#include "UserFileData.h"
#include "View/ChallengeDetail.h"
#include "View/ChallengeOver.h"
#include "View/ChooseChallenge.h"
#include "View/ConfirmDialog.h"
#include "View/ScreenKit.h"
#include "View/ShopLayer.h"
#include "game/StartupTestSupport.h"
#include "support/TempDir.h"

namespace {

// Every save lands with a rename; the cut makes the renames from the k-th on fail.
long g_renames = 0;
long g_cutAt = -1;  // -1: no cut
size_t g_linesAtCut = 0;
const std::vector<std::string>* g_log = nullptr;

size_t coinLines(const std::vector<std::string>& log) {
    return size_t(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.rfind("coins: ", 0) == 0; }));
}

}  // namespace

// The C library's rename, for this test program: counted, and refused past the cut.
extern "C" int rename(const char* from, const char* to) {
    if (g_cutAt >= 0 && g_renames >= g_cutAt) {
        // The first write refused: the lines logged so far are those of the movements on disk.
        if (g_renames == g_cutAt && g_log) g_linesAtCut = coinLines(*g_log);
        ++g_renames;
        errno = EIO;
        return -1;
    }
    ++g_renames;
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

class SaveCutRoad : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
        restart();
    }
    void TearDown() override {
        g_cutAt = -1;
        g_log = nullptr;
        restart();
        GameHeadless::TearDown();
    }
    static void restart() {
        ChallengeManager::destroyChallengeManager();
        ChallengeSaveData::destroyChallengeSaveData();
        resetGame();
    }
    void show(eng::Layer* layer) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer, 1000, 1000);
        Headless::show(scene, 0);
        run(1.2f);
    }
    eng::Layer* running() const {
        eng::Scene* s = eng::Director::getInstance()->getRunningScene();
        return s ? dynamic_cast<eng::Layer*>(s->getChildByTag(1000)) : nullptr;
    }

    // A skin bought on team selection, the first challenge paid on its list, won, and its award
    // claimed on its card.
    void road() {
        ShopSys::getShopSys()->setGameMode(GAME_MODE_ONE_PLAYER);
        auto* shop = dynamic_cast<ShopLayer*>(ShopSys::getShopSys()->getShopLayer());
        ASSERT_NE(nullptr, shop);
        show(shop);
        shop->callBackFootRight(nullptr, eng::ui::TouchEventType::BEGAN);
        shop->callBackFootRight(nullptr, eng::ui::TouchEventType::BEGAN);
        shop->unLockRole(CHANGE_ROLE_FOOT);

        show(ChooseChallenge::create());
        auto* list = dynamic_cast<ChooseChallenge*>(running());
        ASSERT_NE(nullptr, list);
        list->chooseChallenge(0);
        ConfirmDialog* question = ConfirmDialog::current();
        ASSERT_NE(nullptr, question);
        question->answer(true);
        run(1.0f);

        ChallengeManager::getChallengeManager()->setChallengeIndex(0);
        ChallengeOver::setChallengeEnd(true);  // as the match records its deciding goal
        show(ChallengeDetail::create());
        auto* detail = dynamic_cast<ChallengeDetail*>(running());
        ASSERT_NE(nullptr, detail);
        detail->callBackAward();
        run(0.5f);
    }
};

struct Move {
    int delta;
    std::string what;
};

std::vector<Move> ledger(const std::vector<std::string>& log, size_t count) {
    static const std::regex line(R"(coins: ([-+]\d+) ([^(]+) \()");
    std::vector<Move> out;
    for (const std::string& l : log) {
        std::smatch m;
        if (out.size() < count && std::regex_search(l, m, line)) out.push_back({std::stoi(m[1]), m[2]});
    }
    return out;
}

TEST_F(SaveCutRoad, ACutAfterAnyWriteKeepsTheCoinsAndWhatTheyBought) {
    const int start = 1000, skin = 2;
    const int challenge = GetChallengeTable().at(0).id;
    UserFileData::GetInstance()->SetIntForKey(KEY_GOLD_NUM, start);
    restart();
    const std::string folder = writablePath();
    // The whole road once: its writes and its ledger.
    const bbtest::TempDir copy("bb-save-cut-road");
    const std::filesystem::path& before = copy.path();
    std::filesystem::copy(folder, before, std::filesystem::copy_options::recursive);
    g_renames = 0;
    road();
    const long writes = g_renames;
    const std::vector<Move> full = ledger(logLines(), size_t(-1));
    ASSERT_EQ(2u, full.size()) << "the skin and the challenge entry";
    EXPECT_EQ(start + full[0].delta + full[1].delta,
              UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0));
    ASSERT_GT(writes, 4);

    for (long cut = 0; cut <= writes; ++cut) {
        SCOPED_TRACE("cut after write " + std::to_string(cut));
        restart();
        std::filesystem::remove_all(folder);
        std::filesystem::copy(before, folder, std::filesystem::copy_options::recursive);
        const size_t linesBefore = coinLines(logLines());
        g_renames = 0;
        g_cutAt = cut;
        g_log = &logLines();
        g_linesAtCut = size_t(-1);
        road();
        const size_t logged =
            g_linesAtCut == size_t(-1) ? coinLines(logLines()) - linesBefore : g_linesAtCut - linesBefore;
        g_cutAt = -1;
        g_log = nullptr;
        restart();  // the next start, from what reached the disk

        const int coins = UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0);
        const bool owned = ShopData::getShopData()->checkUnlockFootRole(skin);
        ChallengeSaveData* save = ChallengeSaveData::getChallengeSaveData();
        const bool entered = ChallengeManager::checkData(save->getEntryIndex(), challenge) ||
                             ChallengeManager::checkData(save->getAwardIndex(), challenge) ||
                             ChallengeManager::checkData(save->getGotAwardIndex(), challenge);
        ASSERT_LE(logged, full.size());
        int expected = start;
        bool skinPaid = false, challengePaid = false;
        for (size_t i = 0; i < logged; ++i) {
            expected += full[i].delta;
            skinPaid = skinPaid || full[i].what.find("skin") != std::string::npos;
            challengePaid = challengePaid || full[i].what == "challenge entry";
        }
        // A cut between a purchase's two files may give it free, never take coins without it.
        const bool matched = coins == expected && (!skinPaid || owned) && (!challengePaid || entered);
        EXPECT_TRUE(matched) << "coins " << coins << ", skin " << owned << ", challenge " << entered
                             << ", after " << logged << " of " << full.size() << " movements";
    }
}

}  // namespace
