// Frame names of figures, balls and goals, the sheets the skin manager loads, and every name a
// team choice can compose against the generated sheets.
#include <memory>
#include <set>

#include "ShopTestSupport.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

// Follows a team choice from its indices to the frame names and on to the sprites that show them.
// A RoleSkin joins a skin or country name with a layer name and ends it in F for the front figure,
// foot, or B for the back one, goal. SkinManager does the same for the teams held by ShopSys, team
// 1 as blue and team 2 as red, when InitSkins runs. The last test composes every skin with every
// country on both sides and looks the names up in the plists on disk.
class Skins : public shoptest::Fixture {};

// Copies the strings, because all() returns pointers into r and the list has to stay usable after
// r is gone. The order is that of all(), with the head first.
std::vector<std::string> names(const skin_add_role& r) {
    std::vector<std::string> out;
    for (const std::string* s : r.all()) out.push_back(*s);
    return out;
}

// Composes the names of one choice without the manager or the shop. The result is copied out
// before the skin is deleted, and the address of team is valid only during this call.
Skin_Add_Role compose(MyTeam team, TEAM_TYPE side) {
    RoleSkin* skin = RoleSkin::Create();
    skin->InitWithIndex(side, &team);
    Skin_Add_Role names = skin->getSkinAddRole();
    delete skin;
    return names;
}

// The frame names of one generated sheet, read from its plist.
std::set<std::string> sheetFrames(const std::string& plist) {
    // A sheet without a "frames" entry gives an empty set, which
    // EveryComposedFrameExistsInTheSheets reports as a missing sheet.
    std::set<std::string> frames;
    eng::ValueMap sheet =
        eng::FileUtils::getInstance()->getValueMapFromFile(std::string(BB_TEST_RESOURCES) + "/" + plist);
    auto it = sheet.find("frames");
    if (it == sheet.end()) return frames;
    for (const auto& frame : it->second.asValueMap()) frames.insert(frame.first);
    return frames;
}

}  // namespace

TEST_F(Skins, BlueFrontAndBackPlayerNames) {
    // Front skin 0 ("101white"), back skin 5 ("111white"), country 0 ("usa").
    Skin_Add_Role blue = compose(MyTeam(0, 5, 0), TEAM_BLUE);
    // Six skin layers come first, then five cloth layers, as the head has no cloth. On the blue
    // side arm is the right hand and arm1 the left, so the right hand is listed first.
    EXPECT_EQ(
        (std::vector<std::string>{"101white_headF.png", "101white_righthandF.png", "101white_lefthandF.png",
                                  "101white_bodyF.png", "101white_legNoMoveF.png", "101white_legMoveF.png",
                                  "usa_righthandF.png", "usa_lefthandF.png", "usa_bodyF.png",
                                  "usa_legNoMoveF.png", "usa_legMoveF.png"}),
        names(blue.foot));
    EXPECT_EQ(
        (std::vector<std::string>{"111white_headB.png", "111white_righthandB.png", "111white_lefthandB.png",
                                  "111white_bodyB.png", "111white_legNoMoveB.png", "111white_legMoveB.png",
                                  "usa_righthandB.png", "usa_lefthandB.png", "usa_bodyB.png",
                                  "usa_legNoMoveB.png", "usa_legMoveB.png"}),
        names(blue.goal));
}

