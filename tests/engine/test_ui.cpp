// Widgets: touches through the real dispatcher, hit tests, pictures by state, texts, clones,
// edge layout and the list view.
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "ui_fixture.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {

// Shared ground for the tests below: helpers on top of the bbtest fixture that load a layout,
// record touch phases and ask what was drawn. A typical test builds or loads a node tree, passes
// it to show(), sends touches or steps frames, then compares the outcome. The test framework makes
// a fresh fixture object for each test, so events starts empty, but within one test it keeps
// growing until it is cleared.
class UiTest : public bbtest::UiFixture {
  protected:
    // Records every touch phase a widget reports.
    std::vector<TouchEventType> events;
    // The listener captures this and appends to events, so phases from several recorded widgets
    // would end up in the same vector, in order of arrival. It must not be called after the
    // fixture is gone.
    void record(ui::Widget* w) {
        w->addTouchEventListener([this](Ref*, TouchEventType t) { events.push_back(t); });
    }
    // Returns null without showing anything when the layout can't be created, so callers assert on
    // the result before looking for widgets in it.
    Node* loadShown(const std::string& file) {
        Node* root = LayoutLoader::createNode(file);
        if (root) show(root);
        return root;
    }
    // Asks about what the renderer has drawn, not about the node tree, so a frame has to be
    // stepped after a change before the answer reflects it.
    bool drewLabel(const std::string& label) { return !renderer()->findByLabel(label).empty(); }
};

TEST_F(UiTest, ButtonInPanelFoundByTagPathReportsBeganMovedEndedAndCancelled) {
    ASSERT_NE(loadShown("panel_button.csb"), nullptr);
    // The tags are a path: the node tagged 5 first, then 7 beneath it. The cast gives null both
    // when the path finds nothing and when it finds something other than a button, so the one
    // assertion covers both.
    auto* button = dynamic_cast<ui::Button*>(findByTags({5, 7}));
    ASSERT_NE(button, nullptr);
    // The one inside the panel, not the other button with the same tag.
    EXPECT_EQ(button->getParent()->getTag(), 5);
    record(button);
    Vec2 centre = worldCentre(button);
    EXPECT_TRUE(centre.equals(Vec2(300, 250)));

    touchDown(centre);
    // The button is 120 wide around x = 300, so it spans 240 to 360. A shift of 5 keeps the finger
    // inside and the release counts as ENDED.
    touchMove(centre + Vec2(5, 0));
    touchUp(centre + Vec2(5, 0));
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::MOVED,
                                                   TouchEventType::ENDED}));

    events.clear();
    touchDown(centre);
    // x = 500 is far outside the button, yet the move is still reported: the widget that took the
    // touch down keeps the touch until it is released.
    touchMove(centre + Vec2(200, 0));
    touchUp(centre + Vec2(200, 0));  // released outside: cancelled, not ended
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::MOVED,
                                                   TouchEventType::CANCELED}));

    events.clear();
    tap(Vec2(300 + 61, 250));  // just beside it
    EXPECT_TRUE(events.empty());
}

