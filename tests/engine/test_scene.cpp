// The scene graph, the scheduler and the director's frame loop.
#include <functional>
#include <string>
#include <vector>

#include "support/Headless.h"

using namespace eng;

namespace {

// Builds small node trees by hand, pushes them through simulated frames and checks what came out:
// child order, draw records, transforms, fired callbacks or the sequence of lifecycle calls. One
// fixture serves three groups of tests under alias names, so they share its helpers and its
// journal. The probes append a line to that journal from their overrides, and a test compares the
// whole list to prove order as well as occurrence. Scene changes are only requests until a frame
// is stepped, so the tests step before they look at the running scene or the last drawn frame.
// Timers and actions advance by the stepped time, by default a sixtieth of a second a frame, which
// is where the expected counts and positions come from.
class SceneGraph : public bbtest::Headless {
  protected:
    // A scene on screen (after the frame that applies it).
    Scene* runScene() {
        // The scene is only handed over here; the step puts it on. Without that step the scene
        // would not be running, and children added by the tests would neither enter nor tick.
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        step();
        return scene;
    }
    // Probes write here; it outlives the test body, since teardown still ends their scenes.
    std::vector<std::string> m_journal;
};
using SceneScheduler = SceneGraph;
using SceneDirector = SceneGraph;

// Writes every lifecycle call into a shared journal.
class Probe : public Node {
  public:
    // The journal is borrowed and must outlive the node. It is set before the node is returned,
    // because the lifecycle overrides use the pointer without a null check.
    static Probe* create(const std::string& name, std::vector<std::string>* journal) {
        auto* p = new Probe();
        p->setName(name);
        p->m_journal = journal;
        p->autorelease();
        return p;
    }
    // The base call comes first and takes the children in, so a child's line lands before its
    // parent's. The same order holds for the transition callback below.
    void onEnter() override {
        Node::onEnter();
        m_journal->push_back("enter " + getName());
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        m_journal->push_back("entered " + getName());
    }
    // Here the line is written before the base call passes the exit on, so a parent is recorded
    // ahead of its children. Swapping the two statements would reverse the expected lists. The
    // cleanup override follows the same order.
    void onExit() override {
        m_journal->push_back("exit " + getName());
        Node::onExit();
    }
    void cleanup() override {
        m_journal->push_back("cleanup " + getName());
        Node::cleanup();
    }
    // Keeps the step as the scheduler hands it over, after time scaling, so that a test can
    // compare it with the frame time.
    void update(float dt) override {
        m_journal->push_back("update " + getName());
        m_lastDt = dt;
    }
    float m_lastDt = 0;

  private:
    std::vector<std::string>* m_journal = nullptr;
};

// The scene counterpart of Probe: it records on the same side of the base calls, so a scene's
// enter line follows those of its children and its exit line precedes theirs.
class ProbeScene : public Scene {
  public:
    // A plain new does not run init, so it is called here by hand. The journal is still null at
    // that point, so init must not reach an override that writes to it.
    static ProbeScene* create(const std::string& name, std::vector<std::string>* journal) {
        auto* s = new ProbeScene();
        s->init();
        s->setName(name);
        s->m_journal = journal;
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        m_journal->push_back("enter " + getName());
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        m_journal->push_back("entered " + getName());
    }
    void onExit() override {
        m_journal->push_back("exit " + getName());
        Scene::onExit();
    }
    void cleanup() override {
        m_journal->push_back("cleanup " + getName());
        Scene::cleanup();
    }

  private:
    std::vector<std::string>* m_journal = nullptr;
};

// Returns a borrowed pointer; the node lives on through its parent. Mind the order of arguments:
// this helper takes the tag before z, while addChild takes z before the tag.
Node* tagged(Node* parent, int tag, int z = 0) {
    Node* n = Node::create();
    parent->addChild(n, z, tag);
    return n;
}

// Reads the child list as it stands, with no frame stepped first. The z-order test therefore
// relies on the list being in order right after each add or change of z.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->getChildren()) out.push_back(c->getName());
    return out;
}

// Makes an opaque white image of four bytes a pixel, 64 bytes for the default 4 by 4. The cache
// name is formed from the width alone, so callers that want different textures must pass different
// widths. The fade test uses those widths to tell which scene was drawn.
Texture* whiteTexture(int w = 4, int h = 4) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
    Image image;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(image.initWithRawData(px.data(), w, h));
    return Director::getInstance()->getTextureCache()->addImage(image, "white" + std::to_string(w));
}

}  // namespace

// --- the tree --------------------------------------------------------------------------------