// Same choice, other side: only the arms (and their cloths) change places.
TEST_F(Skins, RedAndBlueDifferOnlyInTheArms) {
    // The choices include the first and last country and the last skin, 36, and one team that
    // wears the same skin in front and back.
    for (MyTeam team : {MyTeam(0, 5, 0), MyTeam(36, 30, 15), MyTeam(13, 13, 7)}) {
        Skin_Add_Role red = compose(team, TEAM_RED), blue = compose(team, TEAM_BLUE);
        for (auto pair : {std::make_pair(red.foot, blue.foot), std::make_pair(red.goal, blue.goal)}) {
            const skin_add_role &r = pair.first, &b = pair.second;
            EXPECT_EQ(r.arm, b.arm1);
            EXPECT_EQ(r.arm1, b.arm);
            EXPECT_EQ(r.arm_cloth, b.arm1_cloth);
            EXPECT_EQ(r.arm1_cloth, b.arm_cloth);
            // Without this the swap checks above would also pass if both arms had the same name.
            EXPECT_NE(r.arm, b.arm);
            EXPECT_EQ(r.head, b.head);
            EXPECT_EQ(r.body, b.body);
            EXPECT_EQ(r.leg_no_move, b.leg_no_move);
            EXPECT_EQ(r.leg_move, b.leg_move);
            EXPECT_EQ(r.body_cloth, b.body_cloth);
            EXPECT_EQ(r.leg_no_move_cloth, b.leg_no_move_cloth);
            EXPECT_EQ(r.leg_move_cloth, b.leg_move_cloth);
        }
        // The comparisons hold whichever side is swapped, so this line settles it: red has the
        // left hand as arm.
        EXPECT_NE(std::string::npos, red.foot.arm.find("_lefthandF.png"));
    }
}

TEST_F(Skins, OtherTeamsLeaveTheArmsAlone) {
    Skin_Add_Role role;
    role.foot.arm = "kept";
    // For a team that is neither red nor blue, set() fills head, body, legs and their cloths but
    // does not write the arm fields. "kept" shows that it does not clear them either.
    role.set(foot_gaok_str(), "dog", "cat", "suit", TEAM_NONE);
    EXPECT_EQ("kept", role.foot.arm);
    EXPECT_EQ("", role.foot.arm1);
    EXPECT_EQ("", role.goal.arm_cloth);
    EXPECT_EQ("dog_headF.png", role.foot.head);
    EXPECT_EQ("cat_headB.png", role.goal.head);
    EXPECT_EQ("suit_bodyB.png", role.goal.body_cloth);

    for (TEAM_TYPE team : {TEAM_NONE, TEAM_TYPE(7)}) {
        Skin_Add_Role none = SkinManager::getInstance()->getSkinAddRole(team);
        for (const auto* r : {&none.foot, &none.goal})
            for (const std::string& n : names(*r)) EXPECT_EQ("", n);
    }
}

TEST_F(Skins, FigureSkinsFollowTheShopTeams) {
    ShopSys* sys = ShopSys::getShopSys();
    SkinManager* skins = SkinManager::getInstance();
    // Empty until the first InitSkins.
    EXPECT_EQ("", skins->getSkinAddRole(TEAM_RED).foot.head);

    sys->setTeamData(1, MyTeam(30, 31, 10));  // blue: dog, robot, suit
    sys->setTeamData(2, MyTeam(32, 33, 11));  // red: cat, mummy, Indian
    // The names are composed here from the teams ShopSys holds at this moment, so InitSkins has to
    // follow setTeamData.
    skins->InitSkins();
    EXPECT_EQ("dog_headF.png", skins->getSkinAddRole(TEAM_BLUE).foot.head);
    EXPECT_EQ("robot_bodyB.png", skins->getSkinAddRole(TEAM_BLUE).goal.body);
    EXPECT_EQ("suit_legMoveF.png", skins->getSkinAddRole(TEAM_BLUE).foot.leg_move_cloth);
    EXPECT_EQ("cat_headF.png", skins->getSkinAddRole(TEAM_RED).foot.head);
    // Red's arm is the left hand, so the matching cloth is the left one as well.
    EXPECT_EQ("Indian_lefthandB.png", skins->getSkinAddRole(TEAM_RED).goal.arm_cloth);

    // A new team 2 changes the red names only.
    Skin_Add_Role blueBefore = skins->getSkinAddRole(TEAM_BLUE);
    sys->setTeamData(2, MyTeam(34, 35, 12));
    skins->InitSkins();
    // InitSkins has now run twice for blue with the same team, and must give the same names again,
    // not add to the old ones.
    EXPECT_EQ(names(blueBefore.foot), names(skins->getSkinAddRole(TEAM_BLUE).foot));
    EXPECT_EQ(names(blueBefore.goal), names(skins->getSkinAddRole(TEAM_BLUE).goal));
    EXPECT_EQ("pumpkin_headF.png", skins->getSkinAddRole(TEAM_RED).foot.head);
    EXPECT_EQ("watermelon_headB.png", skins->getSkinAddRole(TEAM_RED).goal.head);

    // Without a choice, any other team composes skins 0, 0 and country 0.
    std::unique_ptr<RoleSkin> none(RoleSkin::Create());
    none->InitWithIndex(TEAM_NONE, nullptr);
    EXPECT_EQ("101white_headB.png", none->getSkinAddRole().goal.head);
    EXPECT_EQ("usa_bodyF.png", none->getSkinAddRole().foot.body_cloth);
}