TEST_F(UiTest, ButtonDrawsThePictureOfItsState) {
    ASSERT_NE(loadShown("panel_button.csb"), nullptr);
    auto* button = dynamic_cast<ui::Button*>(findByTags({5, 7}));
    ASSERT_NE(button, nullptr);
    // A frame must run before the first check, since nothing of the new tree is drawn until then.
    // Checking both pictures proves that one replaces the other instead of being drawn over it.
    step(1);
    EXPECT_TRUE(drewLabel("pics/btn_120x60.png"));
    EXPECT_FALSE(drewLabel("pics/btnp_120x60.png"));

    touchDown(worldCentre(button));
    step(1);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_TRUE(drewLabel("pics/btnp_120x60.png"));
    EXPECT_FALSE(drewLabel("pics/btn_120x60.png"));
    touchUp(worldCentre(button));
    step(1);
    EXPECT_TRUE(drewLabel("pics/btn_120x60.png"));

    button->setEnabled(false);
    step(1);
    EXPECT_TRUE(drewLabel("pics/btnd_120x60.png"));
    // Recording starts only now, so the press and release above are not in events and an empty
    // vector speaks for the disabled button alone.
    record(button);
    tap(worldCentre(button));
    EXPECT_TRUE(events.empty()) << "a disabled button takes no touch";

    // Reloading the normal picture changes what is drawn and the size.
    button->setEnabled(true);
    // The size follows the new normal picture: the button goes from 120 x 60 to 200 x 100 without
    // a call to set it.
    button->loadTextureNormal("pics/big_200x100.png");
    step(1);
    EXPECT_TRUE(drewLabel("pics/big_200x100.png"));
    EXPECT_EQ(button->getContentSize(), Size(200, 100));
}

TEST_F(UiTest, TopWidgetSwallowsUnlessToldNotTo) {
    Node* root = Node::create();
    ui::Button* below = ui::Button::create("pics/a_100x100.png");
    ui::Button* above = ui::Button::create("pics/b_100x100.png");
    // Both are 100 wide, so this one spans x 150 to 250 and the other 170 to 270. They share 170
    // to 250. The one added later lies on top.
    below->setPosition(200, 200);
    above->setPosition(220, 200);
    root->addChild(below);
    root->addChild(above);
    show(root);
    // The counters run through the whole test without a reset. Only BEGAN adds to them, so a tap
    // counts once for a widget although it reports several phases.
    int belowCount = 0, aboveCount = 0;
    below->addTouchEventListener([&](Ref*, TouchEventType t) { belowCount += t == TouchEventType::BEGAN; });
    above->addTouchEventListener([&](Ref*, TouchEventType t) { aboveCount += t == TouchEventType::BEGAN; });

    tap(Vec2(210, 200));  // where both overlap
    EXPECT_EQ(aboveCount, 1);
    EXPECT_EQ(belowCount, 0);

    // Without swallowing, the upper button still gets its touch and the lower one now gets it as
    // well, so both counters rise by one.
    above->setSwallowTouches(false);
    tap(Vec2(210, 200));
    EXPECT_EQ(aboveCount, 2);
    EXPECT_EQ(belowCount, 1);

    tap(Vec2(160, 200));  // only the one below is there
    EXPECT_EQ(aboveCount, 2);
    EXPECT_EQ(belowCount, 2);
}

TEST_F(UiTest, HitTestHonoursScaleRotationAndAnchor) {
    // Worked ranges for the cases: the plain widget covers x 250 to 350 and y 175 to 225. Scale 2
    // widens x to 200 to 400. Rotation by 90 swaps the sides, giving x 275 to 325 and y 150 to
    // 250, and with scale 2 x 250 to 350 and y 100 to 300. With the anchor at (0, 0) the widget
    // starts at its position and covers x 300 to 400 and y 200 to 250.
    struct Case {
        const char* what;
        float rotation, scale;
        Vec2 anchor, point;
        bool inside;
    };
    // A 100 x 50 widget at (300, 200).
    const Case cases[] = {
        {"plain, inside near the right edge", 0, 1, {0.5f, 0.5f}, {348, 200}, true},
        {"plain, beyond the right edge", 0, 1, {0.5f, 0.5f}, {352, 200}, false},
        {"plain, beyond the top edge", 0, 1, {0.5f, 0.5f}, {300, 227}, false},
        {"scaled 2, now wide enough", 0, 2, {0.5f, 0.5f}, {390, 200}, true},
        {"scaled 2, still too far", 0, 2, {0.5f, 0.5f}, {410, 200}, false},
        {"rotated 90, long side now vertical", 90, 1, {0.5f, 0.5f}, {300, 245}, true},
        {"rotated 90, short side now horizontal", 90, 1, {0.5f, 0.5f}, {330, 200}, false},
        {"rotated 90 and scaled 2", 90, 2, {0.5f, 0.5f}, {300, 290}, true},
        {"rotated 90 and scaled 2, beside", 90, 2, {0.5f, 0.5f}, {355, 200}, false},
        {"anchor at the corner, inside", 0, 1, {0, 0}, {395, 245}, true},
        {"anchor at the corner, below", 0, 1, {0, 0}, {350, 195}, false},
    };
    for (const Case& c : cases) {
        // The widget has no parent and is never shown, so its own transform is the whole transform
        // and the points can be given directly in world coordinates.
        ui::Widget* w = ui::Widget::create();
        w->setContentSize(Size(100, 50));
        w->setAnchorPoint(c.anchor);
        w->setPosition(300, 200);
        w->setRotation(c.rotation);
        w->setScale(c.scale);
        EXPECT_EQ(w->hitTest(c.point), c.inside) << c.what;
    }
}

