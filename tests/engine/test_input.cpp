// Touch and key delivery through the event dispatcher.
#include <functional>
#include <string>
#include <vector>

#include "support/Headless.h"

using namespace eng;

namespace {

class InputTouch : public bbtest::Headless {
  protected:
    void SetUp() override {
        Headless::SetUp();
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        step();
    }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A node under `parent` whose listener writes "<name> began|moved|ended|cancelled" to the
    // journal and claims touches when `claim` says so.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true,
                                       bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*) {
            m_journal.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*) { m_journal.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*) { m_journal.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*) { m_journal.push_back(name + " cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    Node* addNode(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    Scene* m_scene = nullptr;
    std::vector<std::string> m_journal;
};
using InputKeys = InputTouch;

using Journal = std::vector<std::string>;

}  // namespace

TEST_F(InputTouch, TopmostNodeIsAskedFirst) {
    Node* low = addNode(m_scene, 1);
    Node* high = addNode(m_scene, 2);
    Node* inner = addNode(low, 5);  // high z, but inside a lower parent
    listen(low, "low", false);
    listen(high, "high", false);
    listen(inner, "inner", false);
    step();
    tap(Vec2(10, 10));
    EXPECT_EQ(m_journal, (Journal{"high began", "inner began", "low began"}));

    // The order follows what was drawn last, so it changes with the z-order after a frame.
    m_journal.clear();
    low->setLocalZOrder(3);
    step();
    tap(Vec2(10, 10));
    EXPECT_EQ(m_journal, (Journal{"inner began", "low began", "high began"}));
}

TEST_F(InputTouch, SwallowingStopsTheTouchForListenersBelow) {
    Node* below = addNode(m_scene, 1);
    Node* above = addNode(m_scene, 2);
    listen(below, "below");
    EventListenerTouchOneByOne* top = listen(above, "above", true, true);
    step();
    touchDown(Vec2(5, 5));
    touchMove(Vec2(6, 6));
    touchUp(Vec2(7, 7));
    EXPECT_EQ(m_journal, (Journal{"above began", "above moved", "above ended"}));

    // Without swallowing both claim the touch and both hear its moves and its end.
    m_journal.clear();
    top->setSwallowTouches(false);
    touchDown(Vec2(5, 5));
    touchMove(Vec2(6, 6));
    touchUp(Vec2(7, 7));
    EXPECT_EQ(m_journal, (Journal{"above began", "below began", "above moved", "below moved", "above ended",
                                  "below ended"}));
}

TEST_F(InputTouch, OnlyClaimingListenersFollowTheTouch) {
    Node* a = addNode(m_scene, 1);
    Node* b = addNode(m_scene, 2);
    listen(a, "a", true);
    listen(b, "b", false, true);  // swallows only what it claims
    step();
    Vec2 seenStart, seenPrevious, seenLast;
    auto* probe = EventListenerTouchOneByOne::create();
    probe->onTouchBegan = [](Touch*) { return true; };
    probe->onTouchEnded = [&](Touch* t) {
        seenStart = t->getStartLocation();
        seenPrevious = t->getPreviousLocation();
        seenLast = t->getLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(probe, a);
    touchDown(Vec2(1, 2));
    touchMove(Vec2(3, 4));
    touchUp(Vec2(5, 6));
    EXPECT_EQ(m_journal, (Journal{"b began", "a began", "a moved", "a ended"}));
    EXPECT_EQ(seenStart, Vec2(1, 2));
    EXPECT_EQ(seenPrevious, Vec2(3, 4));
    EXPECT_EQ(seenLast, Vec2(5, 6));

    // Moves and ends of a touch nobody claimed go nowhere.
    m_journal.clear();
    touchMove(Vec2(3, 4), 7);
    touchUp(Vec2(3, 4), 7);
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(InputTouch, HiddenDetachedAndDisabledListenersAreSkipped) {
    Node* parent = addNode(m_scene);
    Node* child = addNode(parent);
    listen(child, "child");
    Node* loose = Node::create();  // never added to the scene
    listen(loose, "loose");
    Scene* other = Scene::create();  // a scene that is not on screen
    Node* elsewhere = addNode(other);
    listen(elsewhere, "elsewhere");
    Node* off = addNode(m_scene);
    listen(off, "off")->setEnabled(false);
    step();

    const struct {
        const char* name;
        std::function<void()> before, after;
        bool childHears;
    } cases[] = {
        {"as it is", [] {}, [] {}, true},
        {"hidden itself", [&] { child->setVisible(false); }, [&] { child->setVisible(true); }, false},
        {"hidden ancestor", [&] { parent->setVisible(false); }, [&] { parent->setVisible(true); }, false},
        {"removed without cleanup",
         [&] {
             child->retain();
             child->removeFromParentAndCleanup(false);
         },
         [&] {
             parent->addChild(child);
             child->release();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_journal.clear();
        c.before();
        tap(Vec2(1, 1));
        c.after();
        EXPECT_EQ(m_journal, c.childHears ? (Journal{"child began", "child ended"}) : Journal{});
    }
    // Cleanup removes the node's listeners for good.
    const size_t count = dispatcher()->getTouchListenerCount();
    child->removeFromParent();
    EXPECT_EQ(dispatcher()->getTouchListenerCount(), count - 1);
}

TEST_F(InputTouch, ClaimedTouchesEndEvenWhenTheNodeHidesMeanwhile) {
    Node* button = addNode(m_scene);
    listen(button, "button");
    step();
    touchDown(Vec2(1, 1));
    button->setVisible(false);
    touchUp(Vec2(1, 1));
    EXPECT_EQ(m_journal, (Journal{"button began", "button ended"}));
}

TEST_F(InputTouch, CancelAllTouchesCancelsEveryClaimedTouch) {
    Node* a = addNode(m_scene);
    listen(a, "a");
    step();
    touchDown(Vec2(1, 1), 0);
    touchDown(Vec2(2, 2), 1);
    dispatcher()->cancelAllTouches();
    touchUp(Vec2(1, 1), 0);  // already over
    EXPECT_EQ(m_journal, (Journal{"a began", "a began", "a cancelled", "a cancelled"}));

    // A finger that begins again without having ended first cancels its old touch.
    m_journal.clear();
    touchDown(Vec2(1, 1), 3);
    touchDown(Vec2(1, 1), 3);
    touchUp(Vec2(1, 1), 3);
    EXPECT_EQ(m_journal, (Journal{"a began", "a cancelled", "a began", "a ended"}));
}

TEST_F(InputTouch, TouchesOfDifferentFingersAreIndependent) {
    Node* left = addNode(m_scene, 1);
    Node* right = addNode(m_scene, 2);
    listen(left, "left");
    auto* r = EventListenerTouchOneByOne::create();
    r->setSwallowTouches(true);
    r->onTouchBegan = [this](Touch* t) {
        const bool mine = t->getLocation().x > 500;
        if (mine) m_journal.push_back("right began");
        return mine;
    };
    r->onTouchEnded = [this](Touch*) { m_journal.push_back("right ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(r, right);
    step();
    touchDown(Vec2(900, 10), 1);
    touchDown(Vec2(100, 10), 2);
    touchUp(Vec2(100, 10), 2);
    touchUp(Vec2(900, 10), 1);
    EXPECT_EQ(m_journal, (Journal{"right began", "left began", "left ended", "right ended"}));
}

TEST_F(InputTouch, ListenersMayRemoveListenersAndNodesWhileDispatching) {
    Node* low = addNode(m_scene, 1);
    Node* high = addNode(m_scene, 2);
    EventListenerTouchOneByOne* lowListener = listen(low, "low", true);
    auto* remover = EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [&](Touch*) {
        m_journal.push_back("remover began");
        dispatcher()->removeEventListener(lowListener);  // below: must not be asked any more
        return true;
    };
    remover->onTouchEnded = [&](Touch*) {
        m_journal.push_back("remover ended");
        high->removeFromParent();  // its own node goes, and the listener with it
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(remover, high);
    step();
    tap(Vec2(1, 1));
    EXPECT_EQ(m_journal, (Journal{"remover began", "remover ended"}));
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
    EXPECT_EQ(dispatcher()->getTouchListenerCount(), 0u);

    // A claimed listener removed mid-touch hears nothing more of it.
    m_journal.clear();
    EventListenerTouchOneByOne* l = listen(low, "again");
    touchDown(Vec2(1, 1));
    dispatcher()->removeEventListener(l);
    touchMove(Vec2(2, 2));
    touchUp(Vec2(2, 2));
    EXPECT_EQ(m_journal, (Journal{"again began"}));
}

TEST_F(InputTouch, APopupThatClosesItselfOnItsTouchDoesNotLetTheTouchThroughToTheButtonBelow) {
    Node* below = addNode(m_scene, 1);
    Node* popup = addNode(m_scene, 2);
    listen(below, "below", true, true);
    auto* closer = EventListenerTouchOneByOne::create();
    closer->setSwallowTouches(true);
    closer->onTouchBegan = [&](Touch*) {
        m_journal.push_back("popup began");
        popup->removeFromParent();  // closes at once, its listener with it
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(closer, popup);
    step();
    tap(Vec2(1, 1));
    EXPECT_EQ(m_journal, (Journal{"popup began"})) << "the closing touch is the popup's";
    m_journal.clear();
    tap(Vec2(1, 1));
    EXPECT_EQ(m_journal, (Journal{"below began", "below ended"})) << "the next touch reaches the button";
}

TEST_F(InputTouch, DeliveryGoesOnWhileTheFrameLoopIsStopped) {
    Node* n = addNode(m_scene);
    listen(n, "n");
    step();
    Director::getInstance()->stopAnimation();
    step(3);
    tap(Vec2(1, 1));
    EXPECT_EQ(m_journal, (Journal{"n began", "n ended"}));
}

TEST_F(InputKeys, RunningListenersHearKeys) {
    Node* n = addNode(m_scene);
    Node* hidden = addNode(m_scene);
    hidden->setVisible(false);  // keys do not depend on visibility
    Node* loose = Node::create();
    std::vector<std::string> heard;
    auto add = [&](Node* node, const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [&heard, name](KeyCode k) {
            heard.push_back(name + " down " + std::to_string(int(k)));
        };
        l->onKeyReleased = [&heard, name](KeyCode k) {
            heard.push_back(name + " up " + std::to_string(int(k)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    };
    add(n, "n");
    add(hidden, "hidden");
    add(loose, "loose");
    step();
    dispatcher()->dispatchKeyPressed(KeyCode::ESCAPE);
    dispatcher()->dispatchKeyReleased(KeyCode::ESCAPE);
    const std::string esc = std::to_string(int(KeyCode::ESCAPE));
    // The drawn node first; the hidden one was not drawn, yet hears keys too.
    EXPECT_EQ(heard, (Journal{"n down " + esc, "hidden down " + esc, "n up " + esc, "hidden up " + esc}));

    heard.clear();
    n->removeFromParent();
    hidden->removeFromParent();
    dispatcher()->dispatchKeyPressed(KeyCode::A);
    EXPECT_TRUE(heard.empty());
}

// Orders from earlier frames mean nothing next to the last frame's: a node drawn on top once and
// not drawn by the last frame (hidden then) comes after every node the last frame drew, for keys
// and for touches alike, until a frame draws it again.
TEST_F(InputKeys, NodesTheLastFrameDidNotDrawComeAfterTheDrawnOnes) {
    std::vector<Node*> fillers;
    for (int i = 0; i < 20; ++i) fillers.push_back(addNode(m_scene));
    Node* old = addNode(m_scene, 10);  // drawn last, far up the count
    std::vector<std::string> heard;
    auto add = [&](Node* node, const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [&heard, name](KeyCode) { heard.push_back(name); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    };
    add(old, "old");
    listen(old, "old", false);
    step();
    old->setVisible(false);
    for (Node* f : fillers) f->removeFromParent();  // released: gone
    fillers.clear();
    Node* fresh = addNode(m_scene);
    add(fresh, "fresh");
    listen(fresh, "fresh", false);
    step();
    dispatcher()->dispatchKeyPressed(KeyCode::SPACE);
    EXPECT_EQ(heard, (Journal{"fresh", "old"}));

    // Shown again but not drawn yet: below the node the last frame drew; on top after a frame.
    old->setVisible(true);
    tap(Vec2(1, 1));
    EXPECT_EQ(m_journal, (Journal{"fresh began", "old began"}));
    m_journal.clear();
    step();
    tap(Vec2(1, 1));
    EXPECT_EQ(m_journal, (Journal{"old began", "fresh began"}));
}