TEST_F(Skins, StrayIndicesNeverReadPastTheTables) {
    // Each index is checked alone and replaced by 0 if it is outside its table: 99 and -1 both
    // become skin 0, "101white", and 16, one past the last country, becomes "usa".
    Skin_Add_Role role = compose(MyTeam(99, -1, 16), TEAM_RED);
    EXPECT_EQ("101white_headF.png", role.foot.head);
    EXPECT_EQ("101white_headB.png", role.goal.head);
    EXPECT_EQ("usa_bodyF.png", role.foot.body_cloth);
}

TEST_F(Skins, BallAndGoalImagesByIndex) {
    BallSkin* ball = BallSkin::Create();
    EXPECT_EQ("rugbyball.png", ball->getstrImgBall());
    ball->setstrImgBall("x.png");
    EXPECT_EQ("x.png", ball->getstrImgBall());
    // Init puts back the image of index -1, whatever setstrImgBall stored before.
    ball->Init();
    EXPECT_EQ("rugbyball.png", ball->getstrImgBall());
    const std::vector<std::string> balls = {"rugbyball.png",
                                            "basketball.png",
                                            "football.png",
                                            "volleball.png",
                                            "colorball.png",
                                            "watermelonball.png",
                                            "",
                                            ""};
    // Index -1 is a valid choice for balls, so the expected list is shifted by one: index -1 reads
    // entry 0, "rugbyball.png", and index 4 reads entry 5, "watermelonball.png". From 5 upwards
    // and below -1 the name is empty.
    for (int i = -1; i <= 5; ++i) {
        EXPECT_EQ(balls[size_t(i + 1)], ball->GetImgByIndex(i)) << i;
        EXPECT_EQ(balls[size_t(i + 1)], SkinManager::getInstance()->GetBallSkinImg(i)) << i;
    }
    EXPECT_EQ("", ball->GetImgByIndex(-2));
    delete ball;

    // Goals have no image for -1, unlike balls. Indices 0 to 2 name the three goals, and those on
    // either side give an empty name.
    const std::vector<std::string> goals = {"", "da_1.png", "zhong_1.png", "xiao_1.png", ""};
    GoalSkin* goal = GoalSkin::Create();
    for (int i = -1; i <= 3; ++i) {
        EXPECT_EQ(goals[size_t(i + 1)], goal->GetImgByIndex(i)) << i;
        EXPECT_EQ(goals[size_t(i + 1)], SkinManager::getInstance()->GetGoalSkinImg(i)) << i;
    }
    delete goal;
}

TEST_F(Skins, ManagerLoadsTheFiveSheets) {
    // The returned pointer is not needed: creating the manager is what loads the sheets into the
    // cache.
    SkinManager::getInstance();
    auto* cache = eng::SpriteFrameCache::getInstance();
    for (const auto& sheet : SkinManager::SHEETS)
        EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(sheet[0])) << sheet[0];
    // Looking frames up by name shows that the sheets' contents arrived, not just that their paths
    // were marked as loaded.
    EXPECT_TRUE(cache->hasSpriteFrame("101white_headF.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("Scottish_bodyB.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("vampire_legMoveB.png"));
}