TEST_F(UiTest, OnlyVisibleEnabledTouchEnabledWidgetsClaimTouches) {
    struct Case {
        const char* what;
        // The first four are the conditions for taking a touch. After the case with all of them
        // on, each case switches off a single one, so a failure points at the condition that was
        // ignored.
        bool parentVisible, visible, enabled, touchEnabled, claims;
    };
    const Case cases[] = {
        {"all on", true, true, true, true, true},           {"hidden parent", false, true, true, true, false},
        {"hidden itself", true, false, true, true, false},  {"disabled", true, true, false, true, false},
        {"touch disabled", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        ui::Widget* w = ui::Widget::create();
        w->setContentSize(Size(100, 100));
        w->setPosition(500, 300);
        w->setTouchEnabled(true);
        parent->addChild(w);
        show(parent);
        // The flags are set after the tree is shown, so they have to take effect on a widget that
        // is already on screen, not just when it enters.
        parent->setVisible(c.parentVisible);
        w->setVisible(c.visible);
        w->setEnabled(c.enabled);
        w->setTouchEnabled(c.touchEnabled);
        // Widgets from earlier cases report into the same vector and sit at the same place. The
        // cases that expect silence therefore also rely on the previous tree no longer getting the
        // tap.
        events.clear();
        record(w);
        tap(Vec2(500, 300));
        EXPECT_EQ(!events.empty(), c.claims) << c.what;
    }
}

TEST_F(UiTest, TouchesArriveWhileTheFrameLoopIsStopped) {
    ASSERT_NE(loadShown("panel_button.csb"), nullptr);
    auto* button = dynamic_cast<ui::Button*>(findByTags({5, 7}));
    ASSERT_NE(button, nullptr);
    record(button);
    Director::getInstance()->stopAnimation();
    // Steps run with the animation stopped before the tap, so the touch can't profit from a frame
    // that was already under way. Delivery must not depend on the frame loop.
    step(3);
    tap(worldCentre(button));
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::ENDED}));
}

TEST_F(UiTest, HandlerMayRemoveItsOwnWidget) {
    Node* root = Node::create();
    ui::Button* b = ui::Button::create("pics/a_100x100.png");
    b->setPosition(300, 300);
    root->addChild(b);
    show(root);
    int calls = 0;
    // The handler drops the parent's reference to the button while the button is still dispatching
    // to it, so the dispatch has to keep the widget alive until the handler returns.
    b->addTouchEventListener([&](Ref* sender, TouchEventType t) {
        ++calls;
        if (t == TouchEventType::BEGAN) static_cast<Node*>(sender)->removeFromParent();
    });
    tap(Vec2(300, 300));
    step(1);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // The bounds leave open whether the removed button still hears the end of the first tap: one
    // call if not, two if so.
    EXPECT_GE(calls, 1);
    tap(Vec2(300, 300));  // gone: nothing more arrives
    EXPECT_LE(calls, 2);
}