TEST_F(SceneGraph, FindDescendantByTagPrefersShallowerNodes) {
    // A layout whose buttons 10 and 12 get an arrow tagged 10 and a check mark tagged 12; a deep
    // node tagged 10 comes first depth-first, the button first breadth-first.
    Node* root = Node::create();
    Node* panel = tagged(root, 100);
    Node* holder = tagged(panel, 101);
    // Three levels below root, while button10 is only two below it. A depth-first walk would go
    // through panel and holder and meet this node first.
    Node* deep = tagged(holder, 10);
    Node* bar = tagged(root, 200);
    Node* button10 = tagged(bar, 10);
    Node* arrow = tagged(button10, 10);
    Node* button12 = tagged(bar, 12);
    Node* mark = tagged(button12, 12);

    EXPECT_EQ(root->findDescendantByTag(10), button10);
    EXPECT_EQ(root->findDescendantByTag(12), button12);
    EXPECT_EQ(button10->findDescendantByTag(10), arrow);  // the search starts below the node
    EXPECT_EQ(button12->findDescendantByTag(12), mark);
    EXPECT_EQ(holder->findDescendantByTag(10), deep);
    EXPECT_EQ(root->getChildByTag(10), nullptr);  // direct children only
    EXPECT_EQ(root->getChildByTag(200), bar);
    EXPECT_EQ(root->findDescendantByTag(999), nullptr);
}

// With equal depths the child list decides, so the search result has to change when a new z
// reorders the parents, even though no node moved to another parent.
TEST_F(SceneGraph, FindDescendantByTagOrdersEqualDepthsByChildOrder) {
    Node* root = Node::create();
    Node* first = tagged(root, 1, 5);
    Node* second = tagged(root, 2, -5);  // drawn first, so searched first
    Node* underFirst = tagged(first, 7);
    Node* underSecond = tagged(second, 7);
    EXPECT_EQ(root->findDescendantByTag(7), underSecond);
    // second goes from -5 to 10 and so passes first, which stays at 5. The nodes tagged 7 keep
    // their places under their own parents, yet the search now meets the one under first.
    second->setLocalZOrder(10);
    EXPECT_EQ(root->findDescendantByTag(7), underFirst);
    Node* named = Node::create();
    named->setName("needle");
    underFirst->addChild(named);
    // The search by name also goes down the levels: the needle is two below root, so the lookup
    // among direct children on the next line finds nothing.
    EXPECT_EQ(root->findDescendantByName("needle"), named);
    EXPECT_EQ(root->getChildByName("needle"), nullptr);
}

TEST_F(SceneGraph, ZOrderKeepsOrderOfArrivalAmongEquals) {
    Node* root = Node::create();
    const struct {
        const char* name;
        int z;
    } adds[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", 0}, {"f", -1}};
    for (const auto& a : adds) {
        Node* n = Node::create();
        n->setName(a.name);
        root->addChild(n, a.z);
    }
    // The groups are b and f at -1, then a, c and e at 0, then d at 1; inside each group the order
    // of the adds is kept.
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"b", "f", "a", "c", "e", "d"}));
    // Setting the same z changes nothing; a new z makes the node the newest of its equals.
    root->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"b", "f", "a", "c", "e", "d"}));
    root->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"b", "f", "c", "e", "d", "a"}));
    // d was added before f but now stands behind it, because a changed z counts as a fresh
    // arrival. Sorting by z and the original order of adding would give b, d, f.
    root->getChildByName("d")->setLocalZOrder(-1);
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"b", "f", "d", "c", "e", "a"}));
}

TEST_F(SceneGraph, VisitDrawsNegativeChildrenFirstThenSelfThenTheRest) {
    Scene* scene = runScene();
    Texture* tex = whiteTexture();
    Sprite* parent = Sprite::createWithTexture(tex);
    scene->addChild(parent);
    const struct {
        const char* name;
        int z;
    } adds[] = {{"front", 2}, {"back", -2}, {"mid1", 0}, {"mid2", 0}, {"behind", -1}};
    for (const auto& a : adds) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setName(a.name);
        parent->addChild(s, a.z);
    }
    // Visit orders are handed out while a frame is drawn, so they can be compared only after this
    // step.
    step();
    auto order = [&](const char* name) { return parent->getChildByName(name)->getVisitOrder(); };
    EXPECT_LT(order("back"), order("behind"));
    EXPECT_LT(order("behind"), parent->getVisitOrder());
    EXPECT_LT(parent->getVisitOrder(), order("mid1"));
    EXPECT_LT(order("mid1"), order("mid2"));
    EXPECT_LT(order("mid2"), order("front"));
    // One record for the parent and one for each of its five children; the scene adds none of its
    // own.
    EXPECT_EQ(renderer()->getLastFrame().size(), 6u);

    // An invisible node is drawn with none of its subtree.
    parent->setVisible(false);
    step();
    EXPECT_TRUE(renderer()->getLastFrame().empty());
}

TEST_F(SceneGraph, AddChildRefusesSecondParentsAndCycles) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    // a has no parent yet, so a check for a second parent would let this through. Only looking
    // upwards from c, through b to a, shows that a would end up below itself.
    c->addChild(a);  // a cycle
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_TRUE(logContains("below itself"));
    Node* d = Node::create();
    d->addChild(c);  // c already has a parent
    // A refused add leaves both sides as they were: c stays under b and d stays empty.
    EXPECT_EQ(c->getParent(), b);
    EXPECT_EQ(d->getChildrenCount(), 0u);
}

