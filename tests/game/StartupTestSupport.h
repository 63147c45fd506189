#pragma once
// The headless fixture for the start-up, match scene, sound and picture loader tests: every game
// singleton starts fresh in the test's own writable folder and is gone again afterwards.
#include <string>
#include <vector>

#include "AdsManager.h"
#include "GameApp.h"
#include "MySdkTool.h"
#include "ShopData.h"
#include "ShopSys.h"
#include "Singletons.h"
#include "SkinManager.h"
#include "SoundManager.h"
#include "TournamentManager.h"
#include "TournamentSaveData.h"
#include "UserFileData.h"
#include "View/GameScene.h"
#include "myResDecry.h"
#include "support/Headless.h"

// Reaches the match scene's fields from the tests.
struct GameSceneTestAccess {
    static int& physicsOn(GameScene* s) { return s->m_nPhysicsOn; }
    static bool& moveLayout(GameScene* s) { return s->m_bMoveLayout; }
    static eng::RefPtr<eng::Node>& movedLayout(GameScene* s) { return s->m_pMovedLayout; }
    static std::unordered_map<eng::Sprite*, eng::RefPtr<eng::Sprite>>& shadows(GameScene* s) {
        return s->m_mapShadow;
    }
};

namespace spine {

class GameHeadless : public bbtest::Headless {
  protected:
    void SetUp() override {
        bbtest::Headless::SetUp();
        resetGame();
    }
    void TearDown() override {
        eng::Director::getInstance()->getTextureCache()->setLoader(nullptr);
        bbtest::Headless::TearDown();  // the running scene ends first
        resetGame();
    }

    // The folders and the picture loader the launch sets up, without launching.
    static void useGameResources() {
        GameApp::AddSearchPaths();
        myResDecry::installAsTextureLoader();
    }

    // Every manager and store goes, as at the end of a run.
    static void resetGame() { Singletons::DestroyAll(); }

    static MySdkTool* sdk() { return MySdkTool::getMySdkTool(); }

    // The bytes of a PNG picture of w x h pixels.
    std::vector<uint8_t> pngBytes(int w, int h) const {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
        eng::Image image;
        EXPECT_TRUE(image.initWithRawData(rgba.data(), w, h));
        std::string tmp = writablePath() + "plain-tmp.png";
        EXPECT_TRUE(image.savePNG(tmp));
        std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getDataFromFile(tmp);
        eng::FileUtils::getInstance()->removeFile(tmp);
        return bytes;
    }

    // Writes `bytes` to `name` under the writable folder (folders made as needed).
    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::string path = writablePath() + name;
        eng::FileUtils::getInstance()->createDirectories(path.substr(0, path.rfind('/')));
        EXPECT_TRUE(eng::FileUtils::getInstance()->writeDataToFile(bytes, path));
        return path;
    }

    // A scrambled picture, as the packaged game ships them.
    std::string writeScrambledPng(const std::string& name, int w, int h) const {
        std::vector<uint8_t> bytes = pngBytes(w, h);
        myResDecry::scramble(bytes.data(), bytes.size());
        return writeFile(name, bytes);
    }

    // The arguments of every recorded call of `function`, oldest first.
    static std::vector<std::vector<std::string>> callsOf(const std::string& function) {
        std::vector<std::vector<std::string>> out;
        for (const auto& c : sdk()->getCalls())
            if (c.function == function) out.push_back(c.args);
        return out;
    }

    // Index of the first log line containing `text` at or after `from`, or -1.
    int logIndex(const std::string& text, int from = 0) const {
        const auto& lines = logLines();
        for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    // The match layer of a scene made by GameScene::CreateScene.
    static GameScene* matchOf(eng::Node* scene) {
        return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::TAG_MATCH_LAYER)) : nullptr;
    }
    static GameScene* runningMatch() { return matchOf(eng::Director::getInstance()->getRunningScene()); }

    // Runs a new match scene of `mode` and lets it enter.
    GameScene* startMatch(GameMode mode) {
        ShopSys::getShopSys()->setGameMode(mode);
        eng::Scene* scene = GameScene::CreateScene(mode);
        eng::Director::getInstance()->runWithScene(scene);
        step(1);
        return matchOf(scene);
    }
};

}  // namespace spine