TEST_F(UiTest, CloneCopiesChildrenPropertiesAndListeners) {
    ui::Button* model = ui::Button::create("pics/a_100x100.png", "pics/ap_100x100.png");
    RefPtr<ui::Button> keepModel(model);  // outlives the frames run below
    model->setTag(1012);
    model->setPosition(50, 60);
    model->setScale(1.5f);
    model->setTitleText("Go");
    Sprite* arrow = Sprite::create("pics/arrow_20x20.png");
    arrow->setTag(10);
    arrow->setPosition(5, 6);
    // The z order is given to addChild, not set on the sprite, so the clone has to carry it over
    // when it adds the copied child to its new parent.
    model->addChild(arrow, 3);
    ui::Text* label = ui::Text::create("locked", "fonts/DejaVuSans-Bold.ttf", 20);
    label->setTag(2001);
    Node* group = Node::create();
    group->setTag(3);
    // The label sits one level below a plain node, so finding its copy later proves that cloning
    // descends through nodes that aren't widgets.
    group->addChild(label);
    model->addChild(group);
    int clicks = 0;
    model->addClickEventListener([&](Ref*) { ++clicks; });

    auto* copy = dynamic_cast<ui::Button*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, model);
    EXPECT_EQ(copy->getTag(), 1012);
    EXPECT_TRUE(copy->getPosition().equals(Vec2(50, 60)));
    EXPECT_FLOAT_EQ(copy->getScale(), 1.5f);
    EXPECT_EQ(copy->getTitleText(), "Go");
    EXPECT_EQ(copy->getNormalFile(), "pics/a_100x100.png");
    EXPECT_EQ(copy->getContentSize(), Size(100, 100));
    // The arrow and the group. The title set above must not show up as a third child, and cloning
    // must not add one for it.
    ASSERT_EQ(copy->getChildrenCount(), 2u);
    auto* arrowCopy = dynamic_cast<Sprite*>(copy->getChildByTag(10));
    ASSERT_NE(arrowCopy, nullptr);
    EXPECT_NE(arrowCopy, arrow);
    EXPECT_EQ(arrowCopy->getLocalZOrder(), 3);
    EXPECT_EQ(arrowCopy->getSourceName(), "pics/arrow_20x20.png");
    auto* labelCopy = dynamic_cast<ui::Text*>(copy->findDescendantByTag(2001));
    ASSERT_NE(labelCopy, nullptr);
    EXPECT_EQ(labelCopy->getString(), "locked");
    EXPECT_EQ(labelCopy->getContentSize(), label->getContentSize());

    // The copy is independent of its model.
    model->setTitleText("Stop");
    label->setString("open");
    EXPECT_EQ(copy->getTitleText(), "Go");
    EXPECT_EQ(labelCopy->getString(), "locked");

    // And it is a working button with the model's listener.
    Node* root = Node::create();
    // Only the copy is put on screen; the model never enters the scene. A click counted below can
    // therefore come only from the listener that was copied.
    copy->setPosition(400, 300);
    root->addChild(copy);
    show(root);
    tap(Vec2(400, 300));
    EXPECT_EQ(clicks, 1);

    // Any node tree clones too.
    Node* plain = ui::cloneNode(group);
    EXPECT_EQ(plain->getTag(), 3);
    EXPECT_NE(plain->findDescendantByTag(2001), nullptr);
}

TEST_F(UiTest, TextSizesFollowTheString) {
    ui::Text* t = ui::Text::create("Hi", "fonts/DejaVuSans-Bold.ttf", 20);
    // Kept by value before the string changes, as the baseline for the width and height
    // comparisons that follow.
    Size two = t->getContentSize();
    EXPECT_GT(two.width, 0);
    EXPECT_GT(two.height, 0);
    t->setString("Hello there");
    EXPECT_GT(t->getContentSize().width, two.width);
    t->setFontSize(40);
    EXPECT_GT(t->getContentSize().height, two.height);
    // An empty string leaves no height either: the size is zero both ways, not one empty line
    // high.
    t->setString("");
    EXPECT_EQ(t->getContentSize(), Size(0, 0));

    t->setString("Score");
    Node* root = Node::create();
    root->addChild(t);
    // Text is drawn under a label made of "text:" and the string, which is how the renderer's
    // records can be searched for it.
    show(root);
    step(1);
    EXPECT_TRUE(drewLabel("text:Score"));
}