TEST_F(SceneGraph, RemovalWithoutCleanupKeepsActionsAndSchedules) {
    Scene* scene = runScene();
    Node* holder = Node::create();
    scene->addChild(holder);
    Node* mover = Node::create();
    holder->addChild(mover);
    // 60 units a second is one unit a frame, so the six frames below should move it by about six.
    mover->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(60, 0))));
    int fired = 0;
    // An interval of 0 fires once a frame, which makes fired a count of the frames in which the
    // node was running.
    mover->schedule([&](float) { ++fired; }, 0, "tick");
    step(6);
    ASSERT_EQ(fired, 6);
    const float x0 = mover->getPositionX();
    EXPECT_GT(x0, 0);

    // Moved from one parent to another without cleanup, as the match does with its controls.
    RefPtr<Node> keep(mover);
    // The parent drops its reference with the removal, so keep has to be taken first to carry the
    // node over to its next parent. The false argument leaves the timer and the action in place,
    // only paused.
    mover->removeFromParentAndCleanup(false);
    EXPECT_FALSE(mover->isRunning());
    step(3);  // not running: paused
    EXPECT_EQ(fired, 6);
    EXPECT_FLOAT_EQ(mover->getPositionX(), x0);
    scene->addChild(mover);
    step(6);
    EXPECT_EQ(fired, 12);
    // Six more frames give about six more units. The margin of 5 leaves room for rounding but
    // would catch an action that failed to go on.
    EXPECT_GT(mover->getPositionX(), x0 + 5);
    // Entering again resumes the old action and does not add a second copy.
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1u);

    // With cleanup everything stops, also for the subtree.
    Node* child = Node::create();
    mover->addChild(child);
    child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    child->scheduleUpdate();
    mover->removeFromParent();
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(mover->isScheduled("tick"));
    // Putting the node back would wake anything that was merely paused. The unchanged counter and
    // the rotation of 0 show that cleanup removed the timers and actions for good.
    scene->addChild(mover);
    step(3);
    EXPECT_EQ(fired, 12);
    EXPECT_FLOAT_EQ(child->getRotation(), 0);
}

TEST_F(SceneGraph, EnterAndExitReachTheWholeSubtree) {
    std::vector<std::string>& journal = m_journal;
    Scene* scene = runScene();
    Probe* parent = Probe::create("p", &journal);
    Probe* child = Probe::create("c", &journal);
    parent->addChild(child);
    EXPECT_TRUE(journal.empty());  // not in a running tree yet
    scene->addChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter c", "enter p", "entered c", "entered p"}));
    EXPECT_TRUE(child->isRunning());

    journal.clear();
    Probe* late = Probe::create("late", &journal);
    // Only the newcomer gets the calls; c and p are already running and are not entered a second
    // time.
    child->addChild(late);  // joins a running parent
    EXPECT_EQ(journal, (std::vector<std::string>{"enter late", "entered late"}));

    journal.clear();
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit p", "exit c", "exit late"}));
    EXPECT_FALSE(late->isRunning());

    journal.clear();
    RefPtr<Node> keep(parent);
    scene->addChild(parent);
    parent->removeFromParent();
    // late sits under c, and c under p. Entering goes from the deepest node up, leaving goes from
    // the top down, and the whole subtree has exited before the first cleanup runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter late", "enter c", "enter p", "entered late",
                                                 "entered c", "entered p", "exit p", "exit c", "exit late",
                                                 "cleanup p", "cleanup c", "cleanup late"}));
}

TEST_F(SceneGraph, RemovingAllChildrenWhileOneRemovesASibling) {
    // A child whose onExit removes its sibling must not trip the loop over the children.
    struct Greedy : Node {
        Node* victim = nullptr;
        void onExit() override {
            Node::onExit();
            if (victim) victim->removeFromParent();
        }
    };
    Scene* scene = runScene();
    auto* greedy = new Greedy();
    greedy->autorelease();
    Node* victim = Node::create();
    greedy->victim = victim;
    // Added first at the same z, so it stands ahead of the victim in the list. Its onExit can then
    // take the victim away while the parent is still working through its children.
    scene->addChild(greedy);
    scene->addChild(victim);
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(victim->isRunning());
}