TEST_F(Skins, RoleImageShowsTheNamedFrames) {
    // RoleImage finds its frames by name in the cache, so the sheets must be loaded before
    // loadTexture.
    SkinManager::getInstance();
    RoleImage image;
    for (eng::Sprite* sprite : image.getSprites()) {
        ASSERT_NE(nullptr, sprite);
        // The sprites exist from the start but show nothing until loadTexture is called.
        EXPECT_EQ(nullptr, sprite->getSpriteFrame());
    }
    skin_add_role figure = compose(MyTeam(3, 4, 5), TEAM_BLUE).foot;
    image.loadTexture(figure);
    // These pointers lead into figure, which must outlive them. Sprite i shows name i, so
    // getSprites() and all() have to keep the same order.
    const auto all = figure.all();
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_NE(nullptr, image.getSprites()[i]->getSpriteFrame()) << *all[i];
        EXPECT_EQ(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(*all[i]),
                  image.getSprites()[i]->getSpriteFrame());
    }
    // An unknown name empties its sprite.
    figure.head = "nobody_headF.png";
    image.loadTexture(figure);
    // The head is entry 0. Its frame and its texture must both go, or the head of the previous
    // figure would stay visible, while the other sprites still get their frames.
    EXPECT_EQ(nullptr, image.getSprites()[0]->getSpriteFrame());
    EXPECT_EQ(nullptr, image.getSprites()[0]->getTexture());
    EXPECT_NE(nullptr, image.getSprites()[1]->getSpriteFrame());
}

// Every name any choice can compose is a frame of the generated sheets: the skin layers in the
// kind's skin sheet, the cloth layers in its cloth sheet.
TEST_F(Skins, EveryComposedFrameExistsInTheSheets) {
    // The plists are read directly because the shared cache cannot tell which sheet a frame came
    // from, and here each name must be in the right one.
    const std::set<std::string> footSkin = sheetFrames("skin/foot_skin.plist");
    const std::set<std::string> footCloth = sheetFrames("skin/foot_cloth.plist");
    const std::set<std::string> goalSkin = sheetFrames("skin/goal_skin.plist");
    const std::set<std::string> goalCloth = sheetFrames("skin/goal_cloth.plist");
    ASSERT_FALSE(footSkin.empty() || footCloth.empty() || goalSkin.empty() || goalCloth.empty())
        << "generated sheets missing under " << std::string(BB_TEST_RESOURCES);
    // Reports every missing name of one figure and returns how many there were. The comma keeps
    // the failure message and the count in the same if statement.
    auto check = [](const skin_add_role& r, const std::set<std::string>& skin,
                    const std::set<std::string>& cloth) {
        int missing = 0;
        for (const std::string* n : {&r.head, &r.arm, &r.arm1, &r.body, &r.leg_no_move, &r.leg_move})
            if (!skin.count(*n)) ADD_FAILURE() << "no skin frame " << *n, ++missing;
        for (const std::string* n :
             {&r.arm_cloth, &r.arm1_cloth, &r.body_cloth, &r.leg_no_move_cloth, &r.leg_move_cloth})
            if (!cloth.count(*n)) ADD_FAILURE() << "no cloth frame " << *n, ++missing;
        return missing;
    };
    int checked = 0;
    for (int skin = 0; skin < SKIN_COUNT; ++skin)
        for (int country = 0; country < COUNTRY_COUNT; ++country)
            for (TEAM_TYPE side : {TEAM_RED, TEAM_BLUE}) {
                // One skin index serves for front and back, since the two figures are looked up in
                // separate sheets. That covers every skin of both kinds without trying all pairs.
                Skin_Add_Role role = compose(MyTeam(skin, skin, country), side);
                // The sum is zero only if both figures are complete. ASSERT ends the test at the
                // first bad choice, after check has listed all its missing names.
                ASSERT_EQ(0, check(role.foot, footSkin, footCloth) + check(role.goal, goalSkin, goalCloth))
                    << SKIN_NAMES[skin] << " " << COUNTRY_NAMES[country];
                ++checked;
            }
    // 37 skins, 16 countries and 2 sides make 1184 choices. The numbers are written out so that a
    // shrunken or empty table cannot pass by checking less; a new skin or country means changing
    // them here too.
    EXPECT_EQ(37 * 16 * 2, checked);
}