TEST_F(UiTest, BitmapFontLaysOutGlyphsFromTheFntFile) {
    ui::TextBMFont* t = ui::TextBMFont::create("05", "digits.fnt");
    // Advances 22 + 20; one line of 40.
    EXPECT_EQ(t->getContentSize(), Size(42, 40));
    // The first line is 22 + 10 + 22 = 54, with the space advancing 10, and the second only 20.
    // The width is that of the widest line, the height two lines of 40.
    t->setString("0 0\n5");
    EXPECT_EQ(t->getContentSize(), Size(54, 80));

    Node* root = Node::create();
    root->addChild(t);
    // With the anchor at the corner and no position set, the text starts at the world origin, so
    // the quad positions below equal the glyph offsets inside the text.
    t->setAnchorPoint(Vec2(0, 0));
    t->setString("50");
    show(root);
    step(1);
    std::vector<DrawRecord> quads = renderer()->findByLabel("text:50");
    ASSERT_EQ(quads.size(), 2u);
    // "5": x from 0, 18 wide, its top 4 below the line's top at 40.
    EXPECT_TRUE(quads[0].quad.v[0].position.equals(Vec2(0, 6)));
    // Vertex 0 is the bottom left corner and vertex 3 the top right. The top is 40 - 4 = 36, and a
    // glyph 30 high puts the bottom at 6.
    EXPECT_TRUE(quads[0].quad.v[3].position.equals(Vec2(18, 36)));
    // Its picture is the rectangle at (20, 0) of the 128 x 64 page.
    EXPECT_NEAR(quads[0].quad.v[0].uv.x, 20.0f / 128, 1e-6);
    // Texture v grows downwards: the top of the glyph is row 0 of the page and its bottom is row
    // 30, the opposite direction to the y of the positions.
    EXPECT_NEAR(quads[0].quad.v[3].uv.y, 0.0f, 1e-6);
    EXPECT_NEAR(quads[0].quad.v[0].uv.y, 30.0f / 64, 1e-6);
    // "0" follows after the advance of 20, with its x offset of 1.
    EXPECT_TRUE(quads[1].quad.v[0].position.equals(Vec2(21, 6)));

    // The font has no such glyph. The log names the missing character by its code point in hex, 37
    // for the digit 7.
    t->setString("7");
    EXPECT_TRUE(logContains("no glyph U+0037"));
}

TEST_F(UiTest, BitmapFontFaultsAreLoggedNotFatal) {
    const std::string dir = writablePath();
    struct Case {
        const char* what;
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"no common line", "page id=0 file=\"x_8x8.png\"\nchar id=48 x=0 y=0 width=1 height=1\n",
         "no \"common\" line"},
        {"bad number", "common lineHeight=abc\n", "bad \"common\" line"},
        {"two pages", "common lineHeight=10 pages=2\n", "one page"},
        {"negative width",
         "common lineHeight=10\npage id=0 file=\"x_8x8.png\"\nchar id=1 x=0 y=0 width=-3 height=2\n",
         "bad \"char\" line"},
    };
    for (const Case& c : cases) {
        // The same path is overwritten in each case, so a font file must be read anew on creation.
        // A result remembered by path would hide the fault of the later cases.
        std::string path = dir + "bad.fnt";
        std::string text = c.text;
        ASSERT_TRUE(
            FileUtils::getInstance()->writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), path));
        ui::TextBMFont* t = ui::TextBMFont::create("00", path);
        // Three of the files give text that could be partly read, such as a usable line height,
        // yet the size stays zero: a faulty file gives no half-loaded font.
        EXPECT_EQ(t->getContentSize(), Size(0, 0)) << c.what;
        EXPECT_TRUE(logContains(c.logged)) << c.what;
    }
}