TEST_F(SceneGraph, TransformsFollowPositionAnchorClockwiseRotationAndScale) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* n = Node::create();
    n->setContentSize(Size(20, 10));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(10, 0);
    n->setRotation(90);  // clockwise: local +x points down
    parent->addChild(n);

    // The corner (0, 0) traced: it lies (-10, -5) from the anchor, a clockwise quarter turn makes
    // that (-5, 10), the position brings it to (5, 10), and the parent doubles it and adds 100,
    // giving (110, 120). Each row is checked in both directions, so the inverse is tested with the
    // same numbers.
    const struct {
        Vec2 local, world;
    } cases[] = {
        {{10, 5}, {120, 100}},   // the anchor sits on the position
        {{20, 5}, {120, 80}},    // right middle: 10 to the right, turned down, doubled
        {{10, 10}, {130, 100}},  // top middle: up turns right
        {{0, 0}, {110, 120}},
    };
    for (const auto& c : cases) {
        const Vec2 w = n->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.local.x << "," << c.local.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.local.x << "," << c.local.y;
        const Vec2 back = n->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
    // The box is in the parent's space, so the parent's scale of 2 and its offset of 100 do not
    // show in it.
    const Rect box = n->getBoundingBox();  // in the parent: 10 wide, 20 high around (10, 0)
    EXPECT_NEAR(box.getMinX(), 5, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 15, 1e-3);
    EXPECT_NEAR(box.getMinY(), -10, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 10, 1e-3);

    n->setScale(-1, 1);  // a mirror flips x about the anchor
    // The point is 10 to the right of the anchor. The mirror makes that 10 to the left, the
    // clockwise turn makes it 10 up, and the parent doubles the resulting (10, 10) to reach (120,
    // 120).
    const Vec2 w = n->convertToWorldSpace(Vec2(20, 5));
    EXPECT_NEAR(w.x, 120, 1e-3);
    EXPECT_NEAR(w.y, 120, 1e-3);
}

// A node keeps its transform between changes; after any change it must be what a node set up
// that way from the start gives.
TEST_F(SceneGraph, AKeptTransformFollowsEveryChange) {
    // The anchor is off the corner, and rotation and scale are not neutral, so that each change
    // below shows in the matrix. With the anchor at the corner, for instance, a new size would
    // alter nothing; here it moves the anchor point from (10, 5) to (4, 1).
    auto setUp = [](Node* n) {
        n->setContentSize(Size(20, 10));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(10, 5);
        n->setRotation(90);
        n->setScale(1.5f);
    };
    // One row for each setter that feeds the transform. A new setter of that kind needs a row
    // here, or a stale matrix after it would go unnoticed.
    const struct {
        const char* what;
        std::function<void(Node*)> change;
    } changes[] = {
        {"position", [](Node* n) { n->setPosition(3, -4); }},
        {"x", [](Node* n) { n->setPositionX(7); }},
        {"y", [](Node* n) { n->setPositionY(9); }},
        {"anchor", [](Node* n) { n->setAnchorPoint(Vec2(0, 1)); }},
        {"size", [](Node* n) { n->setContentSize(Size(8, 2)); }},
        {"rotation", [](Node* n) { n->setRotation(30); }},
        {"scale", [](Node* n) { n->setScale(2); }},
        {"scale x", [](Node* n) { n->setScaleX(-1); }},
        {"scale y", [](Node* n) { n->setScaleY(3); }},
        {"anchor ignored", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
    };
    // Compared exactly, without a tolerance: both nodes go through the same calls with the same
    // values, so their floats should agree to the last bit.
    auto same = [](const AffineTransform& x, const AffineTransform& y) {
        return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> kept(Node::create());
        setUp(kept.get());
        // This read makes the node work out and keep its matrix before the change. Without it
        // there would be no old value that a setter could forget to throw away.
        const AffineTransform before = kept->getNodeToParentTransform();
        c.change(kept.get());
        RefPtr<Node> fresh(Node::create());
        setUp(fresh.get());
        c.change(fresh.get());
        const AffineTransform after = kept->getNodeToParentTransform();
        // Guards the next check: if a change left the matrix as it was, a stale matrix would pass
        // for a fresh one.
        EXPECT_FALSE(same(after, before));
        EXPECT_TRUE(same(after, fresh->getNodeToParentTransform()));
    }
}

TEST_F(SceneGraph, LayersSitByTheirCornerAndZoomAboutTheirCentre) {
    // The goal replay scales the match layer to 1.5 and moves it by a quarter of the width: that
    // only fills the screen when the zoom is about the layer's centre.
    Layer* layer = Layer::create();
    const Size size = layer->getContentSize();
    // With a width of zero the corner, centre and edge would fall together and the checks below
    // would prove nothing.
    ASSERT_GT(size.width, 0);
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2(0, 0)).equals(Vec2(0, 0)));
    EXPECT_TRUE(
        layer->convertToWorldSpace(Vec2(size.width, size.height)).equals(Vec2(size.width, size.height)));

    layer->setScale(1.5f);
    const Vec2 centre(size.width / 2, size.height / 2);
    // The centre stays put under the zoom although the position refers to the corner: the anchor
    // is left out of the placement but still serves as the pivot.
    EXPECT_TRUE(layer->convertToWorldSpace(centre).equals(centre, 1e-3f));
    // With a width of 1136, the zoom puts the left edge at 568 - 1.5 * 568 = -284, and moving by a
    // quarter of the width, 284, brings it back to 0. A zoom about the corner would leave a gap of
    // 284.
    layer->setPosition(size.width / 4, 0);
    const Vec2 leftEdge = layer->convertToWorldSpace(Vec2(0, size.height / 2));
    EXPECT_NEAR(leftEdge.x, 0, 1e-3) << "the zoomed layer still covers the left edge";

    Node* plain = Node::create();  // plain nodes keep placing their anchor on the position
    plain->setContentSize(Size(100, 100));
    plain->setAnchorPoint(Vec2(0.5f, 0.5f));
    plain->setPosition(10, 10);
    EXPECT_TRUE(plain->convertToWorldSpace(Vec2(50, 50)).equals(Vec2(10, 10)));
}

