// The match in windows of every shape: the whole pitch, the goals, the served ball, the labels and
// the buttons are on screen, the labels clear of the score, and the stadium reaches both edges.
#include <box2d/box2d.h>

#include <algorithm>
#include <string>

#include "Constants.h"
#include "View/GameScene.h"
#include "game/StartupTestSupport.h"

namespace {

// Holds the match to the same layout checks in windows of many shapes. The helpers work in design
// points: visible() gives the screen, worldBox() brings a nested node into the same space, and
// inside() and unite() compare and join boxes.
class WindowShapes : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
        UserFileData::GetInstance()->SetBoolForKey("first_help", true, false);
    }
    // The origin is kept along with the size, since the visible area need not start at (0, 0).
    // Read it again after each change of design resolution.
    static eng::Rect visible() {
        auto* d = eng::Director::getInstance();
        return {d->getVisibleOrigin(), d->getVisibleSize()};
    }
    // Half a point of slack on each side absorbs rounding: a box reaching 0.4 past an edge still
    // passes, one reaching 0.6 past it fails.
    static bool inside(const eng::Rect& outer, const eng::Rect& r) {
        const float e = 0.5f;
        return r.getMinX() >= outer.getMinX() - e && r.getMaxX() <= outer.getMaxX() + e &&
               r.getMinY() >= outer.getMinY() - e && r.getMaxY() <= outer.getMaxY() + e;
    }
    // The smallest box around both, with any gap between them included: x spans 10 to 30 and 50 to
    // 80 give x 10 and width 70.
    static eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
        float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
        return {x0, y0, std::max(a.getMaxX(), b.getMaxX()) - x0, std::max(a.getMaxY(), b.getMaxY()) - y0};
    }
    // Needed for children of the control layout: getBoundingBox() answers in the parent's space,
    // which can't be compared directly with the screen.
    static eng::Rect worldBox(const eng::Node* n) {
        const eng::Size& s = n->getContentSize();
        return n->getNodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
    }
};

TEST_F(WindowShapes, TheWholePitchIsOnScreenInEveryWindow) {
    // Width to height runs from 4 (2400 x 600) through the design's 1.775 and the square down to
    // 0.25 (400 x 1600), so both spare width and spare height occur.
    const struct {
        int w, h;
    } windows[] = {{1136, 640}, {1720, 720}, {2400, 600}, {1920, 1080}, {2340, 1080},
                   {1024, 768}, {800, 800},  {640, 1136}, {400, 1600}};
    for (const auto& win : windows) {
        SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
        eng::View* view = eng::Director::getInstance()->getView();
        view->setFrameSize(float(win.w), float(win.h));
        view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIT_AND_EXTEND);
        const eng::Rect screen = visible();
        // The design area must fit whole on both axes; 0.01 allows for float scaling. A failed
        // ASSERT leaves the test, so later windows are then not tried.
        ASSERT_GE(screen.size.width, 1136 - 0.01f);
        ASSERT_GE(screen.size.height, 640 - 0.01f);

        GameScene* m = startMatch(GAME_MODE_ONE_PLAYER);
        ASSERT_NE(nullptr, m);
        step(2);
        for (int tag : {GameScene::TAG_GOAL_SKIN_LEFT, GameScene::TAG_GOAL_SKIN_RIGHT,
                        GameScene::TAG_GOAL_FRAME_LEFT, GameScene::TAG_GOAL_FRAME_RIGHT}) {
            eng::Node* goal = m->getChildByTag(tag);
            ASSERT_NE(nullptr, goal) << tag;
            // The nets may reach past the side edges, as they do in the design window; their tops
            // must show.
            EXPECT_LE(goal->getBoundingBox().getMaxY(), screen.getMaxY()) << "goal picture " << tag;
        }
        eng::Node* controls = m->GetControlLayout();
        ASSERT_NE(nullptr, controls);
        // Red, blue and the mark between them become one box, so a label lying in a gap of the
        // score also counts as under it.
        eng::Rect score = worldBox(controls->getChildByTag(GameScene::TAG_SCORE_RED));
        for (int tag : {int(GameScene::TAG_SCORE_BLUE), int(GameScene::TAG_SCORE_MARK)})
            score = unite(score, worldBox(controls->getChildByTag(tag)));
        for (int tag : {int(GameScene::TAG_LEFT_LABEL), int(GameScene::TAG_RIGHT_LABEL)}) {
            eng::Node* label = m->getChildByTag(tag);
            ASSERT_NE(nullptr, label) << tag;
            EXPECT_TRUE(inside(screen, label->getBoundingBox())) << "label " << tag;
            EXPECT_FALSE(label->getBoundingBox().intersectsRect(score))
                << "label " << tag << " under the score";
        }
        for (int tag :
             {int(GameScene::TAG_RIGHT_BTN), int(GameScene::TAG_PAUSE_BTN), int(GameScene::TAG_BACK_BTN)})
            EXPECT_TRUE(inside(screen, worldBox(controls->getChildByTag(tag)))) << "button " << tag;
        // Only the left and right edges are checked here, each background picture having to span
        // the width by itself.
        for (int tag : {BACKGROUND_BACK_TAG, BACKGROUND_FRONT_TAG}) {
            eng::Node* back = m->getChildByTag(tag);
            ASSERT_NE(nullptr, back);
            EXPECT_LE(back->getBoundingBox().getMinX(), screen.getMinX() + 0.5f) << "background " << tag;
            EXPECT_GE(back->getBoundingBox().getMaxX(), screen.getMaxX() - 0.5f) << "background " << tag;
        }

        // The served ball falls from inside the screen.
        m->TouchRightBtnBegin();
        m->TouchRightBtnEnd();
        run(1.0f);
        ASSERT_NE(nullptr, m->getBodyBall()) << "the ball is served";
        // Box2D keeps positions in its own units, and PTM_RATIO turns them into points before the
        // comparison with the screen.
        EXPECT_LT(m->getBodyBall()->GetPosition().y * PTM_RATIO, screen.getMaxY());
        // An empty scene takes the match's place, and one frame is run for the switch before the
        // next window resizes the view.
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(1);
    }
}

}  // namespace