TEST_F(UiTest, EdgePinsPlaceAndStretchAgainstTheParent) {
    struct Case {
        const char* what;
        ui::EdgePins pins;
        Vec2 position;
        Size size;
    };
    // The arguments go left, right, top, bottom. A value of -1 leaves that edge unpinned, while 0
    // is a real margin, as the full stretch further down uses it.
    auto pins = [](float l, float r, float t, float b) {
        ui::EdgePins p;
        p.left = l;
        p.right = r;
        p.top = t;
        p.bottom = b;
        return p;
    };
    // Stretching takes the width from both margins: 1000 - 10 - 30 = 960. The centre lands at 10 +
    // 480 = 490. Nothing is pinned vertically, so y and the height stay as they were.
    ui::EdgePins stretch = pins(10, 30, -1, -1);
    stretch.stretchWidth = true;
    ui::EdgePins percent;
    // Percentages are fractions of the parent's size: 0.25 of 1000 gives x = 250 and 0.75 of 500
    // gives y = 375.
    percent.centreX = percent.centreY = true;
    percent.percentX = 0.25f;
    percent.percentY = 0.75f;
    // A 100 x 40 widget with the centre anchor in a 1000 x 500 parent.
    const Case cases[] = {
        {"left and bottom", pins(20, -1, -1, 30), {70, 50}, {100, 40}},
        {"right and top", pins(-1, 10, 5, -1), {940, 475}, {100, 40}},
        {"stretched between margins", stretch, {490, 0}, {960, 40}},
        {"by percent", percent, {250, 375}, {100, 40}},
    };
    // The expected positions are those of the centre anchor, so half the widget's size comes on
    // top of the margin. Left 20 gives 20 + 50 = 70 and bottom 30 gives 30 + 20 = 50; right 10
    // gives 1000 - 10 - 50 = 940 and top 5 gives 500 - 5 - 20 = 475.
    for (const Case& c : cases) {
        Node* parent = Node::create();
        parent->setContentSize(Size(1000, 500));
        ui::Widget* w = ui::Widget::create();
        w->setContentSize(Size(100, 40));
        w->setEdgePins(c.pins);
        parent->addChild(w);
        ui::doLayout(parent);
        EXPECT_TRUE(w->getPosition().equals(c.position, 1e-3f))
            << c.what << ": " << w->getPositionX() << ", " << w->getPositionY();
        EXPECT_EQ(w->getContentSize(), c.size) << c.what;
    }
    // Pinning works through plain nodes and uses the parent's size as laid out.
    Node* root = Node::create();
    root->setContentSize(Size(800, 600));
    ui::Widget* outer = ui::Widget::create();
    outer->setAnchorPoint(Vec2(0, 0));
    ui::EdgePins full = pins(0, 0, 0, 0);
    full.stretchWidth = full.stretchHeight = true;
    outer->setEdgePins(full);
    ui::Widget* inner = ui::Widget::create();
    inner->setContentSize(Size(50, 50));
    inner->setEdgePins(pins(-1, 0, 0, -1));
    outer->addChild(inner);
    root->addChild(outer);
    // One call on the root lays out both levels, and the order matters: outer must have grown to
    // 800 x 600 before inner is placed against its top right corner, at 800 - 25 = 775 and 600 -
    // 25 = 575.
    ui::doLayout(root);
    EXPECT_EQ(outer->getContentSize(), Size(800, 600));
    EXPECT_TRUE(inner->getPosition().equals(Vec2(775, 575)));
}