TEST_F(SceneGraph, OpacityAndColourMultiplyDownTheTree) {
    Scene* scene = runScene();
    Texture* tex = whiteTexture();
    Node* group = Node::create();
    group->setOpacity(128);
    group->setColor(Color3B(255, 128, 0));
    Sprite* s = Sprite::createWithTexture(tex);
    s->setOpacity(128);
    s->setColor(Color3B(128, 255, 255));
    group->addChild(s);
    scene->addChild(group);
    step();
    ASSERT_EQ(renderer()->getLastFrame().size(), 1u);
    // Each channel is the product of both nodes' values over 255. Alpha is 128 * 128 / 255, about
    // 64; red is 255 * 128 / 255 = 128; green is 128 * 255 / 255 = 128; blue is 0 because the
    // group has none.
    const Color4B c = renderer()->getLastFrame()[0].quad.v[0].color;
    EXPECT_EQ(c.a, 64);
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 0);
}

TEST_F(SceneGraph, LayersAndScenesTakeTheVisibleSize) {
    // The frame is resized before any scene is made, since scenes and layers take their size when
    // they are created.
    Director::getInstance()->getView()->setFrameSize(1136, 852);  // taller frame, fixed width
    Scene* scene = runScene();
    const Size visible = Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(visible.width, 1136, 0.5);
    EXPECT_NEAR(visible.height, 852, 0.5);
    EXPECT_EQ(Scene::create()->getContentSize(), visible);
    EXPECT_EQ(Layer::create()->getContentSize(), visible);
    LayerColor* dim = LayerColor::create(Color4B(10, 20, 30, 100));
    EXPECT_EQ(dim->getContentSize(), visible);
    // The alpha of the colour passed in becomes the node's opacity.
    EXPECT_EQ(dim->getOpacity(), 100);
    EXPECT_EQ(LayerColor::create(Color4B(0, 0, 0, 255), 50, 40)->getContentSize(), Size(50, 40));
    EXPECT_EQ(scene->getContentSize(), visible);

    scene->addChild(dim);
    step();
    ASSERT_EQ(renderer()->getLastFrame().size(), 1u);
    const DrawRecord& r = renderer()->getLastFrame()[0];
    // A plain colour is drawn without a texture, and the fade test recognises its veil by the same
    // null.
    EXPECT_EQ(r.texture, nullptr);
    EXPECT_EQ(r.quad.v[0].color, Color4B(10, 20, 30, 100));
    // Vertex 3 is the corner opposite the origin, so its position gives the drawn width and
    // height.
    EXPECT_NEAR(r.quad.v[3].position.x, visible.width, 0.5);
    EXPECT_NEAR(r.quad.v[3].position.y, visible.height, 0.5);
}

// --- the scheduler ---------------------------------------------------------------------------

TEST_F(SceneScheduler, TimeScaleSlowsTimersUpdatesAndActions) {
    std::vector<std::string>& journal = m_journal;
    Scene* scene = runScene();
    Probe* p = Probe::create("p", &journal);
    scene->addChild(p);
    p->scheduleUpdate();
    int fired = 0;
    p->schedule(
        [&](float dt) {
            ++fired;
            // A timer with an interval is handed that interval and not the length of the frame, so
            // the value stays 0.1 at either time scale.
            EXPECT_FLOAT_EQ(dt, 0.1f);
        },
        0.1f, "tenth");
    p->runAction(MoveBy::create(1.0f, Vec2(100, 0)));

    Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    // One real second at half speed is 0.5 scaled seconds: five intervals of 0.1, and half of the
    // 100 units.
    run(1.0f);
    EXPECT_EQ(fired, 5);
    EXPECT_NEAR(p->getPositionX(), 50, 0.5);
    EXPECT_FLOAT_EQ(p->m_lastDt, 0.5f / 60);

    Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    // Half a second at full speed adds another 0.5 scaled seconds, which completes the move and
    // brings the count from 5 to 10.
    run(0.5f);
    EXPECT_EQ(fired, 10);
    EXPECT_NEAR(p->getPositionX(), 100, 0.5);
    EXPECT_FLOAT_EQ(p->m_lastDt, 1.0f / 60);
}

