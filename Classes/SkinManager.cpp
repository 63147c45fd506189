/*
 * Loads the figure sheets into the engine's frame cache and keeps the skin objects that supply the
 * image names of a match. The constructor makes those objects and loads the sheets; InitSkins then
 * sets them up, and the getters pass each question on to them. InitSkins therefore belongs after
 * the teams are chosen and before the names are read.
 */
#include "SkinManager.h"

#include "Singletons.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "myResDecry.h"

namespace {
std::unique_ptr<SkinManager> s_skinManager;  // until destroyInstance
}

// The order within a pair matters: the constructor loads entry 1 as the texture and hands it on
// with entry 0.
const char* const SkinManager::SHEETS[SHEET_COUNT][2] = {
    {"skin/foot_cloth.plist", "skin/foot_cloth.png"}, {"skin/foot_skin.plist", "skin/foot_skin.png"},
    {"skin/goal_cloth.plist", "skin/goal_cloth.png"}, {"skin/goal_skin.plist", "skin/goal_skin.png"},
    {"skin/shadow.plist", "skin/shadow.png"},
};

SkinManager* SkinManager::getInstance() {
    if (!s_skinManager) {
        s_skinManager.reset(new SkinManager());
        Singletons::Made(destroyInstance);
    }
    return s_skinManager.get();
}

// Leaves the pointer null, so a later getInstance makes and registers a new manager.
void SkinManager::destroyInstance() { s_skinManager.reset(); }

SkinManager::SkinManager()
    : m_pRoleSkinRed(RoleSkin::Create()),
      m_pRoleSkinBlue(RoleSkin::Create()),
      m_pBallSkin(BallSkin::Create()),
      m_pGoalSkin(GoalSkin::Create()) {
    // Made at launch, before the first frame: the sheets' frames are known at once, their pixels
    // are decoded while the logo shows (or waited for by a first draw).
    for (const auto& sheet : SHEETS) {
        eng::Texture* texture = myResDecry::sharedResDescry()->addImage(sheet[1]);
        if (!texture) {
            eng::log("SkinManager: no texture %s, the sheet %s is not loaded", sheet[1], sheet[0]);
            // Frames are not registered without their texture; only this sheet is given up and the
            // remaining ones are still tried.
            continue;
        }
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet[0], texture);
    }
}

SkinManager::~SkinManager() = default;

void SkinManager::InitSkins() {
    if (m_pRoleSkinBlue) m_pRoleSkinBlue->InitWithIndex(TEAM_BLUE, nullptr);
    if (m_pRoleSkinRed) m_pRoleSkinRed->InitWithIndex(TEAM_RED, nullptr);
    if (m_pBallSkin) m_pBallSkin->Init();
    if (m_pGoalSkin) m_pGoalSkin->Init();
}

Skin_Add_Role SkinManager::getSkinAddRole(TEAM_TYPE team) const {
    if (team == TEAM_RED && m_pRoleSkinRed) return m_pRoleSkinRed->getSkinAddRole();
    if (team == TEAM_BLUE && m_pRoleSkinBlue) return m_pRoleSkinBlue->getSkinAddRole();
    return Skin_Add_Role();
}

std::string SkinManager::GetBallSkinImg(int i) const {
    return m_pBallSkin ? m_pBallSkin->GetImgByIndex(i) : "";
}

std::string SkinManager::GetGoalSkinImg(int i) const {
    return m_pGoalSkin ? m_pGoalSkin->GetImgByIndex(i) : "";
}