TEST_F(UiTest, ListViewLaysOutItemsAndScrollsToPercentOverTime) {
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(300, 80));
    list->setPosition(100, 100);
    for (int i = 0; i < 16; ++i) {
        ui::ImageView* item = ui::ImageView::create("pics/flag_100x70.png");
        item->setTag(1000 + i);
        // Set by hand so that the image can take the taps further down.
        item->setTouchEnabled(true);
        list->pushBackCustomItem(item);
    }
    Node* root = Node::create();
    root->addChild(list);
    show(root);
    ASSERT_EQ(list->getItems().size(), 16u);
    // 16 items of 100 without a margin. Item 3 is centred at 3 * 100 + 50 = 350 and at half the
    // list's height of 80.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getContentSize().width, 1600);
    EXPECT_TRUE(list->getItems()[3]->getPosition().equals(Vec2(350, 40)));

    // A item scrolled out of view takes no touch even where it would be drawn.
    int touched = -1;
    for (ui::Widget* item : list->getItems())
        item->addTouchEventListener(
            [&touched](Ref* s, TouchEventType) { touched = static_cast<Node*>(s)->getTag(); });
    tap(worldCentre(list->getItems()[4]));  // x = 550, outside the 300-wide view
    EXPECT_EQ(touched, -1);

    // The inner container is 1600 wide in a view of 300, leaving 1300 to scroll, so 50 percent
    // puts it at x = -650. The last argument turns on easing; with even speed the value after half
    // the time would be exactly 25.
    list->scrollToPercentHorizontal(50, 0.5f, true);
    run(0.25f);
    float halfway = list->getScrolledPercentHorizontal();
    EXPECT_GT(halfway, 25) << "eased out: more than half the way at half the time";
    EXPECT_LT(halfway, 50);
    // Together with the first 0.25 this passes the duration of 0.5, so the scroll has ended and
    // must rest on its target instead of running past it.
    run(0.3f);
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), 50, 1e-3);
    EXPECT_NEAR(list->getInnerContainer()->getPositionX(), -650, 1e-3);
    // The item's centre is now at 100 + 750 - 650 = 200, inside the view, which spans x 100 to
    // 400.
    tap(worldCentre(list->getItems()[7]));  // now in view
    EXPECT_EQ(touched, 1007);

    // Without easing the way from 50 to 100 is even, so half the time gives 75. At half the time
    // scale the next 0.5 seconds count as 0.25 and add 12.5.
    list->scrollToPercentHorizontal(100, 1.0f, false);
    run(0.5f);
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), 75, 1.0);
    Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    run(0.5f);
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), 87.5, 1.0) << "scrolling follows scaled time";
    // The scheduler is reached through the shared Director, so a changed time scale would slow
    // down whatever runs after this.
    Director::getInstance()->getScheduler()->setTimeScale(1);

    // The timed scroll has only covered 0.75 of its second at this point. The jump takes effect at
    // once, without a frame: 20 percent of 1300 is 260.
    list->jumpToPercentHorizontal(20);
    EXPECT_NEAR(list->getInnerContainer()->getPositionX(), -260, 1e-3);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
    // An empty list has nothing to scroll, so the percentage must come out as 0 and not from a
    // division by an empty range.
    EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 0);
}