TEST_F(SceneScheduler, KeyedOneShotFiresOnceAfterItsDelay) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    float given = 0;
    n->scheduleOnce(
        [&](float dt) {
            ++fired;
            given = dt;
        },
        0.5f, "later");
    EXPECT_TRUE(n->isScheduled("later"));
    // The same key again changes nothing but the interval: still one shot.
    n->scheduleOnce([&](float) { fired += 100; }, 0.5f, "later");
    // Half a second is 30 frames, so after 29 the shot is still pending and the next one fires it.
    step(29);
    EXPECT_EQ(fired, 0);
    step(1);
    // A count of 1 also shows that the first callback was kept: the one passed with the repeated
    // key would have added 100.
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(given, 0.5f);
    EXPECT_FALSE(n->isScheduled("later"));
    step(60);
    EXPECT_EQ(fired, 1);

    // Unscheduled before it is due: never fires. Keys are per node.
    Node* other = Node::create();
    scene->addChild(other);
    n->scheduleOnce([&](float) { fired += 10; }, 0.2f, "k");
    other->scheduleOnce([&](float) { fired += 1000; }, 0.2f, "k");
    n->unschedule("k");
    run(0.5f);
    // The earlier shot left 1 and the other node adds 1000. The amounts differ so that the sum
    // tells which callbacks ran; the unscheduled one would have made it 1011.
    EXPECT_EQ(fired, 1001);
}

TEST_F(SceneScheduler, RepeatAndDelayCountFires) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<float> at;
    float clock = 0;
    // The arguments are interval, repeats and delay. The first fire comes at the end of the delay,
    // with no interval added to it, so the three fall at 0.5, 0.75 and 1.0.
    n->schedule([&](float) { at.push_back(clock); }, 0.25f, 2, 0.5f, "three");  // 1 + 2 repeats
    // 120 frames last two seconds, a full second longer than the last expected fire, so a surplus
    // fourth one would show in the count.
    for (int i = 0; i < 120; ++i) {
        // Advanced before the step, so the callback reads the time at the end of the frame it
        // fires in.
        clock += 1.0f / 60;
        step();
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.5f, 0.01f);
    EXPECT_NEAR(at[1], 0.75f, 0.01f);
    EXPECT_NEAR(at[2], 1.0f, 0.01f);

    // A long frame catches up on every interval it covers.
    int fires = 0;
    n->schedule([&](float) { ++fires; }, 0.1f, "fast");
    // 0.35 holds three whole intervals of 0.1; the remaining 0.05 is not enough for a fourth fire.
    step(1, 0.35f);
    EXPECT_EQ(fires, 3);
}

TEST_F(SceneScheduler, UpdatesRunByPriorityAndActionsFirst) {
    Scheduler* s = Director::getInstance()->getScheduler();
    std::vector<int> order;
    // These serve only as targets: their addresses tell the entries apart and their values play no
    // part. They must be different variables, since a target has a single update entry.
    int a = 0, b = 0, c = 0;
    s->scheduleUpdateFunction([&](float) { order.push_back(5); }, &a, 5);
    s->scheduleUpdateFunction([&](float) { order.push_back(-3); }, &b, -3);
    s->scheduleUpdateFunction([&](float) { order.push_back(0); }, &c, 0);
    // Drives the scheduler directly, without a director frame. Lower priorities run first,
    // whatever the order in which they were added.
    s->update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{-3, 0, 5}));
    // A second schedule for the same target only moves it.
    order.clear();
    s->scheduleUpdateFunction([&](float) { order.push_back(5); }, &a, -10);
    s->update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{5, -3, 0}));
    s->unscheduleAll();
    order.clear();
    s->update(0.1f);
    EXPECT_TRUE(order.empty());

    // The action manager survives unscheduleAll and ticks before node updates.
    Scene* scene = runScene();
    // Notes the position it finds during its own update. The start value of -1 cannot be mistaken
    // for a position reached by the move, so an update that never ran would fail the comparison.
    struct Watcher : Node {
        void update(float) override { seen = getPositionX(); }
        float seen = -1;
    };
    auto* w = new Watcher();
    w->autorelease();
    scene->addChild(w);
    w->scheduleUpdate();
    w->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    step(3);
    EXPECT_GT(w->getPositionX(), 0);
    EXPECT_FLOAT_EQ(w->seen, w->getPositionX());  // moved before the update saw it
}

TEST_F(SceneScheduler, RemovalDuringAnUpdateIsSafe) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int bFired = 0, added = 0;
    // Scheduled before b's timer, so it runs first in the pass and can cancel a callback that is
    // still due in that same pass. It also removes its own entry while it is running, so the
    // scheduler must keep the callback alive until it returns.
    a->schedule(
        [&](float) {
            b->unschedule("b");                                // later in this pass
            a->schedule([&](float) { ++added; }, 0, "added");  // waits for the next pass
            a->unschedule("a");                                // itself
        },
        0, "a");
    b->schedule([&](float) { ++bFired; }, 0, "b");
    // In this pass only a's callback runs. b's has been cancelled, and the newly added one must
    // not be picked up before the next pass.
    step();
    EXPECT_EQ(bFired, 0);
    EXPECT_EQ(added, 0);
    EXPECT_FALSE(a->isScheduled("a"));
    step();
    EXPECT_EQ(added, 1);

    // A callback that removes its own node (the last reference) with cleanup.
    Node* doomed = Node::create();
    scene->addChild(doomed);
    int after = 0;
    // The pointer is captured by value. Removing the node also drops its second timer, which is
    // still due in this pass, so after must stay 0.
    doomed->schedule([doomed](float) { doomed->removeFromParent(); }, 0, "bye");
    doomed->schedule([&](float) { ++after; }, 0, "second");
    step(2);
    EXPECT_EQ(after, 0);
    // Only a and b are left under the scene.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

TEST_F(SceneScheduler, PausedTargetsStandStill) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->schedule([&](float) { ++fired; }, 0, "t");
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    // Paused before the first frame, so neither the timer nor the action has had a tick when the
    // ten frames pass.
    n->pause();
    step(10);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    n->resume();
    step(10);
    EXPECT_EQ(fired, 10);
    // Ten running frames at one unit each. A result near 20 would mean that the paused frames had
    // been made up for.
    EXPECT_NEAR(n->getPositionX(), 10, 0.01);
}

// --- the director ----------------------------------------------------------------------------

TEST_F(SceneDirector, ReplaceSceneTakesEffectAtTheNextFrame) {
    std::vector<std::string>& journal = m_journal;
    Director* d = Director::getInstance();
    ProbeScene* a = ProbeScene::create("A", &journal);
    d->runWithScene(a);
    // The scene has been accepted but is not running yet; that takes the next frame.
    EXPECT_EQ(d->getRunningScene(), nullptr);
    step();
    EXPECT_EQ(d->getRunningScene(), a);
    Node* spinner = Node::create();
    RefPtr<Node> keepSpinner(spinner);  // outlives the old scene
    a->addChild(spinner);
    spinner->runAction(RepeatForever::create(RotateBy::create(1, 360)));

    journal.clear();
    ProbeScene* b = ProbeScene::create("B", &journal);
    Probe* child = Probe::create("b-child", &journal);
    b->addChild(child);
    // The child belongs to a scene that is not on yet, so this update stays silent until B has
    // entered.
    child->scheduleUpdate();
    d->replaceScene(b);
    EXPECT_EQ(d->getRunningScene(), a);
    EXPECT_TRUE(journal.empty());
    step();
    EXPECT_EQ(d->getRunningScene(), b);
    // The old scene is finished with completely before the new one enters, and the child's update
    // runs in the same frame. The change is therefore applied before the scheduler ticks.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit A", "cleanup A", "enter b-child", "enter B",
                                                 "entered b-child", "entered B", "update b-child"}));
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 0u);  // the old scene was cleaned up
}

TEST_F(SceneDirector, StoppedLoopNeitherUpdatesNorDrawsButTakesTouches) {
    std::vector<std::string>& journal = m_journal;
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    step();
    Probe* p = Probe::create("p", &journal);
    scene->addChild(p);
    p->scheduleUpdate();
    p->addChild(Sprite::createWithTexture(whiteTexture()));
    auto* listener = EventListenerTouchOneByOne::create();
    int touches = 0;
    listener->onTouchBegan = [&](Touch*) {
        ++touches;
        return true;
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, p);
    step();
    const uint64_t frames = renderer()->getFrameCount();
    // The journal already holds the probe's enter lines and its first updates, so its size is
    // noted here and only growth is checked.
    const size_t updates = journal.size();

    d->stopAnimation();
    step(5);
    EXPECT_EQ(renderer()->getFrameCount(), frames);
    EXPECT_EQ(journal.size(), updates);
    // The tap arrives outside the frame loop's updates, and the listener accepts any position, so
    // this checks only that touches are still delivered.
    tap(Vec2(10, 10));
    EXPECT_EQ(touches, 1);
    // A scene change waits for the loop to run again.
    d->replaceScene(Scene::create());
    step();
    EXPECT_EQ(d->getRunningScene(), scene);

    d->startAnimation();
    step();
    // Exactly one frame more: the stopped steps are not drawn afterwards.
    EXPECT_EQ(renderer()->getFrameCount(), frames + 1);
    // The old scene may have been freed by now, so its pointer is only compared and not followed.
    EXPECT_NE(d->getRunningScene(), scene);
}

TEST_F(SceneDirector, CaptureScreenReadsTheDrawnFrame) {
    Director* d = Director::getInstance();
    runScene();
    int calls = 0;
    int width = 0, height = 0;
    d->captureScreen([&](Image* image) {
        ++calls;
        // A fatal assertion here leaves the callback only, not the test. The call has been counted
        // by then, so the checks below still report it.
        ASSERT_NE(image, nullptr);
        width = image->getWidth();
        height = image->getHeight();
    });
    // The capture is only a request; the callback comes with the next frame, once there is a
    // picture to read.
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(width, 1136);
    EXPECT_EQ(height, 640);

    // Nothing is drawn while stopped: the callback gets null at the end of the frame.
    d->stopAnimation();
    bool gotNull = false;
    d->captureScreen([&](Image* image) { gotNull = image == nullptr; });
    step();
    EXPECT_TRUE(gotNull);
}