// An item that leaves may put another in the list (a screen refilling it as the old entries go):
// the removal goes over the items it started with and keeps the new ones.
TEST_F(UiTest, ListViewItemsMayRefillTheListAsTheyLeave) {
    // An item that adds one plain widget to the list when it leaves the scene, which changes the
    // list's items in the middle of their removal.
    struct Refiller : ui::Widget {
        ui::ListView* list = nullptr;  // not owned
        void onExit() override {
            ui::Widget::onExit();
            // The pointer is cleared before the push, so an item refills the list once at most,
            // even if it leaves again. The replacement is a plain widget and brings in no further
            // ones.
            if (ui::ListView* l = std::exchange(list, nullptr)) l->pushBackCustomItem(ui::Widget::create());
        }
    };
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(300, 80));
    for (int i = 0; i < 8; ++i) {
        // Created with new, so the usual init and autorelease are done by hand. The list's own
        // reference keeps the item alive once the pool drains.
        auto* item = new Refiller();
        item->init();
        item->autorelease();
        // The tag marks the old items. The replacements never get one, which is how the loop after
        // the removal tells them apart.
        item->setTag(100 + i);
        item->list = list;
        list->pushBackCustomItem(item);
    }
    Node* root = Node::create();
    root->addChild(list);
    // The list has to be on screen, because onExit runs for nodes that leave a running scene.
    show(root);
    list->removeAllItems();
    ASSERT_EQ(list->getItems().size(), 8u);
    for (ui::Widget* item : list->getItems()) {
        EXPECT_EQ(item->getTag(), Node::INVALID_TAG) << "an old item is still listed";
        // The item array and the container's children are two records of the same items. Checking
        // both, along with the count below, catches an item that is dropped from one and left in
        // the other.
        EXPECT_EQ(item->getParent(), list->getInnerContainer());
    }
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 8u);
}

TEST_F(UiTest, ListViewClonesItsItems) {
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(200, 50));
    list->setItemsMargin(5);
    for (int i = 0; i < 3; ++i) {
        ui::ImageView* item = ui::ImageView::create("pics/flag_100x70.png");
        item->setTag(i);
        list->pushBackCustomItem(item);
    }
    auto* copy = dynamic_cast<ui::ListView*>(list->clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getItems().size(), 3u);
    EXPECT_NE(copy->getItems()[0], list->getItems()[0]);
    EXPECT_EQ(copy->getItems()[2]->getTag(), 2);
    // A copied item must hang in the copy's own container; one left under the original's would be
    // laid out and scrolled with the wrong list.
    EXPECT_EQ(copy->getItems()[2]->getParent(), copy->getInnerContainer());
    // The margin goes between items only: 3 * 100 + 2 * 5 = 310. The copy must therefore have
    // taken over the margin as well as the items.
    EXPECT_FLOAT_EQ(copy->getInnerContainer()->getContentSize().width, 310);
    // A new list comes with its inner container, so cloning has to fill that one instead of
    // copying the original's container as an ordinary child.
    EXPECT_EQ(copy->getChildrenCount(), 1u) << "only the inner container, not a second one";
}

TEST_F(UiTest, PanelDrawsItsColourAndPicture) {
    ui::Panel* p = ui::Panel::create();
    p->setContentSize(Size(200, 100));
    p->setPosition(10, 20);
    p->setBackGroundColorType(ui::Panel::BackGroundColorType::SOLID);
    p->setBackGroundColor(Color3B(0, 0, 255));
    p->setBackGroundColorOpacity(128);
    p->setBackGroundImage("pics/frame_50x50.png");
    show(p);
    step(1);
    // The position checks run only for a matching record, so this flag makes the test fail when
    // the fill was not drawn at all.
    bool solid = false;
    // The fill is recognised by having no texture and by its colour, with the opacity of 128 as
    // alpha. Its quad starts at the panel's position and ends at (10 + 200, 20 + 100).
    for (const DrawRecord& r : renderer()->getLastFrame())
        if (!r.texture && r.quad.v[0].color == Color4B(0, 0, 255, 128)) {
            solid = true;
            EXPECT_TRUE(r.quad.v[0].position.equals(Vec2(10, 20)));
            EXPECT_TRUE(r.quad.v[3].position.equals(Vec2(210, 120)));
        }
    EXPECT_TRUE(solid);
    std::vector<DrawRecord> pic = renderer()->findByLabel("pics/frame_50x50.png");
    ASSERT_EQ(pic.size(), 1u);
    // The picture itself is 50 x 50, so a top right corner at (210, 120) can't come from its
    // natural size.
    EXPECT_TRUE(pic[0].quad.v[3].position.equals(Vec2(210, 120))) << "stretched to the panel";
}

}  // namespace