TEST_F(SceneDirector, FadeTransitionRunsBothScenesThenHandsOver) {
    std::vector<std::string>& journal = m_journal;
    Director* d = Director::getInstance();
    ProbeScene* a = ProbeScene::create("A", &journal);
    RefPtr<Scene> keepA(a);  // looked at after the transition let it go
    // Texture widths mark the scenes, 2 for A and 3 for B, so a draw record shows which of them is
    // on screen.
    a->addChild(Sprite::createWithTexture(whiteTexture(2)));
    d->runWithScene(a);
    step();
    journal.clear();

    ProbeScene* b = ProbeScene::create("B", &journal);
    b->addChild(Sprite::createWithTexture(whiteTexture(3)));
    TransitionFade* fade = TransitionFade::create(1.0f, b);
    ASSERT_NE(fade, nullptr);
    d->replaceScene(fade);
    step();
    EXPECT_EQ(d->getRunningScene(), fade);
    // B has entered but is not told that the transition is over, and A has not exited: both run
    // for the length of the fade.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter B"}));
    EXPECT_TRUE(a->isRunning());
    // First half: the old scene under a growing veil.
    auto& first = renderer()->getLastFrame();
    // A's sprite and the veil drawn over it. B is running too, but it draws nothing in the first
    // half.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].texture->getPixelsWide(), 2);
    EXPECT_EQ(first[1].texture, nullptr);
    // Copied out now, because first refers to the renderer's own list and later frames may replace
    // what is in it.
    const uint8_t veilEarly = first[1].quad.v[0].color.a;

    // With the first frame this comes to about 0.42 seconds, still short of the half at 0.5. The
    // next 0.2 go past it, and the last 0.45 bring the total to about 1.07, beyond the end.
    run(0.4f);
    EXPECT_GT(renderer()->getLastFrame()[1].quad.v[0].color.a, veilEarly);
    run(0.2f);  // past the half: the new scene shows
    EXPECT_EQ(renderer()->getLastFrame()[0].texture->getPixelsWide(), 3);
    run(0.45f);
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
    // A leaves before B is told that the transition is over, and B is not entered a second time
    // when it becomes the running scene.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter B", "exit A", "cleanup A", "entered B"}));

    EXPECT_EQ(TransitionFade::create(1.0f, b), nullptr);  // already the running scene
    EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
}

// The host leaves the frames that build and put on scenes out of its longest steady update.
TEST_F(SceneDirector, SceneChangesAreCountedWhenAskedForAndWhenPutOn) {
    Director* d = Director::getInstance();
    // Taken as a base, so the test does not depend on where the counter starts.
    const uint64_t before = d->getSceneChangeCount();
    ProbeScene* a = ProbeScene::create("A", &m_journal);
    d->runWithScene(a);
    EXPECT_EQ(d->getSceneChangeCount(), before + 1) << "asked for";
    step();
    EXPECT_EQ(d->getSceneChangeCount(), before + 2) << "put on";
    step();
    EXPECT_EQ(d->getSceneChangeCount(), before + 2) << "an ordinary frame";
    d->replaceScene(TransitionFade::create(0.5f, ProbeScene::create("B", &m_journal)));
    step();
    // Two counts again for the transition itself. The scene inside it has entered, but it does not
    // count as a change of its own.
    EXPECT_EQ(d->getSceneChangeCount(), before + 4) << "the transition asked for and put on";
    // About 0.32 of the 0.5 seconds have passed after this; the second run takes it to about 0.62,
    // beyond the end of the fade.
    run(0.3f);
    EXPECT_EQ(d->getSceneChangeCount(), before + 4) << "frames of the fade change nothing";
    run(0.3f);
    // The handover is an ordinary change too: it is asked for once and put on once, which adds the
    // last two.
    EXPECT_EQ(d->getSceneChangeCount(), before + 6) << "the transition hands over to the new scene";
}

TEST_F(SceneDirector, DestroyInstanceEndsTheRunningScene) {
    std::vector<std::string>& journal = m_journal;
    Director* d = Director::getInstance();
    ProbeScene* a = ProbeScene::create("A", &journal);
    // Keeps the scene alive past the director's end, so that its state can still be read below.
    RefPtr<Scene> keep(a);
    d->runWithScene(a);
    step();
    journal.clear();
    // d is left dangling after this call and must not be used again.
    Director::destroyInstance();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit A", "cleanup A"}));
    // peekInstance only looks. getInstance would make a new director and hide the fact that the
    // old one is gone.
    EXPECT_EQ(Director::peekInstance(), nullptr);
    EXPECT_FALSE(a->isRunning());
}
